#pragma once
// The process's error level: 0 at start-up, set to 1 by an error handler that ends the program,
// and handed to the system as the exit code when the program ends. The RunTime that stands
// (rt/run_time.h) keeps it.

namespace rt {

// The current error level.
[[nodiscard]] int ERRORLEVEL();

// Sets the error level and returns the previous one: ERRORLEVEL(1) after ERRORLEVEL() == 0
// returns 0 and leaves 1.
int ERRORLEVEL(int level);

} // namespace rt
