// What every binding of a setting to a widget offers the window: after each
// refresh pass it shows what the pass read.
#pragma once

#include <QObject>
#include <cstddef>

namespace vyx {
class Session;
}

namespace vyx::ui {

class Binding : public QObject {
    Q_OBJECT
public:
    Binding(Session& session, std::size_t setting, QObject* parent = nullptr)
        : QObject(parent), m_session(session), m_setting(setting) {}

    virtual void afterPass() = 0;
    std::size_t setting() const { return m_setting; }

protected:
    Session& m_session;
    std::size_t m_setting;
};

} // namespace vyx::ui
