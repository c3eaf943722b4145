/*
 * Checks kit's waits against the clock. WAITSECONDS returns after about the given time, and at
 * once for zero or negative input, while the thread's timers and queued calls keep running. A
 * kit::Wait ends early through end() or a connected signal and otherwise at its limit. SYSREFRESH
 * handles pending events without waiting.
 */
#include "kit/wait.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWidget>
#include <gtest/gtest.h>

namespace {

TEST(Wait, WaitSecondsReturnsOnceTheTimeHasPassed) {
    // Each case gives the least elapsed milliseconds and a bound above the most, leaving 50 to 150
    // ms of slack over the requested time.
    const struct {
        double seconds;
        qint64 atLeast;
        qint64 below;
    } cases[] = {
        {0.3, 300, 450},
        {0.05, 50, 200},
        // nothing to wait for
        {0, 0, 50},
        {-1, 0, 50},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.seconds);
        QElapsedTimer clock;
        clock.start();
        kit::WAITSECONDS(test.seconds);
        EXPECT_GE(clock.elapsed(), test.atLeast);
        EXPECT_LT(clock.elapsed(), test.below);
    }
}

TEST(Wait, TimersAndPostedWorkKeepRunningMeanwhile) {
    // The engine's loading runs on timers and posted events of this thread.
    int ticks = 0;
    QTimer timer;
    timer.callOnTimeout([&] { ++ticks; });
    timer.start(20);
    bool posted = false;
    QMetaObject::invokeMethod(
        &timer, [&] { posted = true; }, Qt::QueuedConnection);
    kit::WAITSECONDS(0.2);
    EXPECT_TRUE(posted);
    // A 20 ms timer fires about ten times in 0.2 seconds; five leaves room for late ticks.
    EXPECT_GE(ticks, 5);
}

TEST(Wait, ASignalEndsTheWaitBeforeItsLimit) {
    QTimer soon;
    soon.setSingleShot(true);
    kit::Wait wait(std::chrono::seconds(5));
    wait.endOn(&soon, &QTimer::timeout);
    soon.start(50);
    QElapsedTimer clock;
    clock.start();
    // run() returns true when the signal, 50 ms in, ended the wait well before its 5 second limit.
    EXPECT_TRUE(wait.run());
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST(Wait, TheLimitEndsAWaitThatNothingEnds) {
    kit::Wait wait(std::chrono::milliseconds(100));
    QElapsedTimer clock;
    clock.start();
    // run() returns false when the limit, not an end, finished the wait.
    EXPECT_FALSE(wait.run());
    EXPECT_GE(clock.elapsed(), 100);
}

TEST(Wait, AnEndBeforeTheRunIsKept) {
    kit::Wait wait(std::chrono::seconds(5));
    // An end() before run() is kept, so run() returns true at once.
    wait.end();
    QElapsedTimer clock;
    clock.start();
    EXPECT_TRUE(wait.run());
    EXPECT_LT(clock.elapsed(), 100);
}

TEST(Wait, SysRefreshRunsWhatIsPendingAndReturns) {
    QWidget window;
    window.show();
    bool posted = false;
    QMetaObject::invokeMethod(
        &window, [&] { posted = true; }, Qt::QueuedConnection);
    QElapsedTimer clock;
    clock.start();
    kit::SYSREFRESH();
    EXPECT_TRUE(posted);
    EXPECT_LT(clock.elapsed(), 500) << "it waits for nothing new";
}

} // namespace
