// These cases run without the test main's RunTime: each makes and lets go of its own.
#include "rt/error.h"
#include "rt/error_level.h"
#include "rt/run_time.h"
#include "rt/settings.h"

#include <cstdlib>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <utility>

namespace {

using rt::Setting;
using rt::Value;
using Text = std::string;

// A write error whose fields all show up in the one line the default handler writes out; kReported
// is that line: general code number, slash, subcode, then the description and the operation joined
// by ": ".
rt::Error writeError() {
    return rt::Error{.genCode = rt::GenCode::Write,
                     .subCode = 28,
                     .description = "cannot write file out.html: No space left on device",
                     .operation = "MEMOWRIT"};
}

constexpr const char* kReported =
    "Error 24/28 cannot write file out.html: No space left on device: MEMOWRIT";

// Every setting, the default driver, the error level and the handler are changed on a RunTime that
// then goes; the next RunTime must show none of those changes.
TEST(RunTime, StartsFromTheStartValuesWhateverTheOneBeforeChanged) {
    {
        rt::RunTime before;
        rt::SET(Setting::DateFormat, Text("dd-mm-yyyy"));
        rt::SET(Setting::Epoch, 1975LL);
        rt::SET(Setting::Exclusive, false);
        rt::SET(Setting::Deleted, true);
        rt::SET(Setting::TimeFormat, Text("HH:MM:SS"));
        rt::RDDSETDEFAULT("DBFCDX");
        rt::ERRORLEVEL(1);
        rt::setErrorHandler([](const rt::Error&) { return rt::Recovery{}; });
    }
    rt::RunTime runTime;
    EXPECT_EQ(rt::SET(Setting::DateFormat), Value(Text("mm/dd/yy")));
    // Off because the start date format "mm/dd/yy" has a first run of Y only two long.
    EXPECT_FALSE(rt::SETCENTURY());
    EXPECT_EQ(rt::SET(Setting::Epoch), Value(1900LL));
    EXPECT_EQ(rt::SET(Setting::Exclusive), Value(true));
    EXPECT_EQ(rt::SET(Setting::Deleted), Value(false));
    EXPECT_EQ(rt::SET(Setting::TimeFormat), Value(Text("hh:mm:ss.ccc")));
    EXPECT_EQ(rt::RDDSETDEFAULT(), "DBFNTX");
    EXPECT_EQ(rt::ERRORLEVEL(), 0);
    // The default handler, which the previous handler hands back as well.
    EXPECT_EXIT((void)rt::raise(writeError()), testing::ExitedWithCode(1), kReported);
    // Passing null hands back the handler in place, which is the start handler: the lambda
    // installed earlier went with the earlier RunTime.
    const rt::ErrorHandler previous = rt::setErrorHandler(nullptr);
    EXPECT_EXIT((void)previous(writeError()), testing::ExitedWithCode(1), kReported);
}

// The first RunTime still stands when the second is built inside the death test's child process.
TEST(RunTime, ASecondOneWhileOneStandsEndsTheProcessWithAMessage) {
    rt::RunTime first;
    EXPECT_DEATH({ rt::RunTime second; }, "rt: a second RunTime was made while one stands");
}

// Before the program's RunTime is made, after it has gone, and while the process runs its
// exit-time clean-up, an error still reaches the person and the process ends with exit code 1.
TEST(RunTime, WithNoneStandingAnErrorIsWrittenOutAndEndsTheProcessWithOne) {
    // Three moments with no RunTime: before any is made, after one has gone, and inside an atexit
    // hook during std::exit(0), whose exit code the error turns into 1.
    EXPECT_EXIT((void)rt::raise(writeError()), testing::ExitedWithCode(1), kReported);
    EXPECT_EXIT(
        {
            { rt::RunTime gone; }
            (void)rt::raise(writeError());
        },
        testing::ExitedWithCode(1), kReported);
    EXPECT_EXIT(
        {
            std::atexit([] { (void)rt::raise(writeError()); });
            std::exit(0);
        },
        testing::ExitedWithCode(1), kReported);
}

TEST(RunTime, WithNoneStandingEveryOtherUseEndsTheProcessWithAMessage) {
    // Each entry point other than raise, in its read form and its write form, paired with a name
    // for the trace.
    const std::pair<const char*, std::function<void()>> uses[] = {
        {"SET", [] { (void)rt::SET(Setting::Epoch); }},
        {"SET with a value", [] { rt::SET(Setting::Epoch, 1975LL); }},
        {"SETCENTURY", [] { (void)rt::SETCENTURY(); }},
        {"SETCENTURY with a value", [] { rt::SETCENTURY(true); }},
        {"RDDSETDEFAULT", [] { (void)rt::RDDSETDEFAULT(); }},
        {"RDDSETDEFAULT with a name", [] { rt::RDDSETDEFAULT("DBFCDX"); }},
        {"ERRORLEVEL", [] { (void)rt::ERRORLEVEL(); }},
        {"ERRORLEVEL with a level", [] { rt::ERRORLEVEL(1); }},
        {"setErrorHandler", [] { rt::setErrorHandler(nullptr); }},
    };
    for (const auto& [name, use] : uses) {
        // Names the failing use, since every entry shares one loop and one message.
        SCOPED_TRACE(name);
        EXPECT_DEATH(use(), "rt: the run-time was used while no RunTime stands");
    }
}

} // namespace
