#include "kit/kit.h"
#include "tests/run_time_state.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Every test case runs with a Kit of its own, made before its fixture and let go after it, and
// with the run-time's settings as the process started with them, so that no case sees the quit
// request, idle work, registry, fonts or settings that another left behind.
class FreshStatePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        m_runTime = std::make_unique<RunTimeStateKept>();
        m_kit = std::make_unique<kit::Kit>();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        m_kit.reset();
        m_runTime.reset();
    }

    std::unique_ptr<RunTimeStateKept> m_runTime;
    std::unique_ptr<kit::Kit> m_kit;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    // CTest sets the platform; a test binary started by hand or listed at build time gets the
    // same offscreen platform, so it never needs a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // The browser engine refuses to start its sandbox as root, which the test machines are.
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication application(argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshStatePerTest);
    return RUN_ALL_TESTS();
}
