#pragma once
// Helpers for tests that drive modal windows from inside their own event loops.
//
//   gui_test::whenModal([](QWidget* dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
//   dialog.Activate(true, {});   // the step runs once the dialog is up

#include <QApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace gui_test {

// Calls the step with the active modal window as soon as one other than `besides` is shown.
// After five seconds without one the test fails and whatever modal window stands is closed, so a
// broken test ends instead of hanging.
inline void whenModal(std::function<void(QWidget*)> step, const QWidget* besides = nullptr) {
    auto* poll = new QTimer;
    auto* clock = new QElapsedTimer;
    clock->start();
    QObject::connect(poll, &QTimer::timeout, [poll, clock, step = std::move(step), besides] {
        QWidget* modal = QApplication::activeModalWidget();
        const bool ready = modal && modal != besides && modal->isVisible();
        if (!ready && clock->elapsed() < 5000)
            return;
        poll->stop();
        poll->deleteLater();
        delete clock;
        if (ready) {
            QApplication::setActiveWindow(modal);
            step(modal);
            return;
        }
        ADD_FAILURE() << "no modal window came up";
        if (modal)
            modal->close();
    });
    poll->start(10);
}

} // namespace gui_test
