/*
 * Checks that processEndText turns each kind of page-process end, with its exit code, into the
 * sentence the other browser tests expect in their errors, including the restart advice for a
 * status of -1.
 */
#include "browser/page_process.h"

#include <gtest/gtest.h>

namespace {

TEST(PageProcess, EachEndIsSaidWithItsExitCode) {
    using Page = QWebEnginePage;
    const struct {
        browser::ProcessEnd end;
        std::string said;
    } cases[] = {
        {{Page::KilledTerminationStatus, 9}, "its page process was killed (exit code 9)"},
        {{Page::CrashedTerminationStatus, 11}, "its page process crashed (exit code 11)"},
        {{Page::AbnormalTerminationStatus, 3}, "its page process ended abnormally (exit code 3)"},
        {{Page::NormalTerminationStatus, 0}, "its page process ended (exit code 0)"},
        // how Qt WebEngine 6.4 reports a page whose process could not be started
        {{-1, 1002},
         "the browser engine can no longer start page processes (exit code 1002); start the "
         "program again"},
    };
    // A failing case does not stop the loop, so every wrong sentence is reported.
    for (const auto& test : cases)
        EXPECT_EQ(browser::processEndText(test.end), test.said);
}

} // namespace
