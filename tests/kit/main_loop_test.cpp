#include "kit/main_loop.h"
#include "rt/error.h"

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
    // Two nested loops stand for the dialog's loop and a wait inside "Run".
    QEventLoop outer;
    bool innerReturned = false;
    QTimer::singleShot(0, [&] {
        QEventLoop inner;
        QTimer::singleShot(0, [] { kit::runAction([] { throw rt::QuitRequest{}; }); });
        inner.exec();
        innerReturned = true;
    });
    QTimer failsafe;
    failsafe.callOnTimeout([&] { outer.exit(99); });
    failsafe.start(5000);

    EXPECT_EQ(outer.exec(), 1);
    EXPECT_TRUE(innerReturned);
    EXPECT_TRUE(kit::quitRequested());
    EXPECT_THROW(kit::throwIfQuitRequested(), rt::QuitRequest);
}

} // namespace
