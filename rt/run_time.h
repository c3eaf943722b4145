#pragma once
// RunTime: the one owner of everything the run-time keeps between calls: the settings (SET,
// SETCENTURY, RDDSETDEFAULT), the installed error handler and the error level. The program makes
// its RunTime first, before anything that can raise an error, and lets it go last; a test main
// makes a fresh one for every case, so no case sees what another left.
//
//   int main(int argc, char** argv) {
//       rt::RunTime runTime;      // start values: "mm/dd/yy", the default handler, level 0
//       kit::ERRORSYS();          // the run-time's functions work on this RunTime's state
//       ...
//       return rt::ERRORLEVEL();
//   }
//
// At most one RunTime stands at a time; making a second one while one stands ends the process
// with a message. With none standing (before the program's RunTime is made, or after it has gone,
// as the process runs its exit-time clean-up):
// - an error that is raised is written to standard error and the process ends at once with exit
//   code 1, as the default handler ends it, but without the exit-time clean-up, which may be
//   where the error came from;
// - every other use of the state (reading or changing a setting or the error level, installing a
//   handler) is a programming error that ends the process with a message.

#include <memory>

namespace rt {

struct RunTimeState;

class RunTime {
public:
    // The settings at their start values, the default error handler, the error level 0.
    RunTime();
    // Then no RunTime stands.
    ~RunTime();
    RunTime(const RunTime&) = delete;
    RunTime& operator=(const RunTime&) = delete;

private:
    friend RunTimeState& runTimeState();
    friend RunTimeState* standingRunTimeState();
    std::unique_ptr<RunTimeState> m_state;
};

} // namespace rt
