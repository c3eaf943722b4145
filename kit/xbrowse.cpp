/*
 * Implements the read-only grid: TXBrowse holds the rows (a shared rt::Array), the column specs
 * and the current cell, and XBrowseView, its scroll area, draws them and turns keys and clicks
 * into moves of that cell. The vertical scroll bar counts rows, the horizontal one pixels past the
 * selector strip. XBROWSENEW makes the grid hidden; it is joined to its window and shown only
 * through CreateFromCode. The column count comes from the widest data row, not from the headers or
 * widths given.
 */
#include "kit/xbrowse.h"

#include "kit/codepage.h"
#include "kit/font.h"
#include "kit/kit_settings.h"
#include "kit/kit_state.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <algorithm>
#include <optional>

namespace kit {
namespace {

// Width of the row-selector strip on the left, which never scrolls; column positions start after
// it.
constexpr int selectorWidth = 25;
constexpr int defaultColumnWidth = 100;
constexpr int textPadding = 3;
constexpr int rowPadding = 6;
const QColor lineColour(Qt::black);
const QColor headerTop2007(0xE3, 0xEF, 0xFF);
const QColor headerBottom2007(0xA9, 0xCB, 0xF5);

// The kinetic setting of the grid class: the kit's default as it stands when the first grid of
// the run is made.
struct GridClass {
    std::optional<bool> kinetic; // copied from the default by the first grid
};

// The first call fixes the value, so later changes to the kit's default do not reach grids made
// afterwards.
bool classKinetic() {
    std::optional<bool>& setting = kitPart<GridClass>().kinetic;
    if (!setting)
        setting = kineticDefault();
    return *setting;
}

// Rows may differ in length; the grid gets as many columns as the longest, and no rows give none.
// Rows of 2, 5 and 3 cells give 5.
int columnsFromData(const rt::Array& rows) {
    std::size_t widest = 0;
    for (const rt::Row& row : rows)
        widest = std::max(widest, row.size());
    return static_cast<int>(widest);
}

} // namespace

// The grid's window: draws the grid and turns keys and clicks into moves of the current cell.
// The grid object outlives its window (it deletes the window when it goes first).
class XBrowseView : public QAbstractScrollArea {
public:
    XBrowseView(TXBrowse* grid, QWidget* parent) : QAbstractScrollArea(parent), m_grid(grid) {
        setFocusPolicy(Qt::StrongFocus);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        horizontalScrollBar()->setSingleStep(20);
    }

    void refresh() {
        updateScrollBars();
        viewport()->update();
    }

protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent*) override { updateScrollBars(); }
    void scrollContentsBy(int, int) override { viewport()->update(); }

private:
    [[nodiscard]] int rowHeight() const;
    [[nodiscard]] int visibleRows() const {
        // Rows that fit below the header row, at least 1: a 100-pixel viewport with 22-pixel rows
        // holds (100-22)/22 = 3.
        return std::max(1, (viewport()->height() - rowHeight()) / rowHeight());
    }
    [[nodiscard]] int topRow() const { return verticalScrollBar()->value(); }
    // Left edge of column `column` (from 0) in the viewport.
    [[nodiscard]] int columnLeft(int column) const;
    [[nodiscard]] int columnsRight() const { return columnLeft(m_grid->colCount()); }

    void updateScrollBars();
    void goToRow(int row);
    void goToColumn(int column);
    void exchangeRow(int step);
    void ensureCurrentVisible();

    void paintHeader(QPainter& painter, int height);
    void paintRow(QPainter& painter, int row, int top, int height);
    void paintLines(QPainter& painter, int height, int rowsBottom);

    TXBrowse* m_grid;
};

// One height for every row, header included: the tallest of the view's font and each column's data
// font, plus padding.
int XBrowseView::rowHeight() const {
    int text = fontMetrics().height();
    for (const TXBrwColumn& column : m_grid->m_columns) {
        if (column.oDataFont)
            text = std::max(text, QFontMetrics(column.oDataFont->hFont()).height());
    }
    return text + rowPadding;
}

int XBrowseView::columnLeft(int column) const {
    // Starts right of the selector and moves left by the horizontal scroll offset, so columns
    // scrolled out get negative edges; columnLeft(colCount) is the right edge of the last column.
    int left = selectorWidth - horizontalScrollBar()->value();
    for (int index = 0; index < column; ++index)
        left += m_grid->m_columns[index].nWidth;
    return left;
}

