#include "ui/file_search.hpp"

#include <exception>
#include <utility>

namespace vyx::ui {

BackgroundSearch::BackgroundSearch(FileSearch search, LocateOptions options, QObject* parent)
    : QObject(parent), m_search(std::move(search)), m_options(std::move(options)) {}

// Joined before QObject's destructor runs: nothing is posted to this object
// after that, and QObject drops what was posted and not yet delivered.
BackgroundSearch::~BackgroundSearch() {
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void BackgroundSearch::start() {
    if (started()) {
        return;
    }
    m_thread = std::thread([this, search = m_search, options = m_options] {
        LocateResult found;
        try {
            if (search) {
                found = search(options);
            }
        } catch (const std::exception&) {
            found = {};
        }
        QMetaObject::invokeMethod(
            this,
            [this, found = std::move(found)]() mutable {
                m_result = std::move(found);
                m_done = true;
                emit finished();
            },
            Qt::QueuedConnection);
    });
}

} // namespace vyx::ui
