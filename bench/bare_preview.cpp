// The yardstick for a "Run": the same work with nothing else. A dialog with a web view and a "Run"
// button; a click loads index.html (beside the executable) into the view, lays the page out as
// PDF (A4, 10 mm margins, as the program's default printer has it) once it has loaded, and shows
// the PDF's first page in a modal dialog titled "Print Preview", of the program's preview's size.
// Esc closes it; Esc again ends the program.
//
// Plain Qt as its documentation sets it up: the application's OpenGL contexts shared (asked for
// before the application exists), the engine started by a first empty page while the dialog
// opens.

#include <QApplication>
#include <QBuffer>
#include <QDialog>
#include <QPainter>
#include <QPdfDocument>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

// The first page of a PDF at its real size on the screen.
class FirstPage : public QWidget {
public:
    explicit FirstPage(QPdfDocument& document, QWidget* parent)
        : QWidget(parent), m_document(document) {}

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.fillRect(rect(), palette().dark());
        if (m_document.pageCount() < 1)
            return;
        const QSize size = (m_document.pagePointSize(0) * logicalDpiX() / 72.0).toSize();
        painter.drawImage(QPoint(12, 12), m_document.render(0, size));
    }

private:
    QPdfDocument& m_document;
};

void preview(QWidget* parent, const QByteArray& pdf) {
    QDialog dialog(parent);
    dialog.setWindowTitle(QStringLiteral("Print Preview - bare"));
    QBuffer buffer;
    buffer.setData(pdf);
    buffer.open(QIODevice::ReadOnly);
    QPdfDocument document;
    document.load(&buffer);
    auto* layout = new QVBoxLayout(&dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new FirstPage(document, &dialog));
    const QRect room = QGuiApplication::primaryScreen()->availableGeometry();
    dialog.resize(std::min(room.width(), dialog.logicalDpiX() * 10), room.height() * 9 / 10);
    dialog.exec();
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication application(argc, argv);
    const QUrl page = QUrl::fromLocalFile(QCoreApplication::applicationDirPath() + "/index.html");

    QDialog dialog;
    dialog.setWindowTitle(QStringLiteral("bare preview"));
    dialog.setFixedSize(QGuiApplication::primaryScreen()->size() * 0.9);
    auto* view = new QWebEngineView(&dialog);
    view->setFixedSize(200, 200);
    view->setHtml(QString());
    auto* run = new QPushButton(QStringLiteral("Run"), &dialog);
    run->setGeometry(25, dialog.height() - 70, 80, 52);

    QObject::connect(run, &QPushButton::clicked, view, [view, page] { view->load(page); });
    const QPageLayout paper(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                            QMarginsF(10, 10, 10, 10), QPageLayout::Millimeter);
    QObject::connect(view, &QWebEngineView::loadFinished, view, [view, page, paper](bool ok) {
        if (!ok || view->url() != page)
            return;
        view->page()->printToPdf(
            [view](const QByteArray& pdf) {
                QMetaObject::invokeMethod(
                    view, [view, pdf] { preview(view, pdf); }, Qt::QueuedConnection);
            },
            paper);
    });
    return dialog.exec();
}
