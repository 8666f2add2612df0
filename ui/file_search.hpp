// The search for vyxConfig.xml where launchers keep games, run on a thread of
// its own: the window stays responsive for as long as it looks.
#pragma once

#include <QObject>
#include <functional>
#include <thread>

#include "core/locate.hpp"

namespace vyx::ui {

// What the window calls to search; locateConfigFiles unless a test gives
// results of its own.
using FileSearch = std::function<LocateResult(const LocateOptions&)>;

// One search, started once and reported once. The thread works on copies of
// the search and its options; the result comes back to this object's thread
// through its event queue.
class BackgroundSearch final : public QObject {
    Q_OBJECT
public:
    BackgroundSearch(FileSearch search, LocateOptions options, QObject* parent = nullptr);
    // Waits for a search still running (at most its time budget).
    ~BackgroundSearch() override;

    // Starts the search; does nothing once started.
    void start();
    bool started() const { return m_thread.joinable() || m_done; }
    bool done() const { return m_done; }
    // Empty until done; a search that failed (memory ran out) found nothing.
    const LocateResult& result() const { return m_result; }

signals:
    void finished();

private:
    FileSearch m_search;
    LocateOptions m_options;
    std::thread m_thread;
    LocateResult m_result;
    bool m_done = false;
};

} // namespace vyx::ui
