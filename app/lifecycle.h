#pragma once
// The frame of a run: the start-up procedures, the start procedure, the exit procedures and the
// exit code, in this order.
//
//   1. the start-up procedures, in order;
//   2. the start procedure, with the command-line arguments (the program path first);
//   3. a pending quit request cleared, then the exit procedures, in order, each exactly once;
//   4. the exit code: the error level, 0 unless the error handler ended the program.
//
// When the error handler ends the program (rt::QuitRequest) during 1 or 2, the rest of 1 and 2
// is skipped and 3 still runs; during 3 the remaining exit procedures are skipped.

#include <functional>
#include <string>
#include <vector>

namespace app {

struct Procedures {
    std::vector<std::function<void()>> startUp;
    std::function<void(const std::vector<std::string>& arguments)> start;
    std::vector<std::function<void()>> exit;
};

[[nodiscard]] int runProcedures(const Procedures& procedures,
                                const std::vector<std::string>& arguments);

} // namespace app
