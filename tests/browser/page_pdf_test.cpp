#include "browser/page_pdf.h"
#include "kit/wait.h"
#include "tests/page_fixture.h"

#include <QElapsedTimer>
#include <QSignalSpy>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <csignal>

namespace {

class PageToPdf : public testing_pages::PageFixture {
protected:
    PageToPdf() : m_page(QWebEngineProfile::defaultProfile()) {}

    void show(const QString& html) {
        QSignalSpy loaded(&m_page, &QWebEnginePage::loadFinished);
        m_page.setHtml(html);
        ASSERT_TRUE(loaded.wait(30000));
        ASSERT_NE(m_page.renderProcessPid(), 0);
    }

    // A page of a few thousand table rows, which takes the engine a second or two to lay out.
    void showLongPage() {
        QString html = QStringLiteral("<table>");
        for (int row = 0; row < 2500; ++row)
            html += QStringLiteral("<tr><td>Line %1</td><td>Beach house</td><td>1.250,00</td></tr>")
                        .arg(row);
        show(html + QStringLiteral("</table>"));
    }

    void killProcess() {
        const auto process = static_cast<pid_t>(m_page.renderProcessPid());
        ASSERT_GT(process, 0); // 0 would be this process's group
        ASSERT_EQ(::kill(process, SIGKILL), 0);
    }

    QWebEnginePage m_page;
};

TEST_F(PageToPdf, TheWaitEndsWhenThePagesProcessHasEnded) {
    QElapsedTimer clock;

    // ... while the engine lays the page out, which it would never finish: the engine reports it
    // and the wait ends, at once rather than after its minute. Not in the layout's first moments,
    // when the engine itself cannot take a page process's end.
    showLongPage();
    QTimer::singleShot(700, [this] { killProcess(); });
    clock.start();
    rt::Result<QByteArray> pdf = browser::pageToPdf(m_page, browser::defaultPageLayout());
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.error().description, "its page process was killed (exit code 9)");
    EXPECT_LT(clock.elapsed(), 5000);

    // ... before the layout starts: the engine would take the request and never answer it.
    show(QStringLiteral("<p>Invoice 4711</p>"));
    QSignalSpy ended(&m_page, &QWebEnginePage::renderProcessTerminated);
    killProcess();
    ASSERT_TRUE(ended.wait(10000));
    clock.start();
    pdf = browser::pageToPdf(m_page, browser::defaultPageLayout());
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.error().description, "its page process has ended");
    EXPECT_LT(clock.elapsed(), 1000);
}

TEST_F(PageToPdf, ALayoutThatTakesLongerThanTheLimitIsGivenUp) {
    showLongPage();
    QElapsedTimer clock;
    clock.start();
    const rt::Result<QByteArray> pdf =
        browser::pageToPdf(m_page, browser::defaultPageLayout(), std::chrono::milliseconds(300));
    const qint64 elapsed = clock.elapsed();
    ASSERT_FALSE(pdf);
    EXPECT_EQ(pdf.error().genCode, rt::GenCode::Timeout);
    EXPECT_EQ(pdf.error().description, "the browser engine gave no answer within 0.3 seconds");
    EXPECT_GE(elapsed, 300);
    EXPECT_LT(elapsed, 1500);

    // The page goes only once the engine is done with it (and its late answer has come): a
    // script runs after the layout.
    kit::Wait idle(std::chrono::seconds(30));
    m_page.runJavaScript(QStringLiteral("1"), [&idle](const QVariant&) { idle.end(); });
    EXPECT_TRUE(idle.run());
    kit::WAITSECONDS(0.2);
}

} // namespace
