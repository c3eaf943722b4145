/*
 * Shows a page's PDF in a modal dialog and prints it. The dialog keeps the bytes in m_pdf, a
 * QBuffer over them, and a QPdfDocument read from that buffer, which the PageView draws. showPdf
 * replaces these in that order. Page Setup asks the Layout function for new bytes and takes the
 * new paper only when that succeeds. Print either writes the same bytes to the chosen file or
 * hands them to the spooler. The spin box, the labels and the view stay in step through signals.
 */
#include "browser/print_preview.h"

#include "browser/page_view.h"
#include "browser/spooler.h"
#include "kit/codepage.h"
#include "kit/wait.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QScreen>
#include <QSpinBox>
#include <QToolBar>
#include <QVBoxLayout>

namespace browser {
namespace {
// Each step multiplies or divides the zoom: 1.0 → 1.25 → 1.5625.
constexpr double kZoomStep = 1.25;
constexpr std::chrono::seconds kOpenLimit(10);
} // namespace

PrintPreview::PrintPreview(QWidget* parent, const QString& title, QByteArray pdf,
                           QPageLayout pageLayout, Layout layout)
    : QDialog(parent), m_title(title), m_pageLayout(std::move(pageLayout)),
      m_layout(std::move(layout)), m_view(new PageView(this)), m_pageNumber(new QSpinBox(this)),
      m_pageCount(new QLabel(this)), m_zoom(new QLabel(this)) {
    setWindowTitle(tr("Print Preview - %1").arg(title));
    setModal(true);

    auto* tools = new QToolBar(this);
    tools->addAction(tr("&Print..."), this, &PrintPreview::print);
    tools->addAction(tr("Page &Setup..."), this, &PrintPreview::pageSetup);
    tools->addSeparator();
    QAction* previous = tools->addAction(tr("Previous Page"), this,
                                         [this] { m_view->goToPage(m_view->currentPage() - 1); });
    previous->setShortcut(Qt::CTRL | Qt::Key_PageUp);
    tools->addWidget(m_pageNumber);
    tools->addWidget(m_pageCount);
    QAction* next = tools->addAction(tr("Next Page"), this,
                                     [this] { m_view->goToPage(m_view->currentPage() + 1); });
    next->setShortcut(Qt::CTRL | Qt::Key_PageDown);
    tools->addSeparator();
    QAction* zoomOut = tools->addAction(tr("Zoom Out"), this,
                                        [this] { m_view->setZoom(m_view->zoom() / kZoomStep); });
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    tools->addWidget(m_zoom);
    QAction* zoomIn = tools->addAction(tr("Zoom In"), this,
                                       [this] { m_view->setZoom(m_view->zoom() * kZoomStep); });
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    tools->addAction(tr("Fit Width"), this, [this] { m_view->setZoom(m_view->fitWidthZoom()); });
    tools->addSeparator();
    tools->addAction(tr("&Close"), this, &QDialog::reject);

    auto* layoutBox = new QVBoxLayout(this);
    layoutBox->setContentsMargins(0, 0, 0, 0);
    layoutBox->setSpacing(0);
    layoutBox->addWidget(tools);
    layoutBox->addWidget(m_view);

    connect(m_pageNumber, &QSpinBox::valueChanged, this,
            [this](int number) { m_view->goToPage(number - 1); });
    connect(m_view, &PageView::currentPageChanged, this, &PrintPreview::updatePageNumber);
    connect(m_view, &PageView::zoomChanged, this, &PrintPreview::updateZoom);
    // zoomChanged fires only on a change, so the label is filled once here.
    updateZoom(m_view->zoom());

    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        const QRect room = screen->availableGeometry();
        // At most ten inches wide at the view's logical dpi (960 px at 96 dpi), and nine tenths of
        // the available height.
        resize(std::min(room.width(), m_view->logicalDpiX() * 10), room.height() * 9 / 10);
    }
    showPdf(std::move(pdf));
}

