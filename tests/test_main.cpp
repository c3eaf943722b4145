#include "rt/run_time.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// Every test case runs with a RunTime of its own, made before its fixture and let go after it,
// so that no case sees the settings, the error handler or the error level that another left.
class FreshRunTimePerTest : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override { m_runTime.emplace(); }
    void OnTestEnd(const testing::TestInfo&) override { m_runTime.reset(); }

    std::optional<rt::RunTime> m_runTime;
};

} // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    testing::UnitTest::GetInstance()->listeners().Append(new FreshRunTimePerTest);
    return RUN_ALL_TESTS();
}
