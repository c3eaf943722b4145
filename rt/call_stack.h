#pragma once
// The list of procedure calls that the error report shows. Each of the program's procedures opens
// a ProcedureScope on entry; the scopes stack up while calls nest and unwind with them.
//
//   void REPORT(...) { rt::ProcedureScope scope("REPORT"); ... }
//
// An error raised inside REPORT called from MAIN sees the calls {"REPORT", "MAIN"}, innermost
// first.

#include <string>
#include <vector>

namespace rt {

class ProcedureScope {
public:
    explicit ProcedureScope(const char* name);
    ~ProcedureScope();
    ProcedureScope(const ProcedureScope&) = delete;
    ProcedureScope& operator=(const ProcedureScope&) = delete;
};

// The names of the procedures now running, innermost first.
[[nodiscard]] std::vector<std::string> callStack();

} // namespace rt
