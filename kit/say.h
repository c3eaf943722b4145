#pragma once
// TSay: a label of the kit, one line of static text at the top left of its rectangle, with no
// border, taking no focus. The text comes from a closure (Windows-1252 bytes), asked once when
// the label is made. Position and size are pixels, rounded down.
//
//   kit::TSay::New(20, 20, [] { return std::string("Title"); }, &dialog, titleFont, 800, 40);
//
// A text wider than the label, or a label reaching past its window, is cut off at the edge.

#include "kit/control.h"

#include <functional>
#include <memory>
#include <string>

namespace kit {

class TSay : public TControl {
public:
    // The label holds a share of the font while its window lives (null: the parent's font).
    static std::shared_ptr<TSay> New(double top, double left,
                                     const std::function<std::string()>& text, TWindow* parent,
                                     TFont* font, double width, double height);

private:
    TSay(TWindow* parent, double top, double left, double width, double height);
};

} // namespace kit
