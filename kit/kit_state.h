#pragma once
// The state that the Kit owns (kit/kit.h), kept in parts, one for each kit file that keeps
// something between calls. The owning file defines the type of its part in its own source, inside
// an unnamed namespace, so that no other file can name the part, let alone change it; the others
// ask the owner through its header.
//
//   namespace {
//   struct Fonts {
//       std::vector<TFont*> live; // the fonts alive now
//   };
//   } // namespace
//
//   kitPart<Fonts>().live.push_back(font);
//
// A part is made from its type's default the first time the Kit that stands is asked for it, and
// it goes with that Kit, so a fresh Kit starts every part afresh.

#include <memory>
#include <typeindex>
#include <typeinfo>
#include <utility>
#include <vector>

namespace kit {

class KitState {
public:
    KitState() = default;
    // The parts go in the reverse order of their making.
    ~KitState();
    KitState(const KitState&) = delete;
    KitState& operator=(const KitState&) = delete;

    // The part of that type, made on first use.
    template <class Part>
    [[nodiscard]] Part& part() {
        if (void* made = find(typeid(Part)))
            return *static_cast<Part*>(made);
        PartPointer made(new Part(), [](void* part) { delete static_cast<Part*>(part); });
        return *static_cast<Part*>(add(typeid(Part), std::move(made)));
    }

private:
    using PartPointer = std::unique_ptr<void, void (*)(void*)>;
    struct Slot {
        std::type_index type;
        PartPointer part;
    };

    [[nodiscard]] void* find(std::type_index type) const;
    void* add(std::type_index type, PartPointer part);

    std::vector<Slot> m_parts;
};

// The state of the Kit that stands now. Ends the process with a message when none stands.
[[nodiscard]] KitState& kitState();

// The same, or null when no Kit stands (for clean-up that may outlive the Kit).
[[nodiscard]] KitState* standingKitState();

// The part of that type of the Kit that stands now; ends the process with a message when none
// stands.
template <class Part>
[[nodiscard]] Part& kitPart() {
    return kitState().part<Part>();
}

// The same, or null when no Kit stands.
template <class Part>
[[nodiscard]] Part* standingKitPart() {
    KitState* state = standingKitState();
    return state ? &state->part<Part>() : nullptr;
}

} // namespace kit
