#pragma once
// MSGWAIT: a message that stands on the screen for a while, then closes itself.
//
// The box is modal, centred on the screen, three text rows high and four average characters
// wider than the text, which stands centred in it; with an empty title it has no title bar. Once
// the box has been painted it waits like WAITSECONDS (user input stays queued), then closes.
//
//   MSGWAIT("Printing large receipt (1 of 3 copies).", "", 2);   // returns after two seconds

#include <string_view>

namespace kit {

void MSGWAIT(std::string_view text, std::string_view title, double seconds);

} // namespace kit
