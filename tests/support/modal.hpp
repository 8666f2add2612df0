// Driving modal windows from a test without blocking on them.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <gtest/gtest.h>

namespace vyx::test {

// Runs `act` on the next modal window other than `besides`, looking every
// 10 ms; after five seconds without one the test fails instead of waiting.
inline void whenModal(std::function<void(QWidget*)> act, QWidget* besides = nullptr) {
    auto* timer = new QTimer;
    const QDeadlineTimer deadline(5000);
    const QPointer<QWidget> other(besides);
    QObject::connect(timer, &QTimer::timeout, [timer, deadline, other, act] {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && modal != other.data()) {
            timer->stop();
            timer->deleteLater();
            act(modal);
        } else if (deadline.hasExpired()) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal window appeared";
        }
    });
    timer->start(10);
}

// Closes whatever is still modal once `ms` have passed, so that a window the
// test forgot fails the test instead of hanging it. Lives as long as a test.
class ModalGuard {
public:
    explicit ModalGuard(int ms = 5000) {
        m_timer.setInterval(ms);
        QObject::connect(&m_timer, &QTimer::timeout, [] {
            while (QWidget* modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "modal window left open: " << modal->metaObject()->className();
                modal->close();
                if (QApplication::activeModalWidget() == modal) {
                    modal->hide();
                }
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

} // namespace vyx::test
