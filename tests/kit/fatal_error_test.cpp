#include "kit/fatal_error.h"
#include "rt/file_io.h"
#include "tests/temporary_directory.h"

#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <new>
#include <stdexcept>
#include <thread>

namespace {

// Each failure happens in a forked child process (a death test) whose current directory is a fresh
// folder holding an earlier report; the failure must append its line to that report.
class FatalErrorTest : public testing::Test {
protected:
    void SetUp() override { std::ofstream("error.log") << "earlier report\n"; }

    static std::string report() { return rt::MEMOREAD("error.log"); }

private:
    TemporaryCurrentDirectory m_directory;
};

TEST_F(FatalErrorTest, AnExceptionThatNobodyCatchesEndsTheProcessWithOne) {
    EXPECT_EXIT(
        {
            kit::installFatalErrorHandlers();
            // nothing catches an exception that leaves a thread's function
            std::thread([] { throw std::out_of_range("row 18 of 17"); }).join();
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(report(),
              "earlier report\nUnrecoverable error 1: unhandled exception: row 18 of 17\n");
}

TEST_F(FatalErrorTest, RunningOutOfMemoryEndsTheProcessWithOne) {
    EXPECT_EXIT(
        {
            kit::installFatalErrorHandlers();
            std::get_new_handler()(); // what a failed allocation calls
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(report(), "earlier report\nUnrecoverable error 2: out of memory\n");
}

TEST_F(FatalErrorTest, AFatalSignalEndsTheProcessWithOne) {
    EXPECT_EXIT(
        {
            kit::installFatalErrorHandlers();
            std::raise(SIGSEGV);
        },
        testing::ExitedWithCode(1), "");
    EXPECT_EQ(report(), "earlier report\nUnrecoverable error 3: signal 11, segmentation fault\n");
}

} // namespace
