#pragma once
// PageView: the pages of a PDF one below the other on a grey desk, drawn at a zoom factor
// (1.0: the paper's real size on the screen). Only the pages in sight are drawn and kept.

#include <QAbstractScrollArea>
#include <QImage>
#include <QRect>
#include <map>
#include <vector>

class QPdfDocument;

namespace browser {

class PageView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit PageView(QWidget* parent = nullptr);

    // Shows the document's pages (not owned; call again after the document changed).
    void setDocument(QPdfDocument* document);
    [[nodiscard]] QPdfDocument* document() const { return m_document; }

    [[nodiscard]] int pageCount() const { return static_cast<int>(m_pages.size()); }
    // The page at the top of the view, counted from 0.
    [[nodiscard]] int currentPage() const;
    void goToPage(int page);

    [[nodiscard]] double zoom() const { return m_zoom; }
    void setZoom(double zoom);
    // The zoom at which a page's width fills the view.
    [[nodiscard]] double fitWidthZoom() const;

signals:
    void currentPageChanged(int page);
    void zoomChanged(double zoom);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    void relayout();
    [[nodiscard]] QSize pixelSize(int page) const;
    [[nodiscard]] const QImage& pageImage(int page, QSize size);

    QPdfDocument* m_document = nullptr;
    double m_zoom = 1.0;
    std::vector<QRect> m_pages; // in content coordinates
    QSize m_contentSize;
    std::map<int, QImage> m_drawn;
    int m_reportedPage = -1;
};

} // namespace browser
