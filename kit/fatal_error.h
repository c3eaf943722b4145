#pragma once
// The last line of the process: a failure that nothing can handle (an exception that nobody
// catches, memory that runs out, a fatal signal) appends one line to "error.log" in the current
// directory, shows a message box where a display exists (never from inside a signal handler) and
// ends the process at once with exit code 1: no exit procedures, no clean-up.
//
//   Unrecoverable error 1: unhandled exception: vector::_M_range_check
//   Unrecoverable error 3: signal 11, segmentation fault

#include <string>

namespace kit {

namespace FatalCode {
inline constexpr int UnhandledException = 1;
inline constexpr int OutOfMemory = 2;
inline constexpr int Signal = 3;
} // namespace FatalCode

// Installs the handlers for std::terminate, failed allocations and the signals SIGSEGV, SIGBUS,
// SIGFPE, SIGILL and SIGABRT.
void installFatalErrorHandlers();

// Reports the failure as above and ends the process with exit code 1.
[[noreturn]] void fatalError(int code, const std::string& message);

} // namespace kit