void XBrowseView::updateScrollBars() {
    const int rows = m_grid->rowCount();
    const int page = visibleRows();
    // The top row can go as far as the last full page: 50 rows with 10 visible give a range of 0
    // to 40.
    verticalScrollBar()->setRange(0, std::max(0, rows - page));
    verticalScrollBar()->setPageStep(page);

    const int available = std::max(0, viewport()->width() - selectorWidth);
    // Adding back the scroll value gives the unscrolled total width of the columns: widths 100 and
    // 150 give 250 at any scroll position.
    const int contentWidth = columnsRight() + horizontalScrollBar()->value() - selectorWidth;
    horizontalScrollBar()->setRange(0, std::max(0, contentWidth - available));
    horizontalScrollBar()->setPageStep(std::max(1, available));
}

void XBrowseView::ensureCurrentVisible() {
    updateScrollBars();
    const int row = m_grid->m_row;
    if (row < topRow())
        verticalScrollBar()->setValue(row);
    else if (row >= topRow() + visibleRows())
        verticalScrollBar()->setValue(row - visibleRows() + 1);

    // With no columns only the row is brought into view.
    if (m_grid->colCount() == 0)
        return;
    const int left = columnLeft(m_grid->m_column);
    const int right = columnLeft(m_grid->m_column + 1);
    QScrollBar* bar = horizontalScrollBar();
    // A column cut off on the left scrolls until its left edge meets the selector; one cut off on
    // the right scrolls by its overhang, but never so far that its left edge passes the selector,
    // so a column wider than the view shows its start.
    if (left < selectorWidth)
        bar->setValue(bar->value() - (selectorWidth - left));
    else if (right > viewport()->width())
        bar->setValue(bar->value() + std::min(right - viewport()->width(), left - selectorWidth));
}

void XBrowseView::goToRow(int row) {
    // An empty grid keeps its row; any other target is clamped into range, so PageUp near the top
    // lands on row 0.
    if (m_grid->rowCount() == 0)
        return;
    m_grid->m_row = std::clamp(row, 0, m_grid->rowCount() - 1);
    ensureCurrentVisible();
    viewport()->update();
}

void XBrowseView::goToColumn(int column) {
    // Out-of-range columns are ignored rather than clamped, so Left at the first column and Right
    // or Return at the last do nothing.
    if (column < 0 || column >= m_grid->colCount())
        return;
    m_grid->m_column = column;
    ensureCurrentVisible();
    viewport()->update();
}

void XBrowseView::exchangeRow(int step) {
    rt::Array& rows = *m_grid->m_data;
    const int row = m_grid->m_row;
    const int other = row + step;
    // Swaps rows in the shared data itself and then follows the moved row: Ctrl+Down on row 3 puts
    // it at 4 and keeps it current. At either end nothing changes.
    if (row < 0 || other < 0 || row >= m_grid->rowCount() || other >= m_grid->rowCount())
        return;
    std::swap(rows[row], rows[other]);
    goToRow(other);
}

void XBrowseView::keyPressEvent(QKeyEvent* event) {
    // The keypad flag is dropped so that keypad arrows and Enter count as plain keys.
    const Qt::KeyboardModifiers modifiers = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = modifiers == Qt::NoModifier;
    const bool control = modifiers == Qt::ControlModifier;
    const int row = m_grid->m_row;
    const int last = m_grid->rowCount() - 1;
    switch (event->key()) {
    case Qt::Key_Escape:
        event->ignore(); // the dialog's to handle
        return;
    case Qt::Key_Up:
        if (plain)
            goToRow(row - 1);
        else if (control)
            exchangeRow(-1);
        break;
    case Qt::Key_Down:
        if (plain)
            goToRow(row + 1);
        else if (control)
            exchangeRow(+1);
        break;
    case Qt::Key_PageUp:
        // Ctrl+PageUp and Ctrl+PageDown jump to the first and last row; the plain keys move by one
        // page.
        if (plain || control)
            goToRow(control ? 0 : row - visibleRows());
        break;
    case Qt::Key_PageDown:
        if (plain || control)
            goToRow(control ? last : row + visibleRows());
        break;
    case Qt::Key_Home:
        if (plain)
            goToRow(0);
        break;
    case Qt::Key_End:
        if (plain)
            goToRow(last);
        break;
    case Qt::Key_Left:
        if (plain)
            goToColumn(m_grid->m_column - 1);
        break;
    case Qt::Key_Right:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        if (plain)
            goToColumn(m_grid->m_column + 1);
        break;
    default:
        break; // typing, F2, Delete, pastes: the grid is read-only
    }
    // Every key but Escape is accepted, those the grid ignores included, so none of them reach the
    // parent.
    event->accept();
}

