#include "rt/error_level.h"

namespace rt {
namespace {
int g_errorLevel = 0;
}

int ERRORLEVEL() {
    return g_errorLevel;
}

int ERRORLEVEL(int level) {
    const int previous = g_errorLevel;
    g_errorLevel = level;
    return previous;
}

} // namespace rt
