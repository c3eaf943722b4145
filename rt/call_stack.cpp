#include "rt/call_stack.h"

namespace rt {
namespace {
// One user-interface thread runs the program; the stack is per thread all the same, so a helper
// thread of a library can never disturb it.
thread_local std::vector<const char*> t_calls;
} // namespace

ProcedureScope::ProcedureScope(const char* name) {
    t_calls.push_back(name);
}

ProcedureScope::~ProcedureScope() {
    t_calls.pop_back();
}

std::vector<std::string> callStack() {
    return {t_calls.rbegin(), t_calls.rend()};
}

} // namespace rt
