#include "rt/error.h"

#include "rt/error_level.h"

#include <cstdio>
#include <cstdlib>
#include <utility>

namespace rt {
namespace {

Recovery reportAndExit(const Error& error) {
    std::fprintf(stderr, "%s\n", describe(error).c_str());
    ERRORLEVEL(1);
    std::exit(ERRORLEVEL());
}

ErrorHandler& installedHandler() {
    static ErrorHandler handler = reportAndExit;
    return handler;
}

} // namespace

ErrorHandler setErrorHandler(ErrorHandler handler) {
    ErrorHandler previous = std::move(installedHandler());
    installedHandler() = handler ? std::move(handler) : ErrorHandler(reportAndExit);
    return previous;
}

Recovery raise(const Error& error) {
    // A copy, so a handler that installs another handler cannot destroy itself while it runs.
    const ErrorHandler handler = installedHandler();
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
