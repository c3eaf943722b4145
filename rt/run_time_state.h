#pragma once
// The state that the RunTime owns (rt/run_time.h), for the run-time's own files. Each part is
// reached only by the public functions of the file named beside it, its friends; the rest of the
// run-time, and every other layer, goes through those functions.

#include "rt/error.h"
#include "rt/settings.h"

#include <string>
#include <string_view>

namespace rt {

// settings.cpp
class SettingsState {
    friend Value SET(Setting setting);
    friend Value SET(Setting setting, const Value& value);
    friend bool SETCENTURY();
    friend bool SETCENTURY(const Value& value);
    friend std::string RDDSETDEFAULT();
    friend std::string RDDSETDEFAULT(std::string_view name);

    std::string dateFormat = "mm/dd/yy";
    bool century = false;
    long long epoch = 1900;
    bool exclusive = true;
    bool deleted = false;
    std::string timeFormat = "hh:mm:ss.ccc";
    std::string tableDriver; // empty: none chosen yet
};

// error.cpp
class ErrorHandlerState {
    friend ErrorHandler setErrorHandler(ErrorHandler handler);
    friend Recovery raise(const Error& error);

    ErrorHandler handler; // empty: the default handler
};

// error_level.cpp
class ErrorLevelState {
    friend int ERRORLEVEL();
    friend int ERRORLEVEL(int level);

    int level = 0;
};

struct RunTimeState {
    SettingsState settings;
    ErrorHandlerState errorHandler;
    ErrorLevelState errorLevel;
};

// The state of the RunTime that stands now. Ends the process with a message when none stands.
[[nodiscard]] RunTimeState& runTimeState();

// The same, or null when no RunTime stands.
[[nodiscard]] RunTimeState* standingRunTimeState();

} // namespace rt
