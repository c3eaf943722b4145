#pragma once
// The program's view of the placeholder table: a read-only two-column grid headed "Key" and
// "Value" in the main dialog, which keeps the table itself as its data.

#include "kit/window.h"
#include "kit/xbrowse.h"
#include "rt/array.h"

#include <memory>

namespace kit {
class TFont;
}

namespace app {

// Makes the grid over `table` in `dialog` and enters it in the dialog's controls. Its rectangle
// in the dialog's inner area is top 80, left 50, width `width` - 200, height `height` - 250,
// where `width` and `height` are the dialog's own (fractions allowed, rounded down by the kit):
// for a 1728 x 972 dialog the grid is 1528 x 722, right edge 1577, bottom edge 801. Column 1
// ("Key", 250 pixels) is drawn in `keyFont`, of which the grid takes no share, so the caller
// keeps it alive as long as the grid; column 2 ("Value", 500 pixels) and the headers in the
// dialog's font. Grid lines on, no border, the 2007 style.
std::shared_ptr<kit::TXBrowse> PLACEHOLDERGRID(kit::TWindow& dialog, rt::ArrayRef table,
                                               kit::TFont* keyFont, double width, double height);

} // namespace app