void XBrowseView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton)
        return;
    const QPoint at = event->position().toPoint();
    const int height = rowHeight();
    if (at.y() < height)
        return; // the header row: no sorting
    // Row under the point, counted below the header: with 20-pixel rows and top row 10, y = 65
    // gives 10 + 45/20 = 12.
    const int row = topRow() + (at.y() - height) / height;
    // Clicks below the last row change nothing, not even the column.
    if (row >= m_grid->rowCount())
        return;
    m_grid->m_row = row;
    for (int column = 0; column < m_grid->colCount(); ++column) {
        // The max with the selector width keeps a column scrolled under the selector from catching
        // clicks there; a click in the selector or past the last column moves the row but keeps
        // the column.
        if (at.x() >= std::max(selectorWidth, columnLeft(column)) &&
            at.x() < columnLeft(column + 1))
            m_grid->m_column = column;
    }
    ensureCurrentVisible();
    viewport()->update();
}

void XBrowseView::paintEvent(QPaintEvent*) {
    QPainter painter(viewport());
    painter.fillRect(viewport()->rect(), palette().color(QPalette::Base));

    const int height = rowHeight();
    const int rows = m_grid->rowCount();
    int top = height;
    // Rows are drawn first, from the top row until the viewport is filled; the header is painted
    // afterwards over the top, and rowsBottom tells the lines where to stop.
    for (int row = topRow(); row < rows && top < viewport()->height(); ++row, top += height)
        paintRow(painter, row, top, height);
    const int rowsBottom = top;

    paintHeader(painter, height);
    paintLines(painter, height, rowsBottom);
}

void XBrowseView::paintHeader(QPainter& painter, int height) {
    // The header strip reaches only as far as the columns, moving with the scroll; its left part
    // covers the selector.
    const QRect strip(0, 0, columnsRight(), height);
    if (m_grid->m_l2007) {
        QLinearGradient gradient(0, 0, 0, height);
        gradient.setColorAt(0, headerTop2007);
        gradient.setColorAt(1, headerBottom2007);
        painter.fillRect(strip, gradient);
    } else {
        painter.fillRect(strip, palette().color(QPalette::Button));
    }
    painter.setPen(palette().color(QPalette::ButtonText));
    painter.setFont(font());
    // Header text is clipped to the right of the selector so that scrolled headers do not draw
    // over it.
    painter.setClipRect(selectorWidth, 0, viewport()->width(), height);
    for (int column = 0; column < m_grid->colCount(); ++column) {
        // Cells are one pixel narrower and shorter than their slot, leaving the slot's right and
        // bottom pixels for the grid lines.
        const QRect cell(columnLeft(column), 0, m_grid->m_columns[column].nWidth - 1, height - 1);
        painter.drawText(cell, Qt::AlignCenter | Qt::TextSingleLine,
                         fromWindows1252(m_grid->m_columns[column].cHeader));
    }
    painter.setClipping(false);
}

void XBrowseView::paintRow(QPainter& painter, int row, int top, int height) {
    const QRect selector(0, top, selectorWidth, height);
    painter.fillRect(selector, palette().color(QPalette::Button));
    if (row == m_grid->m_row) {
        // An arrow pointing right at the current row.
        const QPoint centre = selector.center();
        const QPolygon arrow(
            {centre + QPoint(-3, -5), centre + QPoint(3, 0), centre + QPoint(-3, 5)});
        painter.setPen(Qt::NoPen);
        painter.setBrush(palette().color(QPalette::ButtonText));
        painter.drawPolygon(arrow);
        painter.setBrush(Qt::NoBrush);
    }

    painter.setPen(palette().color(QPalette::Text));
    for (int column = 0; column < m_grid->colCount(); ++column) {
        const TXBrwColumn& spec = m_grid->m_columns[column];
        const int left = columnLeft(column);
        const QRect cell(left, top, spec.nWidth - 1, height - 1);
        // The clip is the cell cut to the part right of the selector, so long text stops at the
        // cell's edge.
        painter.setClipRect(QRect(selectorWidth, top, viewport()->width(), height) & cell);
        painter.setFont(spec.oDataFont ? spec.oDataFont->hFont() : font());
        painter.drawText(cell.adjusted(textPadding, 0, 0, 0),
                         Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                         fromWindows1252(m_grid->cellText(row, column)));
        // The current cell gets a 2-pixel highlight frame inset by one pixel; the pen goes back to
        // the text colour for the cells after it.
        if (row == m_grid->m_row && column == m_grid->m_column) {
            painter.setPen(QPen(palette().color(QPalette::Highlight), 2));
            painter.drawRect(cell.adjusted(1, 1, -1, -1));
            painter.setPen(palette().color(QPalette::Text));
        }
    }
    painter.setClipping(false);
}

