#pragma once
// The program's module as the run-time sees it: its six procedures, each public or private to the
// module. A public procedure can be called by name from anywhere in the process, with its
// arguments and result as run-time values; a private one is reached only from inside the module
// and cannot be found by name.
//
//   findProcedure("main")->call({std::string("invoice-report")})   // runs the dialog, gives 0
//   findProcedure("REPORT") == nullptr                             // private

#include "rt/error.h"

#include <span>
#include <string_view>
#include <vector>

namespace app {

enum class Visibility { Public, Private };

// Calls a procedure with run-time values as arguments and gives its result (nothing for a
// procedure without one). An argument of the wrong type is an argument error through the
// run-time's error handler, and the procedure goes on as if it had not been given. A number
// outside the range that the procedure takes (an int for CHECK4PRN's column and PRINTHTML's
// copies) is taken as the nearest end of that range, so the procedure answers as it does for any
// number that far out; no error, never a number cut to its low bits:
//   findProcedure("CHECK4PRN")->call({4294967297LL, text})      // column 2147483647: ""
//   findProcedure("PRINTHTML")->call({path, -4294967296LL})     // copies -2147483648: none
using ProcedureCall = rt::Value (*)(const std::vector<rt::Value>& arguments);

struct Procedure {
    std::string_view name;
    Visibility visibility;
    ProcedureCall call; // null for a private procedure
};

// The six, in the order the module declares them: MAIN, PRINTHTML, CHECK4PRN (public), REPORT,
// PRGINIT, PRGEXIT (private).
[[nodiscard]] std::span<const Procedure> moduleProcedures();

// The public procedure of that name, in any case; null for a private or unknown name.
[[nodiscard]] const Procedure* findProcedure(std::string_view name);

} // namespace app
