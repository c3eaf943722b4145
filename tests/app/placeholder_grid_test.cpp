/*
 * Tests app::PLACEHOLDERGRID, which builds a two-column grid control over the placeholder table
 * inside the dialog window of the GridDialogTest fixture. makeGrid resizes the dialog to the same
 * width and height it passes to PLACEHOLDERGRID, so the grid's rectangle follows the dialog's
 * size. The tests check that the grid keeps the caller's table object itself, how the one dialog
 * font is shared and counted, that Ctrl+Up and Ctrl+Down swap rows inside that shared table, and
 * what the shown viewport draws.
 */
#include "app/placeholder_grid.h"
#include "app/placeholders.h"
#include "kit/font.h"
#include "tests/grid_dialog.h"
#include "tests/input_events.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDialog>
#include <QImage>
#include <gtest/gtest.h>

namespace {

using input_events::pressKey;

// Collects the first column (the keys) in row order, so the order can be compared after a swap;
// at() throws on an empty row.
std::vector<std::string> keys(const rt::Array& table) {
    std::vector<std::string> result;
    for (const rt::Row& row : table)
        result.push_back(row.at(0));
    return result;
}

// The main dialog as the program sets it up: its font is the 18-pixel dialog font, which the
// program also passes as the key column's font.
class PlaceholderGridTest : public GridDialogTest {
protected:
    std::shared_ptr<kit::TXBrowse> makeGrid(rt::ArrayRef table, double width = 1728,
                                            double height = 972) {
        m_dialog->resize(int(width), int(height));
        // The table's ArrayRef is moved in, so the grid shares the caller's table rather than
        // copying it.
        return app::PLACEHOLDERGRID(m_window, std::move(table), m_font, width, height);
    }
};

TEST_F(PlaceholderGridTest, KeepsTheTableItselfInTwoColumns) {
    const rt::ArrayRef table = app::PLACEHOLDERS();
    const auto grid = makeGrid(table);

    // Same pointer: the grid works on the very table the caller holds, so its edits reach the
    // caller.
    EXPECT_EQ(grid->aArrayData().get(), table.get());
    // A fresh table from PLACEHOLDERS serves as the reference for rows and order.
    EXPECT_EQ(*grid->aArrayData(), *app::PLACEHOLDERS()) << "rows in their order, unchanged";
    ASSERT_EQ(grid->colCount(), 2);
    EXPECT_EQ(grid->oCol(1)->cHeader, "Key");
    EXPECT_EQ(grid->oCol(1)->nWidth, 250);
    EXPECT_EQ(grid->oCol(2)->cHeader, "Value");
    EXPECT_EQ(grid->oCol(2)->nWidth, 500);
    EXPECT_TRUE(grid->l2007());
    EXPECT_FALSE(grid->lKinetic());
    // The grid is the window's only registered control.
    EXPECT_EQ(m_window.aControls(), std::vector<std::shared_ptr<kit::TControl>>{grid});
    const auto* area = static_cast<QAbstractScrollArea*>(grid->hWnd());
    EXPECT_EQ(area->frameShape(), QFrame::NoFrame) << "no border";
}

TEST_F(PlaceholderGridTest, TakesItsRectangleFromTheDialogsSize) {
    struct Case {
        double width, height;
        QRect expected;
    };
    // Expected x = 50 and y = 80, width = dialog width − 200 and height = dialog height − 250:
    // 1728 − 200 = 1528 and 972 − 250 = 722; 1229.4 − 200 = 1029.4 → 1029 and 691.2 − 250 = 441.2
    // → 441.
    const Case cases[] = {
        {1728, 972, {50, 80, 1528, 722}},     // a 1920 x 1080 screen
        {1229.4, 691.2, {50, 80, 1029, 441}}, // 1366 x 768: 1029.4 x 441.2, rounded down
    };
    for (const Case& c : cases) {
        const auto grid = makeGrid(app::PLACEHOLDERS(), c.width, c.height);
        EXPECT_EQ(grid->hWnd()->geometry(), c.expected) << c.width << " x " << c.height;
    }
    // QRect's right() and bottom() are left + width − 1 and top + height − 1: 50 + 1528 − 1 = 1577
    // and 80 + 722 − 1 = 801.
    const QRect big = makeGrid(app::PLACEHOLDERS())->hWnd()->geometry();
    EXPECT_EQ(big.right(), 1577);
    EXPECT_EQ(big.bottom(), 801);
}

TEST_F(PlaceholderGridTest, DrawsEveryTextInTheDialogsOneFont) {
    // The count of holders of the shared font before the grid exists, as a baseline.
    const int before = m_font->useCount();
    const auto grid = makeGrid(app::PLACEHOLDERS());
    EXPECT_EQ(grid->oFont(), m_font) << "headers and Value cells";
    EXPECT_EQ(grid->oCol(1)->oDataFont, m_font) << "Key cells";
    EXPECT_EQ(grid->oCol(2)->oDataFont, nullptr) << "Value cells in the grid's own font";
    // Only the grid itself adds a holder; the Key column uses the same font object but takes no
    // share of its own.
    EXPECT_EQ(m_font->useCount(), before + 1) << "the grid's own share; none for the Key column";

    // Deleting the dialog destroys the Qt windows, but the grid object lives on through the
    // shared_ptr. Its font share goes back, while its table stays.
    delete m_dialog; // the dialog closes and its controls' windows go with it
    EXPECT_EQ(m_font->useCount(), before);
    EXPECT_EQ(grid->aArrayData()->size(), 17u) << "the table stays with the grid object";
}

TEST_F(PlaceholderGridTest, CtrlUpAndDownExchangePairsInTheTableItself) {
    struct Case {
        const char* what;
        int row;
        Qt::Key key;
        int rowAfter;
        std::vector<std::string> firstKeys; // the first two keys afterwards
        std::vector<std::string> lastKeys;  // the last two keys afterwards
    };
    const std::vector<std::string> first{"[YourCompanyName]", "[YourBusinessAddress]"};
    const std::vector<std::string> last{"[Textblock]", "[TOTALINVOICE]"};
    // At an edge nothing moves: Ctrl+Up on row 1 and Ctrl+Down on row 17 leave the order and the
    // current row as they were. Otherwise the pair is exchanged and the current row follows the
    // moved row.
    const Case cases[] = {
        {"Ctrl+Down on row 1", 1, Qt::Key_Down, 2, {first[1], first[0]}, last},
        {"Ctrl+Up on row 1", 1, Qt::Key_Up, 1, first, last},
        {"Ctrl+Down on row 17", 17, Qt::Key_Down, 17, first, last},
        {"Ctrl+Up on row 17", 17, Qt::Key_Up, 16, first, {last[1], last[0]}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const rt::ArrayRef table = app::PLACEHOLDERS();
        const auto grid = makeGrid(table);
        show(grid);
        // Home selects row 1 and End selects row 17, the only two starting rows the cases use.
        pressKey(grid->hWnd(), c.row == 1 ? Qt::Key_Home : Qt::Key_End);

        pressKey(grid->hWnd(), c.key, Qt::ControlModifier);
        const std::vector<std::string> order = keys(*table);
        EXPECT_EQ(grid->nArrayAt(), c.rowAfter);
        EXPECT_EQ(std::vector(order.begin(), order.begin() + 2), c.firstKeys);
        EXPECT_EQ(std::vector(order.end() - 2, order.end()), c.lastKeys);
        EXPECT_EQ(table->size(), 17u);
        // Removing the grid from the window and deleting its widget leaves the next case's grid as
        // the only one shown.
        m_window.removeControl(grid.get());
        delete grid->hWnd();
    }
}

TEST_F(PlaceholderGridTest, ShowsAllSeventeenRowsWithTheirLines) {
    const auto grid = makeGrid(app::PLACEHOLDERS());
    show(grid);
    const auto* area = static_cast<QAbstractScrollArea*>(grid->hWnd());
    // Grabbing the viewport alone gives coordinates within the cell area; keepPicture stores the
    // image.
    const QImage image = area->viewport()->grab().toImage();
    keepPicture(image, "placeholder_grid.png");

    // A black line under the header and under each row, across both columns.
    int lines = 0;
    // A row counts as a line only when both sample points are black, so a vertical line, black at
    // one x only, never counts. The expected 18 is one line under the header plus one under each
    // of the 17 rows.
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixel(250, y) == qRgb(0, 0, 0) && image.pixel(700, y) == qRgb(0, 0, 0))
            ++lines;
    }
    EXPECT_EQ(lines, 18);
    // The column lines run on below the last row; right of them the grid stays empty.
    EXPECT_EQ(image.pixel(274, image.height() - 1), qRgb(0, 0, 0));
    EXPECT_EQ(image.pixel(774, image.height() - 1), qRgb(0, 0, 0));
    // Halfway down, to the right of both columns, the grid is white.
    EXPECT_EQ(image.pixel(900, image.height() / 2), qRgb(255, 255, 255));
}

} // namespace
