#pragma once
// The run-time error object and its hand-off to the installed error handler.
//
// Code that fails builds an Error, raises it, and acts on the handler's answer:
//
//   for (;;) {
//       if (tryTheWork()) break;
//       const rt::Recovery answer = rt::raise(error);   // Quit never comes back here
//       if (answer.action == rt::Action::Default) break; // give up with the default result
//   }                                                    // Retry: go round again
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

struct Error {
    int genCode = 0;
    int subCode = 0;
    std::string description;       // what went wrong: "cannot write file X: No space left"
    std::string operation;         // the operation or member that failed: "MEMOWRIT"
    std::vector<std::string> args; // the failed call's arguments, as text
    bool canRetry = false;         // the operation can be tried again
    bool canDefault = false;       // the operation can be given up with a default result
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

// Installs a handler and returns the previous one. An empty handler restores the default one,
// which writes the error to standard error and exits the process with code 1.
ErrorHandler setErrorHandler(ErrorHandler handler);

// Hands the error to the installed handler and returns its answer.
[[nodiscard]] Recovery raise(const Error& error);

// One line that names the error: "Error 1001/3 DISP_E_MEMBERNOTFOUND: NAVIGATE2".
[[nodiscard]] std::string describe(const Error& error);

} // namespace rt
