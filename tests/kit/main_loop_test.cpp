/*
 * Checks the kit's loop state. MainLoopScope marks the main loop as running for as long as it
 * lives. runAction runs a callback and turns a thrown rt::QuitRequest into a standing quit
 * request; that request ends the running Qt loops and kit::Wait, and throwIfQuitRequested throws
 * it again until clearQuitRequest removes it. endMainLoop is separate: it ends waits only while
 * the main-loop scope stands, and it is not a quit.
 */
#include "kit/main_loop.h"
#include "kit/wait.h"
#include "rt/error.h"

#include <QDialog>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(MainLoop, ScopesMarkTheMainLoop) {
    EXPECT_FALSE(kit::mainLoopRunning());
    {
        kit::MainLoopScope scope;
        EXPECT_TRUE(kit::mainLoopRunning());
    }
    EXPECT_FALSE(kit::mainLoopRunning());
}

TEST(MainLoop, ActionsThatFinishLeaveNoQuitRequest) {
    bool ran = false;
    kit::runAction([&] { ran = true; });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(kit::quitRequested());
    EXPECT_NO_THROW(kit::throwIfQuitRequested());
}

TEST(MainLoop, AQuitInsideAnActionEndsEveryRunningLoopAndIsThrownOnLater) {
    // A dialog's loop stands for the main dialog, a wait inside it for the wait inside "Run".
    QDialog dialog;
    bool waitEnded = false;
    // The wait starts inside the dialog's loop, and the quitting action is queued from inside the
    // wait, so two loops are nested when the quit comes.
    QTimer::singleShot(0, [&] {
        kit::Wait wait(std::chrono::seconds(5));
        QTimer::singleShot(0, [] { kit::runAction([] { throw rt::QuitRequest{}; }); });
        // waitEnded becomes true only if run returns false before the dialog's exec returns.
        waitEnded = !wait.run();
    });
    // If the quit never ends the dialog, this closes it after 5 s with 99, so a failure shows up
    // as a wrong code rather than a hang.
    QTimer failsafe;
    failsafe.callOnTimeout([&] { dialog.done(99); });
    failsafe.start(5000);

    // Rejected, not 99, shows that the quit ended the dialog's loop.
    EXPECT_EQ(dialog.exec(), QDialog::Rejected);
    EXPECT_TRUE(waitEnded);
    EXPECT_TRUE(kit::quitRequested());
    EXPECT_THROW(kit::throwIfQuitRequested(), rt::QuitRequest);
}

TEST(MainLoop, OnceTheQuitIsClearedLoopsAndWaitsRunAsUsual) {
    kit::runAction([] { throw rt::QuitRequest{}; });
    ASSERT_TRUE(kit::quitRequested());
    // The request from the action stays set until it is cleared here.
    kit::clearQuitRequest();
    EXPECT_FALSE(kit::quitRequested());
    EXPECT_NO_THROW(kit::throwIfQuitRequested());

    QElapsedTimer clock;
    clock.start();
    // run gives false after running to its full 100 ms, the same value it gives when ended early,
    // so the other tests tell the two apart by time.
    EXPECT_FALSE(kit::Wait(std::chrono::milliseconds(100)).run());
    EXPECT_GE(clock.elapsed(), 100) << "the wait ran to its limit";

    QEventLoop loop;
    QTimer::singleShot(0, [&] { loop.exit(7); });
    EXPECT_EQ(loop.exec(), 7) << "a plain event loop runs too";
}

TEST(MainLoop, AnEndingMainLoopEndsTheWaitsInsideItUntilItHasReturned) {
    bool endedEarly = false;
    bool laterWaitEndedAtOnce = false;
    {
        kit::MainLoopScope mainLoop;
        // The end is queued, so it arrives while the first 5 s wait below is running.
        QTimer::singleShot(0, [] { kit::endMainLoop(); });
        QElapsedTimer clock;
        clock.start();
        endedEarly = !kit::Wait(std::chrono::seconds(5)).run() && clock.elapsed() < 1000;
        clock.restart();
        // The main loop is still ending, so a new wait is cut off at once; that state lasts only
        // until the scope closes.
        laterWaitEndedAtOnce = !kit::Wait(std::chrono::seconds(5)).run() && clock.elapsed() < 100;
        EXPECT_TRUE(kit::mainLoopEnding());
    }
    EXPECT_TRUE(endedEarly);
    EXPECT_TRUE(laterWaitEndedAtOnce);
    EXPECT_FALSE(kit::mainLoopEnding());
    EXPECT_FALSE(kit::quitRequested()) << "an ending main loop is no quit";
}

} // namespace
