/*
 * Lays a PDF's pages out in one centred column, in content coordinates, and scrolls over them.
 * relayout rebuilds the page rectangles, the scroll ranges and an empty image cache. It runs
 * whenever the document, the zoom or the viewport size changes, and currentPage, goToPage and
 * painting all read its rectangles. Painting renders only pages that meet the exposed area, caches
 * them per page, and drops the rest after a full repaint. Scrolling only repaints and reports a
 * change of the top page.
 */
#include "browser/page_view.h"

#include <QPaintEvent>
#include <QPainter>
#include <QPdfDocument>
#include <QScrollBar>
#include <algorithm>

namespace browser {
namespace {
// Pixels between pages and around the column.
constexpr int kGap = 12;
constexpr double kPointsPerInch = 72.0;
} // namespace

PageView::PageView(QWidget* parent) : QAbstractScrollArea(parent) {
    viewport()->setBackgroundRole(QPalette::Dark);
    viewport()->setAutoFillBackground(true);
    verticalScrollBar()->setSingleStep(20);
    horizontalScrollBar()->setSingleStep(20);
}

void PageView::setDocument(QPdfDocument* document) {
    m_document = document;
    relayout();
}

QSize PageView::pixelSize(int page) const {
    const QSizeF points = m_document->pagePointSize(page);
    // Points to pixels: at zoom 1.0 and 96 dpi, an A4 width of 595 pt gives 595 × 96 / 72 ≈ 793
    // px.
    const double scale = m_zoom * logicalDpiX() / kPointsPerInch;
    return (points * scale).toSize();
}

void PageView::relayout() {
    // Cached images have the old sizes, so they go with the old layout.
    m_drawn.clear();
    m_pages.clear();
    const int count = m_document ? m_document->pageCount() : 0;
    int width = 0;
    for (int page = 0; page < count; ++page)
        width = std::max(width, pixelSize(page).width());
    int top = kGap;
    for (int page = 0; page < count; ++page) {
        const QSize size = pixelSize(page);
        // Narrower pages are centred on the widest: widest 800, page 600 gives x = 12 + 100 = 112.
        m_pages.emplace_back(QPoint(kGap + (width - size.width()) / 2, top), size);
        top += size.height() + kGap;
    }
    // top already includes the gap after the last page.
    m_contentSize = QSize(width + 2 * kGap, top);
    const QSize view = viewport()->size();
    // With max(0, …), content smaller than the viewport leaves a range of 0 and no scrolling.
    horizontalScrollBar()->setRange(0, std::max(0, m_contentSize.width() - view.width()));
    horizontalScrollBar()->setPageStep(view.width());
    verticalScrollBar()->setRange(0, std::max(0, m_contentSize.height() - view.height()));
    verticalScrollBar()->setPageStep(view.height());
    viewport()->update();
}

int PageView::currentPage() const {
    const int top = verticalScrollBar()->value();
    // The first page whose bottom reaches the scroll position; when the position lies in the gap
    // below a page, the page under it counts. An empty document gives 0.
    for (int page = 0; page < pageCount(); ++page) {
        if (m_pages[static_cast<std::size_t>(page)].bottom() >= top)
            return page;
    }
    return std::max(0, pageCount() - 1);
}

void PageView::goToPage(int page) {
    if (page < 0 || page >= pageCount())
        return;
    // Minus kGap, so the gap above the page stays in sight; page 0 scrolls to 0.
    verticalScrollBar()->setValue(m_pages[static_cast<std::size_t>(page)].top() - kGap);
}

void PageView::setZoom(double zoom) {
    // An equal zoom after clamping changes nothing and emits nothing.
    zoom = std::clamp(zoom, 0.1, 8.0);
    if (zoom == m_zoom)
        return;
    // Taken before relayout moves every rectangle, so the same page comes back to the top.
    const int page = currentPage();
    m_zoom = zoom;
    relayout();
    goToPage(page);
    emit zoomChanged(m_zoom);
}

double PageView::fitWidthZoom() const {
    if (!m_document || m_document->pageCount() == 0)
        return m_zoom;
    const double pageWidth = m_document->pagePointSize(0).width() * logicalDpiX() / kPointsPerInch;
    const int room = viewport()->width() - 2 * kGap;
    // For example, viewport 817 px gives room 793, and a 793 px page gives 1.0. An empty document
    // or a viewport narrower than the gaps keeps the current zoom.
    return pageWidth > 0 && room > 0 ? room / pageWidth : m_zoom;
}

const QImage& PageView::pageImage(int page, QSize size) {
    // operator[] inserts a null image for an unseen page, so each page renders once per layout. It
    // renders at device pixels (twice the size at ratio 2) and stays at logical size when drawn.
    QImage& image = m_drawn[page];
    if (image.isNull()) {
        const qreal ratio = devicePixelRatioF();
        image = m_document->render(page, size * ratio);
        image.setDevicePixelRatio(ratio);
    }
    return image;
}

void PageView::paintEvent(QPaintEvent* event) {
    QPainter painter(viewport());
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    // The exposed rectangle in content coordinates, to compare with m_pages.
    const QRect sight = event->rect().translated(offset);
    std::vector<int> inSight;
    for (int page = 0; page < pageCount(); ++page) {
        const QRect& area = m_pages[static_cast<std::size_t>(page)];
        if (!area.intersects(sight))
            continue;
        inSight.push_back(page);
        const QRect onScreen = area.translated(-offset);
        painter.fillRect(onScreen, Qt::white);
        painter.drawImage(onScreen.topLeft(), pageImage(page, area.size()));
        painter.setPen(palette().color(QPalette::Shadow));
        // Shrunk by one pixel so the outline lies inside the page's rectangle.
        painter.drawRect(onScreen.adjusted(0, 0, -1, -1));
    }
    // A full repaint shows every page in sight: the others let go of their images.
    if (event->rect() == viewport()->rect()) {
        std::erase_if(m_drawn, [&](const auto& drawn) {
            return std::find(inSight.begin(), inSight.end(), drawn.first) == inSight.end();
        });
    }
}

void PageView::resizeEvent(QResizeEvent* event) {
    // The base class runs first so that relayout reads the new viewport size.
    QAbstractScrollArea::resizeEvent(event);
    relayout();
}

// The deltas go unused: painting reads the scroll bars itself. m_reportedPage starts at -1, so the
// first scroll always reports.
void PageView::scrollContentsBy(int, int) {
    viewport()->update();
    const int page = currentPage();
    if (page != m_reportedPage) {
        m_reportedPage = page;
        emit currentPageChanged(page);
    }
}

} // namespace browser
