/*
 * Reads and sets the error level kept in the standing RunTime's state; setting returns the
 * previous level.
 */
#include "rt/error_level.h"

#include "rt/run_time_state.h"

namespace rt {

int ERRORLEVEL() {
    return runTimeState().errorLevel.level;
}

int ERRORLEVEL(int level) {
    int& held = runTimeState().errorLevel.level;
    const int previous = held;
    held = level;
    return previous;
}

} // namespace rt
