/*
 * Builds the key/value grid. XBROWSENEW takes layout, headers and data; the key column's font and
 * the 2007 style are set afterwards, and CreateFromCode's result is what the caller gets.
 */
#include "app/placeholder_grid.h"

#include "rt/call_stack.h"

namespace app {

std::shared_ptr<kit::TXBrowse> PLACEHOLDERGRID(kit::TWindow& dialog, rt::ArrayRef table,
                                               kit::TFont* keyFont, double width, double height) {
    rt::ProcedureScope scope("PLACEHOLDERGRID");
    const double top = 80;
    const double left = 50;
    // The two column widths total 750 pixels, less than a 1528-pixel grid, so space is left at the
    // right.
    const auto grid = kit::XBROWSENEW({.parent = &dialog,
                                       .top = top,
                                       .left = left,
                                       .width = width - 200,
                                       .height = height - 250,
                                       .headers = {"Key", "Value"},
                                       .widths = {250, 500},
                                       .data = std::move(table),
                                       .lines = true,
                                       .border = false});
    // Column 1 is the key column; the value column keeps the dialog's font.
    grid->oCol(1)->oDataFont = keyFont;
    grid->setL2007(true);
    return grid->CreateFromCode();
}

} // namespace app