void PrintPreview::showPdf(QByteArray pdf) {
    // The document reads through the buffer, and the buffer reads m_pdf, so both are closed before
    // m_pdf is replaced.
    m_document.close();
    m_buffer.close();
    m_pdf = std::move(pdf);
    m_buffer.setData(m_pdf);
    m_buffer.open(QIODevice::ReadOnly);
    kit::Wait opened(kOpenLimit);
    // Connected before load, so a status change during loading is not missed.
    const auto watch = connect(&m_document, &QPdfDocument::statusChanged, this,
                               [&opened](QPdfDocument::Status status) {
                                   if (status != QPdfDocument::Status::Loading)
                                       opened.end();
                               });
    m_document.load(&m_buffer);
    // A load that has already finished or failed skips the wait. Otherwise the wait ends on the
    // first status other than Loading, or after 10 s.
    if (m_document.status() == QPdfDocument::Status::Loading)
        opened.run();
    // The lambda holds the local wait by reference, so it is disconnected before the wait goes.
    disconnect(watch);
    m_view->setDocument(&m_document);
    // At least 1, so an empty document still gives the range 1..1.
    m_pageNumber->setRange(1, std::max(1, m_document.pageCount()));
    m_pageCount->setText(tr(" of %1 ").arg(m_document.pageCount()));
    updatePageNumber(m_view->currentPage());
}

void PrintPreview::pageSetup() {
    // A new printer each time, seeded with the current paper.
    QPrinter printer;
    printer.setPageLayout(m_pageLayout);
    QPageSetupDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // The new paper is laid out first. On failure, m_pageLayout and the pages shown stay as they
    // were.
    rt::Result<QByteArray> pdf = m_layout(printer.pageLayout());
    if (!pdf) {
        QMessageBox::warning(this, tr("Page Setup"),
                             tr("The page could not be laid out anew: %1")
                                 .arg(kit::fromSystemText(pdf.error().description)));
        return;
    }
    m_pageLayout = printer.pageLayout();
    showPdf(std::move(*pdf));
}

void PrintPreview::print() {
    QPrinter printer;
    printer.setPageLayout(m_pageLayout);
    printer.setDocName(m_title);
    QPrintDialog dialog(&printer, this);
    // The dialog's page range is bounded by the pages of the PDF shown.
    dialog.setMinMax(1, std::max(1, m_document.pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;

    QString failure;
    // Printing to a PDF file writes the previewed bytes unchanged. QSaveFile replaces the file
    // only when commit succeeds.
    if (printer.outputFormat() == QPrinter::PdfFormat && !printer.outputFileName().isEmpty()) {
        QSaveFile file(printer.outputFileName());
        if (!file.open(QIODevice::WriteOnly) || file.write(m_pdf) != m_pdf.size() || !file.commit())
            failure =
                tr("cannot write file %1: %2").arg(printer.outputFileName(), file.errorString());
    } else {
        PrintJob job;
        job.printer = printer.printerName();
        job.title = m_title;
        job.copies = printer.copyCount();
        // Only an explicit page range sets pageRanges, as "from-to", for example "2-5".
        if (printer.printRange() == QPrinter::PageRange)
            job.pageRanges = QStringLiteral("%1-%2").arg(printer.fromPage()).arg(printer.toPage());
        if (const rt::Result<void> spooled = spoolPdf(m_pdf, job); !spooled)
            failure = tr("cannot print on %1: %2")
                          .arg(job.printer, kit::fromSystemText(spooled.error().description));
    }
    if (!failure.isEmpty()) {
        QMessageBox::warning(this, tr("Print"), failure);
        return;
    }
    // Only success closes the preview; after a failure it stays open for another try.
    accept();
}

void PrintPreview::updatePageNumber(int page) {
    // Without the blocker, setValue would emit valueChanged and scroll the view back to the top of
    // that page.
    const QSignalBlocker quiet(m_pageNumber);
    m_pageNumber->setValue(page + 1);
}

void PrintPreview::updateZoom(double zoom) {
    // For example, zoom 1.25 reads " 125% ".
    m_zoom->setText(QStringLiteral(" %1% ").arg(qRound(zoom * 100)));
}

} // namespace browser
