/*
 * A single file-scope pointer records the standing RunTime: the constructor sets it, the
 * destructor clears it, and both state accessors read through it.
 */
#include "rt/run_time.h"

#include "rt/run_time_state.h"

#include <cstdio>
#include <cstdlib>

namespace rt {
namespace {
RunTime* g_standing = nullptr;
} // namespace

RunTime::RunTime() : m_state(std::make_unique<RunTimeState>()) {
    if (g_standing) {
        std::fputs("rt: a second RunTime was made while one stands\n", stderr);
        std::abort();
    }
    g_standing = this;
}

RunTime::~RunTime() {
    g_standing = nullptr;
}

RunTimeState& runTimeState() {
    if (!g_standing) {
        std::fputs("rt: the run-time was used while no RunTime stands\n", stderr);
        std::abort();
    }
    return *g_standing->m_state;
}

// Gives null instead of aborting, for callers that must cope with no RunTime standing.
RunTimeState* standingRunTimeState() {
    return g_standing ? g_standing->m_state.get() : nullptr;
}

} // namespace rt
