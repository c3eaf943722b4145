#include "kit/kit_settings.h"

namespace kit {
namespace {
bool g_kinetic = true;
}

bool SETKINETIC(bool on) {
    const bool previous = g_kinetic;
    g_kinetic = on;
    return previous;
}

bool kineticDefault() {
    return g_kinetic;
}

} // namespace kit
