#pragma once
// The run-time error object and its hand-off to the installed error handler.
//
// Code that fails builds an Error in one expression, raises it, and acts on the handler's answer:
// Retry tries the work again, Default gives it up with the default result, and Quit never comes
// back. rt::retryOnError (rt/result.h) is that loop around one attempt:
//
//   const rt::Result<void> done = rt::retryOnError([&]() -> rt::Result<void> {
//       if (tryTheWork())
//           return {};
//       return rt::Error{.genCode = rt::GenCode::Write, .description = "cannot ...",
//                        .canRetry = true, .canDefault = true};
//   });
//
// A handler that ends the program does not return: it throws QuitRequest, which the program's
// outermost frame catches before it runs its exit procedures.

#include <functional>
#include <string>
#include <variant>
#include <vector>

namespace rt {

// General codes: the family of an error. The sub-code tells the exact failure within it.
namespace GenCode {
inline constexpr int Argument = 1;
inline constexpr int ZeroDivision = 5;
inline constexpr int Create = 20;
inline constexpr int Open = 21;
inline constexpr int Write = 24;
inline constexpr int Timeout = 30;
inline constexpr int Automation = 1001;
} // namespace GenCode

// A value that a handler gives as the failed operation's default result.
using Value = std::variant<std::monostate, bool, long long, double, std::string>;

// Every field has a default, so that an Error is built naming only the fields it needs, in this
// order: rt::Error{.genCode = GenCode::Open, .subCode = ENOENT, .description = "..."}. Its texts
// speak as the system does: a path in them is the file system's own bytes, as given.
struct Error {
    int genCode = 0;
    int subCode = 0;
    std::string description{};       // what went wrong: "cannot write file X: No space left"
    std::string operation{};         // the operation or member that failed: "MEMOWRIT"
    std::vector<std::string> args{}; // the failed call's arguments, as text
    bool canRetry = false;           // the operation can be tried again
    bool canDefault = false;         // the operation can be given up with a default result
};

enum class Action { Retry, Default };

struct Recovery {
    Action action = Action::Default;
    Value value; // the default result, for Action::Default
};

// Thrown by a handler that ends the program. It derives from nothing, so no handler of
// std::exception can swallow it on its way to the program's outermost frame.
struct QuitRequest {};

// Answers an error with Retry or Default, or ends the program (throws QuitRequest, or exits).
using ErrorHandler = std::function<Recovery(const Error&)>;

// Installs a handler on the RunTime that stands (rt/run_time.h) and returns the previous one. An
// empty handler restores the default one, which writes the error to standard error and exits the
// process with code 1; each RunTime starts with it.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands the error to the installed handler and returns its answer. With no RunTime standing, it
// writes the error to standard error and ends the process at once with exit code 1.
[[nodiscard]] Recovery raise(const Error& error);

// Raises an argument error (GenCode::Argument, which can be given up with its default), then
// lets the caller go on as if the argument had not been given, whatever the handler answers.
//   raiseArgumentError("argument error: no table driver XBASE", "RDDSETDEFAULT", {"\"xbase\""});
void raiseArgumentError(std::string description, std::string operation,
                        std::vector<std::string> args = {});

// One line that names the error: "Error 1001/3 DISP_E_MEMBERNOTFOUND: NAVIGATE2".
[[nodiscard]] std::string describe(const Error& error);

} // namespace rt