void XBrowseView::paintLines(QPainter& painter, int height, int rowsBottom) {
    // With lines off nothing is drawn here, the selector's edge included.
    if (!m_grid->m_lines)
        return;
    painter.setPen(QPen(lineColour, 1));
    const int right = columnsRight() - 1;
    painter.drawLine(0, height - 1, right, height - 1);
    // Horizontal lines lie on the last pixel of each painted row. Vertical lines run the
    // viewport's full height at each column's right edge and are skipped where scrolled under the
    // selector.
    for (int bottom = 2 * height - 1; bottom < rowsBottom; bottom += height)
        painter.drawLine(0, bottom, right, bottom);

    const int bottom = viewport()->height() - 1;
    painter.drawLine(selectorWidth - 1, 0, selectorWidth - 1, bottom);
    for (int column = 1; column <= m_grid->colCount(); ++column) {
        const int x = columnLeft(column) - 1;
        if (x >= selectorWidth)
            painter.drawLine(x, 0, x, bottom);
    }
}

TXBrowse::TXBrowse(TWindow* parent, const XBrowseOptions& options)
    : TControl(parent, new XBrowseView(this, parent->hWnd())), m_data(options.data),
      m_lines(options.lines), m_kinetic(classKinetic()) {
    // Columns without a given header get an empty one, and those without a given width get 100
    // pixels; extra headers or widths are ignored.
    const int count = columnsFromData(*m_data);
    m_columns.resize(count);
    for (int index = 0; index < count; ++index) {
        TXBrwColumn& column = m_columns[index];
        if (index < static_cast<int>(options.headers.size()))
            column.cHeader = options.headers[index];
        column.nWidth = index < static_cast<int>(options.widths.size()) ? options.widths[index]
                                                                        : defaultColumnWidth;
    }

    auto* view = static_cast<XBrowseView*>(hWnd());
    // The grid takes the parent's font as its own and holds a share of it.
    m_font = parent->oFont();
    shareFont(m_font);
    if (!options.border)
        view->setFrameShape(QFrame::NoFrame);
    view->setGeometry(pixelRect(options.left, options.top, options.width, options.height));
    view->hide(); // until CreateFromCode
    // Sets the scroll ranges for the initial data while the view is still hidden.
    view->refresh();
}

TXBrowse::~TXBrowse() {
    delete hWnd();
}

TXBrwColumn* TXBrowse::oCol(int n) {
    // Columns are counted from 1 here; 0 or a number past the last gives null.
    if (n < 1 || n > colCount())
        return nullptr;
    return &m_columns[n - 1];
}

const std::string& TXBrowse::cellText(int row, int column) const {
    // Rows out of range and cells past the end of a short row read as the same static empty text,
    // so the returned reference stays valid.
    static const std::string empty;
    if (row < 0 || row >= rowCount())
        return empty;
    const rt::Row& cells = (*m_data)[row];
    return column < static_cast<int>(cells.size()) ? cells[column] : empty;
}

void TXBrowse::setL2007(bool on) {
    m_l2007 = on;
    // Redraws only while the view still exists.
    if (auto* view = static_cast<XBrowseView*>(hWnd()))
        view->refresh();
}

std::shared_ptr<TXBrowse> TXBrowse::CreateFromCode() {
    // shared_from_this needs the grid to be owned by a shared_ptr already, as XBROWSENEW makes it;
    // only here is the grid joined to its window.
    auto self = join(std::static_pointer_cast<TXBrowse>(shared_from_this()));
    if (auto* view = static_cast<XBrowseView*>(hWnd())) {
        view->refresh();
        view->show();
    }
    return self;
}

std::shared_ptr<TXBrowse> XBROWSENEW(const XBrowseOptions& options) {
    // Without a named parent the kit's default window is used, and it must be set, as the
    // constructor reads its widget.
    TWindow* parent = options.parent ? options.parent : defaultParent();
    return std::shared_ptr<TXBrowse>(new TXBrowse(parent, options));
}

} // namespace kit
