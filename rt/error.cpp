/*
 * Routes errors to the handler installed in the standing RunTime's state and falls back to
 * reportAndExit when none is installed. setErrorHandler swaps handlers, raise calls a copy of the
 * current one, and describe builds the single line that both the default handler and the
 * no-RunTime path print.
 */
#include "rt/error.h"

#include "rt/error_level.h"
#include "rt/run_time_state.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace rt {
namespace {

Recovery reportAndExit(const Error& error) {
    std::fprintf(stderr, "%s\n", describe(error).c_str());
    // The level is set first so that the exit code, read back from it, is 1.
    ERRORLEVEL(1);
    std::exit(ERRORLEVEL());
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler) {
    ErrorHandler& installed = runTimeState().errorHandler.handler;
    // With no handler installed, the caller gets reportAndExit back, so reinstalling the returned
    // value always leaves a callable handler.
    ErrorHandler previous = installed ? std::move(installed) : ErrorHandler(reportAndExit);
    installed = std::move(handler);
    return previous;
}

Recovery raise(const Error& error) {
    const RunTimeState* state = standingRunTimeState();
    if (!state) {
        // No handler to ask, and the process may be running its exit-time clean-up already.
        std::fprintf(stderr, "%s\n", describe(error).c_str());
        // _Exit skips atexit handlers and static destructors.
        std::_Exit(1);
    }
    // A copy, so a handler that installs another handler cannot destroy itself while it runs.
    const ErrorHandler& installed = state->errorHandler.handler;
    const ErrorHandler handler = installed ? installed : ErrorHandler(reportAndExit);
    return handler(error);
}

void raiseArgumentError(std::string description, std::string operation,
                        std::vector<std::string> args) {
    (void)raise(Error{
        .genCode = GenCode::Argument,
        .description = std::move(description),
        .operation = std::move(operation),
        .args = std::move(args),
        .canDefault = true,
    });
}

std::string describe(const Error& error) {
    std::string line = "Error " + std::to_string(error.genCode) + "/" +
                       std::to_string(error.subCode) + " " + error.description;
    if (!error.operation.empty())
        line += ": " + error.operation;
    return line;
}

} // namespace rt
