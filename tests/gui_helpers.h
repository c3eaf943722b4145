#pragma once
// Helpers for tests that drive modal windows from inside their own event loops.
//
//   gui_test::whenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
//   dialog.Activate(true, {});   // the step runs once the dialog is up

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>

namespace gui_test {

// Calls the step with the active modal window as soon as one is shown that `wanted` accepts.
// Once `limit` has passed without one the test fails, naming `what` it waited for, and whatever
// modal window stands is closed, so a broken test ends instead of hanging. The poll stops when
// `context` goes, if one is given (a fixture's object), else it lasts until its step or its limit.
inline void whenModalWindow(std::function<bool(QWidget*)> wanted,
                            std::function<void(QWidget*)> step, std::chrono::milliseconds limit,
                            const char* what, QObject* context = nullptr) {
    auto* poll = new QTimer(context);
    QElapsedTimer clock;
    clock.start();
    QObject::connect(
        poll, &QTimer::timeout,
        [poll, clock, wanted = std::move(wanted), step = std::move(step), limit, what] {
            QWidget* modal = QApplication::activeModalWidget();
            const bool ready = modal && modal->isVisible() && wanted(modal);
            if (!ready && clock.elapsed() < limit.count())
                return;
            poll->stop();
            poll->deleteLater();
            if (ready) {
                QApplication::setActiveWindow(modal);
                step(modal);
                return;
            }
            ADD_FAILURE() << "no " << what << " came up within " << limit.count() << " ms";
            if (modal)
                modal->close();
        });
    poll->start(10);
}

// Calls the step with the active modal window as soon as one other than `besides` is shown; five
// seconds at most (see whenModalWindow).
inline void whenModal(std::function<void(QWidget*)> step, const QWidget* besides = nullptr) {
    whenModalWindow([besides](QWidget* modal) { return modal != besides; }, std::move(step),
                    std::chrono::seconds(5), "modal window");
}

} // namespace gui_test
