/*
 * Checks that each ProcedureScope adds its name to the call stack while it lives, innermost first.
 */
#include "rt/call_stack.h"

#include <gtest/gtest.h>

namespace {

std::vector<std::string> inner() {
    rt::ProcedureScope scope("REPORT");
    return rt::callStack();
}

TEST(CallStack, ListsRunningProceduresInnermostFirstAndUnwinds) {
    EXPECT_TRUE(rt::callStack().empty());
    {
        rt::ProcedureScope scope("MAIN");
        // Inside inner, REPORT stands above MAIN; after it returns, only MAIN is left.
        EXPECT_EQ(inner(), (std::vector<std::string>{"REPORT", "MAIN"}));
        EXPECT_EQ(rt::callStack(), std::vector<std::string>{"MAIN"});
    }
    EXPECT_TRUE(rt::callStack().empty());
}

} // namespace
