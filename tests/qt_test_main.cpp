#include "kit/kit.h"
#include "rt/run_time.h"

#include <QApplication>
#include <gtest/gtest.h>
#include <optional>

namespace {

// Every test case runs with a RunTime and a Kit of its own, made before its fixture (the RunTime
// first, as the program makes them) and let go after it, so that no case sees the settings, error
// handler, error level, quit request, idle work, registry or fonts that another left behind.
class FreshStatePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        m_runTime.emplace();
        m_kit.emplace();
    }
    void OnTestEnd(const testing::TestInfo&) override {
        m_kit.reset();
        m_runTime.reset();
    }

    std::optional<rt::RunTime> m_runTime;
    std::optional<kit::Kit> m_kit;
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
