#include "kit/kit.h"

#include "kit/font.h"
#include "kit/kit_state.h"
#include "kit/resources.h"

#include <cstdio>
#include <cstdlib>

namespace kit {
namespace {
Kit* g_standing = nullptr;
} // namespace

Kit::Kit() : m_state(std::make_unique<KitState>()) {
    if (g_standing) {
        std::fputs("kit: a second Kit was made while one stands\n", stderr);
        std::abort();
    }
    g_standing = this;
}

Kit::~Kit() {
    cleanUpKit();
    g_standing = nullptr;
}

void cleanUpKit() {
    KitState& state = kitState();
    // Deleting a font takes it off the list.
    while (!state.liveFonts.empty())
        delete state.liveFonts.back();
    FREERESOURCES();
    state.components.clear();
}

KitState& kitState() {
    if (!g_standing) {
        std::fputs("kit: the kit was used while no Kit stands\n", stderr);
        std::abort();
    }
    return *g_standing->m_state;
}

KitState* standingKitState() {
    return g_standing ? g_standing->m_state.get() : nullptr;
}

} // namespace kit
