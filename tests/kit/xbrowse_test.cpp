/*
 * Drives kit::TXBrowse grids inside the GridDialogTest dialog with synthetic keys, clicks, drags
 * and wheel events, then checks the current cell, the caller's table and the rendered pixels.
 * makeGrid builds each grid with two headers of widths 150 and 300, grid lines and no border, and
 * registers it through CreateFromCode. Pixel tests find row boundaries by measuring the drawn
 * horizontal lines with rowLines. They compare text through ink masks cropped to their own bounds,
 * so a glyph's position does not matter.
 */
#include "kit/font.h"
#include "kit/kit_settings.h"
#include "kit/xbrowse.h"
#include "tests/grid_dialog.h"
#include "tests/input_events.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QEventLoop>
#include <QFontMetrics>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QWheelEvent>
#include <gtest/gtest.h>

namespace {

using input_events::click;
using input_events::pressKey;
using input_events::sendMouse;

// A table of n rows {"k1", "v1"} ... {"kn", "vn"}.
rt::ArrayRef numberedTable(int rows) {
    rt::Array table;
    for (int row = 1; row <= rows; ++row)
        table.push_back(
            {std::string("k") + std::to_string(row), std::string("v") + std::to_string(row)});
    return rt::newArray(std::move(table));
}

// The table's rows as the numbers of the rows they were made as: {2, 1, 3} after the first two
// were exchanged. A row whose key and value no longer belong together counts as 0.
std::vector<int> rowOrder(const rt::Array& table) {
    std::vector<int> order;
    for (const rt::Row& row : table) {
        // Row {"k3", "v3"} gives "3" on both sides and counts as 3; {"k2", "v3"} or a row of
        // another size counts as 0.
        const bool paired = row.size() == 2 && row[0].substr(1) == row[1].substr(1);
        order.push_back(paired ? std::stoi(row[0].substr(1)) : 0);
    }
    return order;
}

void runEventsFor(int milliseconds) {
    QEventLoop loop;
    // The single shot bound to the loop quits it, so timers and posted events run for the given
    // time instead of the thread just sleeping.
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Dark pixels: glyphs, grid lines, the row arrow.
bool isInk(QRgb pixel) {
    // qGray weighs the colour into 0..255, so only pixels darker than mid-grey count as ink and
    // light anti-aliased edges are dropped.
    return qGray(pixel) < 128;
}

// The smallest rectangle holding every ink pixel of `area`, or an empty one.
QRect inkBounds(const QImage& image, QRect area) {
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (isInk(image.pixel(x, y)))
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// The ink of `area` as a mask cut to its own bounds, so two renderings at different places
// compare equal when they show the same glyphs.
QImage inkMask(const QImage& image, QRect area) {
    const QRect bounds = inkBounds(image, area);
    // With no ink the bounds are empty and the mask has zero size; index 1 marks ink, which
    // inkCount sums.
    QImage mask(bounds.size(), QImage::Format_Mono);
    for (int y = 0; y < bounds.height(); ++y) {
        for (int x = 0; x < bounds.width(); ++x)
            mask.setPixel(x, y, isInk(image.pixel(bounds.topLeft() + QPoint(x, y))) ? 1 : 0);
    }
    return mask;
}

// `text` drawn on white in `font`, as an ink mask.
QImage textMask(const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    // Ten pixels of margin on each side keep glyph overhang past the advance or line height inside
    // the image before the mask crops to the ink.
    QImage image(metrics.horizontalAdvance(text) + 20, metrics.height() + 20, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    // drawText takes the baseline, so adding the ascent to the 10-pixel margin puts the tallest
    // glyphs at that margin.
    painter.drawText(10, 10 + metrics.ascent(), text);
    painter.end();
    return inkMask(image, image.rect());
}

int inkCount(const QImage& mask) {
    int count = 0;
    for (int y = 0; y < mask.height(); ++y) {
        for (int x = 0; x < mask.width(); ++x)
            count += mask.pixelIndex(x, y);
    }
    return count;
}

// Two ink masks show the same text: the same size, give or take a pixel of glyph placement,
// and nearly the same amount of ink. A glyph missing, added or replaced fails it.
bool looksAlike(const QImage& shown, const QImage& expected) {
    // The ink may differ by a twentieth of the expected amount: with 400 ink pixels, 380 to 420
    // pass; below 20 ink pixels integer division makes the tolerance 0.
    const int ink = inkCount(expected);
    return std::abs(shown.width() - expected.width()) <= 1 &&
           std::abs(shown.height() - expected.height()) <= 1 &&
           std::abs(inkCount(shown) - ink) <= ink / 20;
}

class XBrowseTest : public GridDialogTest {
protected:
    // A 900 x 600 dialog holds the default grid rectangle, x 20..719 and y 20..419, with room to
    // spare.
    XBrowseTest() { m_dialog->resize(900, 600); }

    std::shared_ptr<kit::TXBrowse> makeGrid(rt::ArrayRef table,
                                            QRect rectangle = {20, 20, 700, 400}) {
        // The rectangle goes in as doubles; RoundsTheRectangleDown shows the grid truncates them.
        auto grid = kit::XBROWSENEW({.parent = &m_window,
                                     .top = double(rectangle.top()),
                                     .left = double(rectangle.left()),
                                     .width = double(rectangle.width()),
                                     .height = double(rectangle.height()),
                                     .headers = {"Key", "Value"},
                                     .widths = {150, 300},
                                     .data = std::move(table),
                                     .lines = true,
                                     .border = false});
        // CreateFromCode returns the same grid and adds it to the window's controls; a grid made
        // only by XBROWSENEW is not in aControls.
        return grid->CreateFromCode();
    }

    static QAbstractScrollArea* area(const std::shared_ptr<kit::TXBrowse>& grid) {
        // The static_cast relies on hWnd being a QAbstractScrollArea, whose scroll bars and
        // viewport the tests read.
        return static_cast<QAbstractScrollArea*>(grid->hWnd());
    }

    // Moves the current cell with the keys, from the first row and column.
    static void goTo(const std::shared_ptr<kit::TXBrowse>& grid, int row, int column) {
        // Home then Left reach row 1, column 1 from any cell; rows and columns count from 1, so
        // row r takes r - 1 Down presses.
        pressKey(grid->hWnd(), Qt::Key_Home);
        pressKey(grid->hWnd(), Qt::Key_Left);
        for (int step = 1; step < row; ++step)
            pressKey(grid->hWnd(), Qt::Key_Down);
        for (int step = 1; step < column; ++step)
            pressKey(grid->hWnd(), Qt::Key_Right);
        // A failed ASSERT only returns from goTo; the calling test carries on with the cell it
        // has.
        ASSERT_EQ(grid->nArrayAt(), row);
        ASSERT_EQ(grid->nColSel(), column);
    }

    // The y of every grid line between rows, measured on a rendering of the grid.
    static std::vector<int> rowLines(const QImage& image) {
        std::vector<int> lines;
        for (int y = 0; y < image.height(); ++y) {
            // x = 30 and x = 170 both lie in the Key column (x 25..173), so only a horizontal line
            // across it is pure black at both on one y. The first entry is the line under the
            // header. A line two pixels thick would add consecutive entries and spoil the row
            // height that tests take as lines[1] - lines[0].
            if (image.pixel(30, y) == qRgb(0, 0, 0) && image.pixel(170, y) == qRgb(0, 0, 0))
                lines.push_back(y);
        }
        return lines;
    }
};

// The longest row, {"d", "e", "f"}, gives three columns. The third has no header, so its header is
// empty and its width is 100. oCol counts from 1, so 0 and 4 give null, and the current cell
// starts at row 1, column 1.
TEST_F(XBrowseTest, KeepsTheCallersArrayAndMakesOneColumnPerElementOfTheLongestRow) {
    const rt::ArrayRef table = rt::newArray({{"a", "b"}, {"c"}, {"d", "e", "f"}});
    const auto grid = makeGrid(table);

    EXPECT_EQ(grid->aArrayData().get(), table.get()) << "the very object, not a copy";
    ASSERT_EQ(grid->colCount(), 3);
    EXPECT_EQ(grid->oCol(1)->cHeader, "Key");
    EXPECT_EQ(grid->oCol(1)->nWidth, 150);
    EXPECT_EQ(grid->oCol(2)->cHeader, "Value");
    EXPECT_EQ(grid->oCol(2)->nWidth, 300);
    EXPECT_EQ(grid->oCol(3)->cHeader, "") << "more columns than headers";
    EXPECT_EQ(grid->oCol(3)->nWidth, 100);
    EXPECT_EQ(grid->oCol(0), nullptr);
    EXPECT_EQ(grid->oCol(4), nullptr);
    EXPECT_EQ(grid->nArrayAt(), 1);
    EXPECT_EQ(grid->nColSel(), 1);
    EXPECT_EQ(*table, (rt::Array{{"a", "b"}, {"c"}, {"d", "e", "f"}})) << "nothing pads the rows";
}

// Before CreateFromCode the widget already has the dialog as its parent, but the window lists no
// control.
TEST_F(XBrowseTest, JoinsItsParentOnlyWithCreateFromCode) {
    const auto grid = kit::XBROWSENEW({.parent = &m_window, .data = numberedTable(2)});
    EXPECT_TRUE(m_window.aControls().empty());
    EXPECT_EQ(grid->hWnd()->parentWidget(), m_dialog);
    EXPECT_EQ(grid->CreateFromCode(), grid);
    ASSERT_EQ(m_window.aControls().size(), 1u);
    EXPECT_EQ(m_window.aControls()[0], grid);

    // Two short rows in a 700-pixel grid need no scrolling, yet both bars show, so the grid keeps
    // them visible whatever it holds.
    m_dialog->show();
    EXPECT_TRUE(grid->hWnd()->isVisible());
    EXPECT_TRUE(grid->hWnd()->focusPolicy() & Qt::TabFocus) << "a tab stop";
    EXPECT_TRUE(area(grid)->verticalScrollBar()->isVisible());
    EXPECT_TRUE(area(grid)->horizontalScrollBar()->isVisible());
}

// Each coordinate is truncated: 1029.4 becomes 1029, 10.9 becomes 10, 60.999 becomes 60. These
// grids never join the window's controls.
TEST_F(XBrowseTest, RoundsTheRectangleDown) {
    struct Case {
        double left, top, width, height;
        QRect expected;
    };
    const Case cases[] = {
        {50, 80, 1528, 722, {50, 80, 1528, 722}},
        {50, 80, 1029.4, 441.2, {50, 80, 1029, 441}},
        {10.9, 20.5, 100.99, 60.999, {10, 20, 100, 60}},
    };
    for (const Case& c : cases) {
        const auto grid = kit::XBROWSENEW({.parent = &m_window,
                                           .top = c.top,
                                           .left = c.left,
                                           .width = c.width,
                                           .height = c.height,
                                           .data = numberedTable(1)});
        EXPECT_EQ(grid->hWnd()->geometry(), c.expected) << c.width << " x " << c.height;
    }
}

// The grid takes one use of the parent's font and sets its hFont on the widget, while a column's
// oDataFont is stored without taking a use.
TEST_F(XBrowseTest, TakesAShareOfTheParentsFontAndGivesItBackWithItsWindow) {
    const int before = m_font->useCount();
    auto grid = makeGrid(numberedTable(2));
    EXPECT_EQ(grid->oFont(), m_font);
    EXPECT_EQ(m_font->useCount(), before + 1);
    EXPECT_EQ(grid->hWnd()->font(), m_font->hFont());

    kit::TFont* keyFont = kit::TFont::New("Courier", 0, -12);
    grid->oCol(1)->oDataFont = keyFont;
    EXPECT_EQ(keyFont->useCount(), 1) << "no share of a column's data font";
    // End gives back the single use that New made, as the column took none.
    keyFont->End();

    // The window goes first; the object stays with whoever holds it.
    delete grid->hWnd();
    // Deleting the widget gives back the grid's font use and clears oFont; the later reset of the
    // object must not give it back again.
    EXPECT_EQ(m_font->useCount(), before);
    EXPECT_EQ(grid->oFont(), nullptr);
    grid.reset();
    EXPECT_EQ(m_font->useCount(), before) << "given back once";

    // The object goes first and takes its window with it.
    auto second = makeGrid(numberedTable(2));
    // With the grid out of the window's controls, second.reset() destroys the object, which
    // deletes its widget; the QPointer turns null when that happens.
    m_window.removeControl(second.get());
    const QPointer<QWidget> window = second->hWnd();
    second.reset();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(m_font->useCount(), before);
}

TEST_F(XBrowseTest, KeysMoveTheCurrentCellAndOnlyCtrlUpDownReorderTheTable) {
    struct Case {
        const char* what;
        int row, column; // the current cell before the key
        int key;
        Qt::KeyboardModifiers modifiers;
        QString text;
        int rowAfter, columnAfter;
        std::vector<int> order; // the table's rows afterwards, by their first number
    };
    // The row order of numberedTable(5): an exchange shows as two swapped numbers, and a key
    // parted from its value shows as 0.
    const std::vector<int> unchanged{1, 2, 3, 4, 5};
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers ctrl = Qt::ControlModifier;
    // Ctrl+Down at row 1 exchanges rows 1 and 2, and the current row follows to 2. Ctrl+Up at row
    // 1 and Ctrl+Down at row 5 have no neighbour and change nothing. Enter moves from Key to Value
    // but stays put in the last column. Ctrl+PgUp and Ctrl+PgDn jump to the first and last row and
    // keep the column.
    const Case cases[] = {
        // Moving through the rows; never beyond the first or the last.
        {"Down", 1, 1, Qt::Key_Down, none, {}, 2, 1, unchanged},
        {"Down on the last row", 5, 2, Qt::Key_Down, none, {}, 5, 2, unchanged},
        {"Up", 3, 2, Qt::Key_Up, none, {}, 2, 2, unchanged},
        {"Up on the first row", 1, 1, Qt::Key_Up, none, {}, 1, 1, unchanged},
        {"Home", 4, 2, Qt::Key_Home, none, {}, 1, 2, unchanged},
        {"End", 2, 1, Qt::Key_End, none, {}, 5, 1, unchanged},
        {"Ctrl+PgUp", 4, 1, Qt::Key_PageUp, ctrl, {}, 1, 1, unchanged},
        {"Ctrl+PgDn", 2, 2, Qt::Key_PageDown, ctrl, {}, 5, 2, unchanged},
        {"keypad Down", 1, 1, Qt::Key_Down, Qt::KeypadModifier, {}, 2, 1, unchanged},
        // Moving between the columns.
        {"Right", 2, 1, Qt::Key_Right, none, {}, 2, 2, unchanged},
        {"Right in the last column", 2, 2, Qt::Key_Right, none, {}, 2, 2, unchanged},
        {"Left", 3, 2, Qt::Key_Left, none, {}, 3, 1, unchanged},
        {"Left in the first column", 3, 1, Qt::Key_Left, none, {}, 3, 1, unchanged},
        {"Enter in Key", 3, 1, Qt::Key_Return, none, "\r", 3, 2, unchanged},
        {"keypad Enter in Key", 3, 1, Qt::Key_Enter, Qt::KeypadModifier, "\r", 3, 2, unchanged},
        {"Enter in Value", 3, 2, Qt::Key_Return, none, "\r", 3, 2, unchanged},
        // Exchanging rows in the table itself; the current row moves with the pair.
        {"Ctrl+Down on the first row", 1, 1, Qt::Key_Down, ctrl, {}, 2, 1, {2, 1, 3, 4, 5}},
        {"Ctrl+Up on the first row", 1, 2, Qt::Key_Up, ctrl, {}, 1, 2, unchanged},
        {"Ctrl+Up in the middle", 3, 1, Qt::Key_Up, ctrl, {}, 2, 1, {1, 3, 2, 4, 5}},
        {"Ctrl+Down in the middle", 3, 2, Qt::Key_Down, ctrl, {}, 4, 2, {1, 2, 4, 3, 5}},
        {"Ctrl+Down on the last row", 5, 1, Qt::Key_Down, ctrl, {}, 5, 1, unchanged},
        {"Ctrl+Up on the last row", 5, 1, Qt::Key_Up, ctrl, {}, 4, 1, {1, 2, 3, 5, 4}},
        // Keys that would edit elsewhere do nothing here.
        {"a letter", 2, 2, Qt::Key_X, none, "x", 2, 2, unchanged},
        {"a digit", 2, 1, Qt::Key_5, none, "5", 2, 1, unchanged},
        {"Space", 2, 2, Qt::Key_Space, none, " ", 2, 2, unchanged},
        {"F2", 2, 2, Qt::Key_F2, none, {}, 2, 2, unchanged},
        {"Delete", 2, 1, Qt::Key_Delete, none, {}, 2, 1, unchanged},
        {"Backspace", 2, 2, Qt::Key_Backspace, none, "\b", 2, 2, unchanged},
        {"Ctrl+V", 2, 2, Qt::Key_V, ctrl, "\x16", 2, 2, unchanged},
        {"Shift+Down", 2, 1, Qt::Key_Down, Qt::ShiftModifier, {}, 2, 1, unchanged},
    };
    // A fresh table and grid for each case keeps one case's exchange from reaching the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rt::ArrayRef table = numberedTable(5);
        const auto grid = makeGrid(table);
        show(grid);
        goTo(grid, c.row, c.column);

        // The text carries the character the key would type, such as "\r" for Enter, as a real
        // keypress delivers it.
        pressKey(grid->hWnd(), c.key, c.modifiers, c.text);
        EXPECT_EQ(grid->nArrayAt(), c.rowAfter);
        EXPECT_EQ(grid->nColSel(), c.columnAfter);
        // Comparing rowOrder also checks that each key stays with its value after an exchange.
        EXPECT_EQ(rowOrder(*table), c.order);
        EXPECT_EQ(grid->aArrayData().get(), table.get());
        // Taking each grid out of the window's controls keeps earlier cases' grids from piling up
        // there.
        m_window.removeControl(grid.get());
    }
}

TEST_F(XBrowseTest, PageKeysMoveOnePageAndStopAtTheEnds) {
    // A 250-pixel grid of 40 rows must show between 3 and 19 rows a page; the vertical bar's
    // pageStep is taken as the grid's page, so PageDown from row 1 reaches row 1 + page.
    const auto grid = makeGrid(numberedTable(40), {20, 20, 600, 250});
    show(grid);
    QScrollBar* bar = area(grid)->verticalScrollBar();
    const int page = bar->pageStep();
    ASSERT_GT(page, 2);
    ASSERT_LT(page, 20);

    pressKey(grid->hWnd(), Qt::Key_PageDown);
    EXPECT_EQ(grid->nArrayAt(), 1 + page);
    // With the bar counting rows from 0, the current row sits at index page; 0 < value <= page
    // keeps that row on screen.
    EXPECT_LE(bar->value(), page) << "the current row is in view";
    EXPECT_GT(bar->value() + page, page);
    pressKey(grid->hWnd(), Qt::Key_PageDown);
    EXPECT_EQ(grid->nArrayAt(), 1 + 2 * page);
    pressKey(grid->hWnd(), Qt::Key_PageUp);
    EXPECT_EQ(grid->nArrayAt(), 1 + page);
    EXPECT_LE(bar->value(), page);

    pressKey(grid->hWnd(), Qt::Key_End);
    EXPECT_EQ(grid->nArrayAt(), 40);
    EXPECT_EQ(bar->value(), bar->maximum()) << "the last row is in view";
    pressKey(grid->hWnd(), Qt::Key_PageDown);
    // PageDown on the last row stays at 40, and PageUp on the first row stays at 1.
    EXPECT_EQ(grid->nArrayAt(), 40);
    pressKey(grid->hWnd(), Qt::Key_Home);
    EXPECT_EQ(bar->value(), 0);
    pressKey(grid->hWnd(), Qt::Key_PageUp);
    EXPECT_EQ(grid->nArrayAt(), 1);
}

TEST_F(XBrowseTest, LeftAndRightBringTheCurrentColumnIntoView) {
    // In a 260-pixel grid, selector (25) + Key (150) + Value (300) overflow, so the horizontal bar
    // has range.
    const auto grid = makeGrid(numberedTable(3), {20, 20, 260, 200});
    show(grid);
    QScrollBar* bar = area(grid)->horizontalScrollBar();
    ASSERT_GT(bar->maximum(), 0) << "150 + 300 pixels of columns in a narrow grid";

    // Moving to Value scrolls by Key's 150 pixels, putting Value's left edge beside the selector;
    // Down keeps the scroll, and Left back to Key returns it to 0.
    pressKey(grid->hWnd(), Qt::Key_Right);
    EXPECT_EQ(bar->value(), 150) << "the Value column, too wide to fit, starts at the selector";
    pressKey(grid->hWnd(), Qt::Key_Down);
    EXPECT_EQ(bar->value(), 150);
    pressKey(grid->hWnd(), Qt::Key_Left);
    EXPECT_EQ(bar->value(), 0);
}

TEST_F(XBrowseTest, TabMovesTheFocusOnAndEscReachesTheDialog) {
    const auto grid = makeGrid(numberedTable(3));
    // The line edit is made after the grid, so it comes next in the tab order.
    auto* next = new QLineEdit(m_dialog);
    next->move(20, 450);
    show(grid);
    ASSERT_TRUE(grid->hWnd()->hasFocus());

    pressKey(grid->hWnd(), Qt::Key_Tab);
    EXPECT_TRUE(next->hasFocus());
    // Shift+Tab returns the focus to the grid and leaves the current row at 1.
    pressKey(next, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_TRUE(grid->hWnd()->hasFocus());
    EXPECT_EQ(grid->nArrayAt(), 1);

    // The grid lets Esc through to the QDialog, which closes and is rejected.
    pressKey(grid->hWnd(), Qt::Key_Escape);
    EXPECT_FALSE(m_dialog->isVisible()) << "Esc closes the dialog";
    EXPECT_EQ(m_dialog->result(), QDialog::Rejected);
}

TEST_F(XBrowseTest, ClicksMakeACellCurrentAndNeitherSortNorEdit) {
    // The keys start out of order, so a sort by any header click would show.
    const rt::ArrayRef table = rt::newArray({{"b", "2"}, {"c", "3"}, {"a", "1"}});
    const auto grid = makeGrid(table);
    show(grid);
    QWidget* viewport = area(grid)->viewport();
    const std::vector<int> lines = rowLines(viewport->grab().toImage());
    ASSERT_GE(lines.size(), 4u) << "a line under the header and under each row";
    // The row height is the distance from the header's line to the line under the first row.
    const int rowHeight = lines[1] - lines[0];
    const auto cellCentre = [&](int row, int column) {
        // Key spans x 25..173 (centre 100) and Value 175..473 (centre 325); y is 10 pixels above
        // the line under the row. With lines[0] = 30 and rows 20 high, row 3 gives y 80; this
        // stays inside a row only while rows are more than 10 pixels high.
        return QPoint(column == 1 ? 25 + 75 : 25 + 150 + 150, lines[0] + rowHeight * row - 10);
    };

    click(viewport, cellCentre(3, 2));
    EXPECT_EQ(grid->nArrayAt(), 3);
    EXPECT_EQ(grid->nColSel(), 2);
    // x = 10 lies in the 25-pixel row selector; the column stays 2.
    click(viewport, QPoint(10, cellCentre(2, 1).y()));
    EXPECT_EQ(grid->nArrayAt(), 2) << "a click on the row selector picks the row";
    EXPECT_EQ(grid->nColSel(), 2);

    // Headers: no sorting, and the current cell stays.
    click(viewport, QPoint(25 + 75, lines[0] / 2));
    click(viewport, QPoint(25 + 150 + 150, lines[0] / 2));
    EXPECT_EQ(*table, (rt::Array{{"b", "2"}, {"c", "3"}, {"a", "1"}}));
    EXPECT_EQ(grid->nArrayAt(), 2);

    // A double click is a click and nothing more.
    click(viewport, cellCentre(1, 1));
    // The press and release from click, then a double click and its release, make the sequence a
    // real double click delivers; processEvents lets any queued editor open before the focus
    // check.
    sendMouse(viewport, QEvent::MouseButtonDblClick, cellCentre(1, 1), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, cellCentre(1, 1), Qt::NoButton);
    QApplication::processEvents();
    EXPECT_EQ(*table, (rt::Array{{"b", "2"}, {"c", "3"}, {"a", "1"}}));
    EXPECT_EQ(QApplication::focusWidget(), grid->hWnd()) << "no editor opened";

    // Below the last row: nothing.
    click(viewport, QPoint(100, viewport->height() - 5));
    EXPECT_EQ(grid->nArrayAt(), 1);
}

TEST_F(XBrowseTest, TheWheelScrollsButADragDoesNot) {
    // 60 rows in a 300-pixel grid give the vertical bar more than 10 steps of range.
    const auto grid = makeGrid(numberedTable(60), {20, 20, 600, 300});
    show(grid);
    QWidget* viewport = area(grid)->viewport();
    QScrollBar* bar = area(grid)->verticalScrollBar();
    ASSERT_GT(bar->maximum(), 10);
    EXPECT_FALSE(grid->lKinetic());

    // A fast left-button drag upwards over the rows, then time for anything to run on.
    const QPoint start(100, viewport->height() - 20);
    // A press, ten 20-pixel moves upward and a release, then 400 ms for any kinetic motion to run;
    // with lKinetic off the bar stays at 0.
    sendMouse(viewport, QEvent::MouseButtonPress, start, Qt::LeftButton);
    for (int step = 1; step <= 10; ++step)
        sendMouse(viewport, QEvent::MouseMove, start - QPoint(0, 20 * step), Qt::LeftButton);
    sendMouse(viewport, QEvent::MouseButtonRelease, start - QPoint(0, 200), Qt::NoButton);
    runEventsFor(400);
    EXPECT_EQ(bar->value(), 0);

    const int current = grid->nArrayAt();
    // A y delta of -120 is one wheel notch toward the bottom.
    QWheelEvent wheel(QPointF(100, 100), viewport->mapToGlobal(QPointF(100, 100)), QPoint(),
                      QPoint(0, -120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    EXPECT_GT(bar->value(), 0);
    EXPECT_EQ(grid->nArrayAt(), current) << "scrolling moves no current row";
}

TEST_F(XBrowseTest, KineticScrollingIsAClassSettingReadWithTheFirstGrid) {
    // Grids made both before and after SETKINETIC(true) keep kinetic scrolling off.
    const auto first = makeGrid(numberedTable(1));
    kit::SETKINETIC(true);
    const auto later = makeGrid(numberedTable(1));
    EXPECT_FALSE(first->lKinetic());
    EXPECT_FALSE(later->lKinetic()) << "a later change of the default reaches no grid";
}

TEST_F(XBrowseTest, DrawsLinesHeadersAndTextsAsTheyStand) {
    // The cell holds a single non-UTF-8 byte before the digits; the check below expects it drawn
    // as the euro sign, read as Windows-1252.
    const std::string euroCell = "\x80  20,000,-";
    // "A&B &euro;" must show as it stands, the run of Ms overflows the 300-pixel Value column, and
    // "only a key" has no second element.
    const rt::ArrayRef table = rt::newArray({{"[a]", "A&B &euro;"},
                                             {euroCell, "MMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMMM"},
                                             {"only a key"}});
    const auto grid = makeGrid(table);
    // setL2007 gives the headers the gradient checked below.
    grid->setL2007(true);
    show(grid);
    pressKey(grid->hWnd(), Qt::Key_Right); // row 1, Value current
    QWidget* viewport = area(grid)->viewport();
    const QImage image = viewport->grab().toImage();
    keepPicture(image, "xbrowse_drawing.png");

    const std::vector<int> lines = rowLines(image);
    ASSERT_GE(lines.size(), 4u);
    // lines[0] is the line under the header, so header is row 1's first pixel row and header / 2
    // lies about mid-header.
    const int header = lines[0] + 1;
    const int rowHeight = lines[1] - lines[0];
    const auto cell = [&](int row, int column) {
        const int left = column == 0 ? 0 : column == 1 ? 25 : 175;
        const int width = column == 0 ? 24 : column == 1 ? 149 : 299;
        // The selector spans x 0..23, Key 25..173 and Value 175..473, leaving the vertical lines
        // at 24, 174 and 474. Row r runs from one pixel below lines[r - 1] to one pixel above
        // lines[r].
        return QRect(left, lines[row - 1] + 1, width, rowHeight - 1);
    };
    const QRgb black = qRgb(0, 0, 0);

    // Solid black lines: after the selector and each column, down to the grid's bottom.
    for (int x : {24, 174, 474}) {
        // Each vertical line must run from the top, through the header and rows, down to the
        // viewport's last pixel below row 3.
        for (int y : {0, header + 5, lines[3] + 10, viewport->height() - 1})
            EXPECT_EQ(image.pixel(x, y), black) << x << ", " << y;
    }
    // x = 600 lies past the last column at 474, so the line under row 1 must stop at the columns.
    EXPECT_EQ(image.pixel(600, lines[1]), qRgb(255, 255, 255)) << "no line right of the columns";
    // Exactly four lines means nothing horizontal is drawn in the empty space below row 3.
    EXPECT_EQ(lines.size(), 4u) << "a line under the header and under each of the three rows";

    // 2007 headers: a light-blue gradient, darker towards the bottom.
    const QColor top = image.pixelColor(200, 1);
    // x = 200 lies in the Value header; its first pixel row and the one just above the header's
    // line are compared.
    const QColor bottom = image.pixelColor(200, header - 2);
    EXPECT_GT(top.blue(), top.red());
    EXPECT_GT(bottom.blue(), bottom.red());
    EXPECT_GT(top.lightness(), bottom.lightness());
    EXPECT_GT(bottom.lightness(), 150);

    // Headers centred, cells left-aligned, all vertically centred.
    const QRect keyHeader = inkBounds(image, QRect(25, 0, 149, header - 1));
    // The Key header's ink must have left and right margins within 2 pixels of each other and sit
    // within 3 pixels of mid-header. The key cell's ink must start within 5 pixels of the column's
    // left edge.
    EXPECT_NEAR(keyHeader.left() - 25, 174 - keyHeader.right(), 2);
    EXPECT_NEAR(keyHeader.center().y(), header / 2, 3);
    const QRect keyCell = inkBounds(image, cell(1, 1).adjusted(0, 3, 0, -3));
    EXPECT_LE(keyCell.left() - 25, 5);
    EXPECT_NEAR(keyCell.center().y(), cell(1, 1).center().y(), 3);

    // Texts: Windows-1252, "&" as itself, cut at the column's edge without an ellipsis.
    const QFont font = m_font->hFont();
    // The cells are cropped a few pixels inside their edges, the framed current cell by more, so
    // frames stay out of the mask compared with text drawn in the grid's own font.
    EXPECT_TRUE(looksAlike(inkMask(image, cell(2, 1).adjusted(2, 3, -2, -3)),
                           textMask(font, QString::fromUtf8("€  20,000,-"))));
    EXPECT_TRUE(looksAlike(inkMask(image, cell(1, 2).adjusted(4, 4, -4, -4)),
                           textMask(font, "A&B &euro;")));
    // x 470..472 lies just inside Value's right line at 474. Ink there taller than half the
    // capital height means the Ms reach the edge, where an ellipsis's short dots would not.
    const QRect cut = inkBounds(image, QRect(470, lines[1] + 2, 3, rowHeight - 4));
    EXPECT_GT(cut.height(), QFontMetrics(font).capHeight() / 2) << "letters, not dots, reach "
                                                                   "the edge";
    EXPECT_TRUE(inkBounds(image, cell(3, 2).adjusted(2, 2, -2, -2)).isEmpty()) << "a missing "
                                                                                  "element "
                                                                                  "shows empty";

    // The current cell framed, the rest of its row left as it is; the arrow at row 1 only.
    const QRect current = cell(1, 2);
    // The frame darkens the pixel one inside the current cell's right edge while five in stays
    // white, so the cell is not filled.
    EXPECT_NE(image.pixel(current.right() - 1, current.center().y()), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(current.right() - 5, current.center().y()), qRgb(255, 255, 255));
    // The Key cell of the same row stays white, so the current row is not highlighted; the
    // selector shows ink at row 1 and none at row 2.
    EXPECT_EQ(image.pixel(cell(1, 1).right() - 5, cell(1, 1).center().y()), qRgb(255, 255, 255));
    EXPECT_FALSE(inkBounds(image, cell(1, 0)).isEmpty());
    EXPECT_TRUE(inkBounds(image, cell(2, 0).adjusted(0, 0, -1, -1)).isEmpty());
}

} // namespace
