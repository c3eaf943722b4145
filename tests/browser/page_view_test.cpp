/*
 * Tests the PDF page view on a three-page A4 document built in memory: moving between pages,
 * clamping the zoom, fitting the width and painting what is in sight. The fixture keeps the bytes,
 * the buffer reading them and the loaded document alive for as long as the view shows them.
 */
#include "browser/page_view.h"

#include <QBuffer>
#include <QPainter>
#include <QPdfDocument>
#include <QPdfWriter>
#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

// Three A4 pages, each with a black band across its top.
QByteArray threePages() {
    QByteArray pdf;
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    QPdfWriter writer(&buffer);
    writer.setPageSize(QPageSize(QPageSize::A4));
    QPainter painter(&writer);
    for (int page = 0; page < 3; ++page) {
        // The writer already starts on a page, so a new one is added only before the second and
        // third.
        if (page > 0)
            writer.newPage();
        painter.fillRect(QRect(0, 0, writer.width(), writer.height() / 10), Qt::black);
    }
    // Ending the painter here finishes the PDF in the buffer; left to the destructor, it would run
    // only after pdf had been returned.
    painter.end();
    return pdf;
}

class PageViewTest : public testing::Test {
protected:
    PageViewTest() : m_buffer(&m_pdf) {
        m_pdf = threePages();
        m_buffer.open(QIODevice::ReadOnly);
        m_document.load(&m_buffer);
        m_view.resize(600, 500);
        m_view.setDocument(&m_document);
        m_view.show();
    }

    // Declared in this order because each member reads from the one before it; they are destroyed
    // in reverse, so the view goes first.
    QByteArray m_pdf;
    QBuffer m_buffer;
    QPdfDocument m_document;
    browser::PageView m_view;
};

TEST_F(PageViewTest, MovesBetweenPagesAndStaysWithinThem) {
    ASSERT_EQ(m_view.pageCount(), 3);
    QSignalSpy moved(&m_view, &browser::PageView::currentPageChanged);
    EXPECT_EQ(m_view.currentPage(), 0);
    m_view.goToPage(2);
    EXPECT_EQ(m_view.currentPage(), 2);
    m_view.goToPage(1);
    EXPECT_EQ(m_view.currentPage(), 1);
    EXPECT_EQ(moved.count(), 2);
    // Pages that do not exist leave the view where it is.
    m_view.goToPage(3);
    m_view.goToPage(-1);
    EXPECT_EQ(m_view.currentPage(), 1);
}

TEST_F(PageViewTest, ZoomKeepsThePageInSightWithinItsLimits) {
    m_view.goToPage(1);
    QSignalSpy zoomed(&m_view, &browser::PageView::zoomChanged);
    m_view.setZoom(2);
    EXPECT_EQ(m_view.zoom(), 2);
    EXPECT_EQ(m_view.currentPage(), 1);
    m_view.setZoom(100);
    // 100 is held at 8 and 0 at 0.1, and each of the three calls emits zoomChanged.
    EXPECT_EQ(m_view.zoom(), 8);
    m_view.setZoom(0);
    EXPECT_EQ(m_view.zoom(), 0.1);
    EXPECT_EQ(zoomed.count(), 3);

    m_view.setZoom(m_view.fitWidthZoom());
    const double pageWidth = m_document.pagePointSize(0).width() * m_view.logicalDpiX() / 72.0;
    EXPECT_NEAR(pageWidth * m_view.zoom(), m_view.viewport()->width() - 24, 1.0);
}

TEST_F(PageViewTest, DrawsThePagesInSight) {
    const QImage shot = m_view.viewport()->grab().toImage();
    // The first page's band (inside the writer's margins) is black near the top; below the band
    // the page is white.
    EXPECT_EQ(qGray(shot.pixel(shot.width() / 2, 60)), 0);
    EXPECT_EQ(qGray(shot.pixel(shot.width() / 2, shot.height() / 2)), 255);
}

} // namespace
