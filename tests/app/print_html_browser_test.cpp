#include "../browser/page_fixture.h"
#include "app/print_html.h"
#include "browser/page_view.h"
#include "browser/print_preview.h"

#include <QApplication>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QTimer>

namespace {

using PrintHtmlInBrowser = testing_pages::PageFixture;

TEST_F(PrintHtmlInBrowser, PreviewShowsTheLoadedPageAndReturnsWhenClosed) {
    const std::string page =
        writePage("index.html",
                  "<html><body><h1>Invoice 4711</h1><p>Beach house \x80 1.250</p></body></html>");
    QString firstPageText;
    int inkPixels = 0;
    QTimer probe;
    probe.callOnTimeout([&] {
        auto* preview = qobject_cast<browser::PrintPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        probe.stop();
        firstPageText = preview->pageView()->document()->getAllText(0).text();
        const QImage shot = preview->pageView()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                inkPixels += qGray(shot.pixel(x, y)) < 64;
        preview->reject();
    });
    probe.start(50);

    app::PRINTHTML(page, 1, true);

    EXPECT_TRUE(firstPageText.contains(QStringLiteral("Invoice 4711")))
        << firstPageText.toStdString();
    EXPECT_TRUE(firstPageText.contains(QStringLiteral("€"))) << firstPageText.toStdString();
    EXPECT_GT(inkPixels, 100) << "the first page is drawn, not blank";
    EXPECT_TRUE(m_host.aControls().empty());
}

} // namespace
