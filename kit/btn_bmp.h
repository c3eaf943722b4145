#pragma once
// TBtnBmp: the kit's flat button. A rounded rectangle filled with the background colour, framed
// by a thin line in the text colour, with its prompt centred in the parent's font. Position and
// size are pixels, rounded down; colours are Windows colour values (0x00BBGGRR).
//
//   auto run = kit::TBtnBmp::New(903, 25, 66, 52, [] { work(); }, &dialog, "Run",
//                                16777215, 4923071);   // white on red 191, green 30, blue 75
//
// The action runs (through runAction) when the left mouse button is released over the button
// after being pressed on it, and when Enter or Space is released after being pressed on it. A
// press that arrives while the action runs (the action may let events run) is ignored, so the
// action never runs twice at once. The button is a tab stop and is always enabled; the arrow keys
// move the focus on it like Tab (Down, Right) and Shift+Tab (Up, Left).

#include "kit/control.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace kit {

class TBtnBmp : public TControl {
public:
    static std::shared_ptr<TBtnBmp> New(double top, double left, double width, double height,
                                        std::function<void()> action, TWindow* parent,
                                        const std::string& prompt, std::uint32_t textColor,
                                        std::uint32_t backColor);

    // True while the action runs.
    [[nodiscard]] bool running() const { return m_running; }

private:
    TBtnBmp(TWindow* parent, std::function<void()> action);
    void click();

    std::function<void()> m_action;
    bool m_running = false;
};

} // namespace kit
