#pragma once
// TXBrowse: the kit's read-only browse grid over an array of texts. The grid keeps the caller's
// array object itself as its data (aArrayData), so whatever the grid does to the order of the
// rows, it does to the caller's array; it never changes, adds or removes a row.
//
//   rt::ArrayRef table = rt::newArray({{"[date]", "29-07-2021"}, {"[notes]", "Fragile"}});
//   auto grid = kit::XBROWSENEW({.parent = &dialog, .top = 80, .left = 50, .width = 400,
//                                .height = 300, .headers = {"Key", "Value"},
//                                .widths = {150, 200}, .data = table});
//   grid->oCol(1)->oDataFont = keyFont;   // the Key cells' font; the grid takes no share of it
//   grid->setL2007(true);
//   grid->CreateFromCode();               // enters the grid in the dialog's control list
//   grid->aArrayData() == table           // the very same object
//
// Columns: one per element of the longest row; column n shows element n of each row, and a row
// without that element shows an empty cell. Texts are Windows-1252 bytes ("\x80" shows as "€");
// every header and cell is one line, vertically centred, headers centred and cells left-aligned,
// cut at the column's edge without an ellipsis; "&" shows as itself.
//
// Look: a 25-pixel row selector at the left with an arrow at the current row, the current cell
// framed (the row is not highlighted as a whole), solid black one-pixel lines between rows and
// columns with the column lines running down to the grid's bottom, no border, both scroll bars.
// In the 2007 style the header cells are filled with a light-blue vertical gradient.
//
// Keys: Up/Down one row (never beyond the first or last), Page Up/Page Down one page, Home/End
// and Ctrl+Page Up/Ctrl+Page Down the first/last row, Left/Right the previous/next column, Enter
// the next column (nothing in the last). Ctrl+Up/Ctrl+Down exchange the current row with the row
// above/below it in the array itself, and the current row moves with it (nothing at the ends).
// Tab/Shift+Tab move the focus on and Esc goes to the parent window; every other key does
// nothing. A click on a cell makes it current; a click on a header sorts nothing; the wheel and
// the scroll bars scroll. Nothing edits a cell.
//
// Kinetic (drag) scrolling is a class setting, taken from kit::kineticDefault() when the first
// grid of the run is made; later grids copy it. With it off a left-button drag scrolls nothing.

#include "kit/control.h"
#include "rt/array.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

class TFont;
class XBrowseView;

struct TXBrwColumn {
    std::string cHeader;
    int nWidth = 0;             // pixels, the column's right grid line included
    TFont* oDataFont = nullptr; // font of the column's cells; null: the grid's font. No share.
};

// What XBROWSENEW takes. Coordinates are pixels of the parent's inner area; fractions are
// rounded down.
struct XBrowseOptions {
    TWindow* parent = nullptr; // null: the kit's default parent window
    double top = 0;
    double left = 0;
    double width = 0;
    double height = 0;
    std::vector<std::string> headers{}; // given to columns 1, 2, ... in order
    std::vector<int> widths{};          // likewise; a column without one is 100 pixels wide
    rt::ArrayRef data{};                // must be an array; kept itself, never copied
    bool lines = false;                 // solid grid lines between rows and columns
    bool border = true;                 // a border line around the grid window
};

class TXBrowse : public TControl {
public:
    ~TXBrowse() override;

    // The data array: the object passed to XBROWSENEW.
    [[nodiscard]] const rt::ArrayRef& aArrayData() const { return m_data; }

    // Column n, counted from 1; null when there is no such column.
    [[nodiscard]] TXBrwColumn* oCol(int n);
    [[nodiscard]] int colCount() const { return static_cast<int>(m_columns.size()); }

    // The 2007 style: light-blue gradient header cells.
    [[nodiscard]] bool l2007() const { return m_l2007; }
    void setL2007(bool on);

    // The class setting for kinetic scrolling that this grid copied when it was made.
    [[nodiscard]] bool lKinetic() const { return m_kinetic; }

    // The grid's own font: a share of the parent window's font taken when the grid was made
    // (null when the parent had none), given back when the grid's window is destroyed.
    [[nodiscard]] TFont* oFont() const { return hWnd() ? m_font : nullptr; }

    // The current row and column, counted from 1.
    [[nodiscard]] int nArrayAt() const { return m_row + 1; }
    [[nodiscard]] int nColSel() const { return m_column + 1; }

    // Enters the grid in its parent's list of controls and shows it with the parent.
    // Returns the grid.
    std::shared_ptr<TXBrowse> CreateFromCode();

private:
    friend std::shared_ptr<TXBrowse> XBROWSENEW(const XBrowseOptions& options);
    friend class XBrowseView;

    TXBrowse(TWindow* parent, const XBrowseOptions& options);

    [[nodiscard]] int rowCount() const { return static_cast<int>(m_data->size()); }
    // Element `column` (from 0) of row `row` (from 0), or an empty text.
    [[nodiscard]] const std::string& cellText(int row, int column) const;

    rt::ArrayRef m_data;
    std::vector<TXBrwColumn> m_columns;
    TFont* m_font = nullptr;
    bool m_l2007 = false;
    bool m_lines = false;
    bool m_kinetic = false;
    int m_row = 0;
    int m_column = 0;
};

// Makes a grid over options.data in the parent window; it joins the parent's list of controls
// with CreateFromCode. The grid has no footer row and never sorts.
[[nodiscard]] std::shared_ptr<TXBrowse> XBROWSENEW(const XBrowseOptions& options);

} // namespace kit
