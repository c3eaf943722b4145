/*
 * Tests the error channel and the error level. raise hands an Error to the handler set with
 * setErrorHandler and returns that handler's Recovery. A null handler brings back the default,
 * which prints describe's text and exits with code 1. ERRORLEVEL keeps a level that starts at
 * zero.
 */
#include "rt/error.h"
#include "rt/error_level.h"

#include <gtest/gtest.h>

namespace {

rt::Error writeError() {
    return rt::Error{.genCode = rt::GenCode::Write,
                     .subCode = 28,
                     .description = "cannot write file out.html: No space left on device",
                     .operation = "MEMOWRIT",
                     .canRetry = true,
                     .canDefault = true};
}

TEST(Error, RaiseHandsTheErrorToTheInstalledHandlerAndReturnsItsAnswer) {
    std::vector<std::string> seen;
    rt::setErrorHandler([&](const rt::Error& error) {
        seen.push_back(error.operation);
        // The first two calls answer Retry and the third answers Default with false, so the
        // caller's loop makes three attempts.
        return seen.size() < 3 ? rt::Recovery{rt::Action::Retry, {}}
                               : rt::Recovery{rt::Action::Default, rt::Value(false)};
    });

    // The caller's loop: retried twice, then given up with the handler's default.
    int attempts = 0;
    rt::Recovery answer;
    do {
        ++attempts;
        answer = rt::raise(writeError());
    } while (answer.action == rt::Action::Retry);

    EXPECT_EQ(attempts, 3);
    EXPECT_EQ(seen, (std::vector<std::string>{"MEMOWRIT", "MEMOWRIT", "MEMOWRIT"}));
    EXPECT_EQ(answer.value, rt::Value(false));
}

TEST(Error, QuitLeavesThroughQuitRequest) {
    // A handler may throw QuitRequest, and raise lets it pass on to the caller.
    rt::setErrorHandler([](const rt::Error&) -> rt::Recovery { throw rt::QuitRequest{}; });
    EXPECT_THROW((void)rt::raise(writeError()), rt::QuitRequest);
}

TEST(Error, AnEmptyHandlerRestoresTheDefaultWhichReportsAndExitsWithOne) {
    rt::setErrorHandler([](const rt::Error&) { return rt::Recovery{}; });
    rt::setErrorHandler(nullptr);
    // The death test runs raise in a child process; GenCode::Write appears in the message as 24.
    EXPECT_EXIT((void)rt::raise(writeError()), testing::ExitedWithCode(1),
                "Error 24/28 cannot write file out.html: No space left on device: MEMOWRIT");
}

TEST(Error, DescribeNamesCodesDescriptionAndOperation) {
    rt::Error error{.genCode = rt::GenCode::Automation,
                    .subCode = 3,
                    .description = "DISP_E_MEMBERNOTFOUND",
                    .operation = "NAVIGATE2"};
    // describe writes the gen code and sub code, then the description, and adds ": operation" only
    // when the operation is not empty.
    EXPECT_EQ(rt::describe(error), "Error 1001/3 DISP_E_MEMBERNOTFOUND: NAVIGATE2");
    error.operation.clear();
    EXPECT_EQ(rt::describe(error), "Error 1001/3 DISP_E_MEMBERNOTFOUND");
}

TEST(ErrorLevel, StartsAtZeroAndSetReturnsThePreviousLevel) {
    EXPECT_EQ(rt::ERRORLEVEL(), 0);
    // ERRORLEVEL with an argument sets the new level and returns the one it replaced.
    EXPECT_EQ(rt::ERRORLEVEL(1), 0);
    EXPECT_EQ(rt::ERRORLEVEL(), 1);
    EXPECT_EQ(rt::ERRORLEVEL(0), 1);
}

} // namespace
