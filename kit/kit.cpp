/*
 * Keeps the one standing Kit in g_standing and gives kitState access to its KitState, whose parts
 * are looked up by type and made on first request.
 */
#include "kit/kit.h"

#include "kit/automation.h"
#include "kit/font.h"
#include "kit/kit_state.h"
#include "kit/resources.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <utility>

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
    // Clean-up runs while g_standing still points here, because the fonts it deletes are reached
    // through kitPart, which ends the process when no Kit stands.
    cleanUpKit();
    g_standing = nullptr;
}

void cleanUpKit() {
    TFont::deleteLiveFonts();
    FREERESOURCES();
    forgetComponents();
}

KitState::~KitState() {
    // Popping from the back destroys the parts in the reverse order of their making.
    while (!m_parts.empty())
        m_parts.pop_back();
}

void* KitState::find(std::type_index type) const {
    const auto found = std::find_if(m_parts.begin(), m_parts.end(),
                                    [type](const Slot& slot) { return slot.type == type; });
    return found != m_parts.end() ? found->part.get() : nullptr;
}

void* KitState::add(std::type_index type, PartPointer part) {
    return m_parts.emplace_back(Slot{type, std::move(part)}).part.get();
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
