#pragma once
// PrintPreview: the modal preview of a page as it will print. It shows the pages of the page's
// PDF, moves between them, zooms, lets the person change the paper (Page Setup, which lays the
// page out anew) and prints to a printer chosen in the print dialog: the PDF itself goes to that
// printer's queue, so the pages stay vector pages.

#include "rt/result.h"

#include <QBuffer>
#include <QByteArray>
#include <QDialog>
#include <QPageLayout>
#include <QPdfDocument>
#include <functional>

class QLabel;
class QSpinBox;

namespace browser {

class PageView;

class PrintPreview : public QDialog {
    Q_OBJECT
public:
    // Lays the page out on given paper as PDF, or says why not (system text). Page Setup shows
    // that reason and keeps the pages as they were.
    using Layout = std::function<rt::Result<QByteArray>(const QPageLayout&)>;

    PrintPreview(QWidget* parent, const QString& title, QByteArray pdf, QPageLayout pageLayout,
                 Layout layout);

    [[nodiscard]] PageView* pageView() const { return m_view; }

private:
    void showPdf(QByteArray pdf);
    void pageSetup();
    void print();
    void updatePageNumber(int page);
    void updateZoom(double zoom);

    QString m_title;
    QByteArray m_pdf;
    QPageLayout m_pageLayout;
    Layout m_layout;
    QBuffer m_buffer;
    QPdfDocument m_document;
    PageView* m_view;
    QSpinBox* m_pageNumber;
    QLabel* m_pageCount;
    QLabel* m_zoom;
};

} // namespace browser
