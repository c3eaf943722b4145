#include "app/print_html.h"
#include "browser/page_view.h"
#include "browser/print_preview.h"
#include "kit/wait.h"
#include "rt/error.h"
#include "tests/error_answers.h"
#include "tests/page_fixture.h"
#include "tests/scoped_environment_variable.h"

#include <QAction>
#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QPdfDocument>
#include <QPdfSelection>
#include <QPrintDialog>
#include <QProcess>
#include <QRandomGenerator>
#include <QTimer>
#include <QToolBar>
#include <QWebEnginePage>
#include <QWebEngineView>
#include <csignal>

namespace {

using PrintHtmlInBrowser = testing_pages::PageFixture;

// A word no other job holds, for finding this test's jobs among the PDF queue's files. Digits
// only: letters such as "ff" may come back from the PDF as one ligature.
QString uniqueWord() {
    return "Invoice" + QString::number(QRandomGenerator::global()->generate64());
}

// Every print of these tests goes to the PDF queue made for them (scripts/cups.sh adds it),
// whatever the machine's default printer is: LPDEST names this process's default destination for
// `lp` and for Qt's printers alike, ahead of PRINTER, the user's choice and the system's default.
class PrintOnTheTestQueue : public testing::Environment {
public:
    void SetUp() override { qputenv("LPDEST", PRINT_QUEUE); }
};

[[maybe_unused]] testing::Environment* const kPrintOnTheTestQueue =
    testing::AddGlobalTestEnvironment(new PrintOnTheTestQueue);

// The files that the PDF queue (cups-pdf, into ~/PDF) wrote since the given time and whose text
// holds the word, each deleted once read; waits up to a minute for the expected number. A file
// that cups-pdf is still writing has no permissions yet and waits for a later look.
int takePdfJobsHolding(const QString& word, const QDateTime& since, int expected) {
    const QDir folder(QDir::home().filePath("PDF"));
    int found = 0;
    for (int attempt = 0; attempt < 120 && found < expected; ++attempt) {
        kit::WAITSECONDS(0.5);
        for (const QFileInfo& file : folder.entryInfoList({"*.pdf"}, QDir::Files)) {
            if (file.lastModified() < since || !file.permissions().testFlag(QFileDevice::ReadOwner))
                continue;
            QProcess text;
            text.start("pdftotext", {file.filePath(), "-"});
            text.waitForFinished(10000);
            if (QString::fromUtf8(text.readAllStandardOutput()).contains(word)) {
                ++found;
                QFile::remove(file.filePath());
            }
        }
    }
    return found;
}

TEST_F(PrintHtmlInBrowser, PreviewShowsTheLoadedPageAndReturnsWhenClosed) {
    const std::string page =
        writePage("index.html",
                  "<html><body><h1>Invoice 4711</h1><p>Beach house \x80 1.250</p></body></html>");
    QString firstPageText;
    int inkPixels = 0;
    whenPreviewShows([&](browser::PrintPreview& preview) {
        firstPageText = preview.pageView()->document()->getAllText(0).text();
        const QImage shot = preview.pageView()->grab().toImage();
        for (int y = 0; y < shot.height(); ++y)
            for (int x = 0; x < shot.width(); ++x)
                inkPixels += qGray(shot.pixel(x, y)) < 64;
        preview.reject();
    });

    app::PRINTHTML(page, 1, true);

    EXPECT_TRUE(firstPageText.contains(QStringLiteral("Invoice 4711")))
        << firstPageText.toStdString();
    EXPECT_TRUE(firstPageText.contains(QStringLiteral("€"))) << firstPageText.toStdString();
    EXPECT_GT(inkPixels, 100) << "the first page is drawn, not blank";
    EXPECT_TRUE(m_host.aControls().empty());
}

TEST_F(PrintHtmlInBrowser, EachCopyReachesTheDefaultPrinterAsAPdfWithThePagesText) {
    const QString word = uniqueWord();
    const std::string page =
        writePage("index.html", "<html><body><h1>" + word.toStdString() + "</h1></body></html>");
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    app::PRINTHTML(page, 3);
    EXPECT_EQ(takePdfJobsHolding(word, start, 3), 3) << "text stays text in each job's PDF";
}

TEST_F(PrintHtmlInBrowser, APrintThatCannotBeSpooledRaisesTheErrorWithTheReason) {
    const std::string page = writePage("index.html", "<p>nowhere</p>");
    const struct {
        const char* what;
        const char* variable;
        const char* value;
        std::string end; // of "cannot print <the page's path>: <why>"
    } cases[] = {
        // the spooler's own words (after the path it was started by) and lp's exit status
        {"no default printer", "PRINTER", "NoSuchPrinterHere",
         "lp: Error - PRINTER environment variable names default destination that does not "
         "exist. (exit status 1)"},
        // no spooler to start
        {"no lp", "PATH", "/nonexistent", ": cannot start lp: execvp: No such file or directory"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        // Only for this case: the tests that follow print on the tests' queue.
        const ScopedEnvironmentVariable destination("LPDEST", nullptr);
        const ScopedEnvironmentVariable changed(test.variable, test.value);
        testing_errors::ErrorAnswers answers({rt::Action::Default});
        app::PRINTHTML(page, 1);
        const std::vector<rt::Error>& errors = answers.errors;

        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0].genCode, 1001);
        EXPECT_EQ(errors[0].subCode, 0x0009);
        EXPECT_EQ(errors[0].operation, "EXECWB");
        const std::string& said = errors[0].description;
        EXPECT_TRUE(said.starts_with("cannot print " + page + ": ")) << said;
        EXPECT_TRUE(said.ends_with(test.end)) << said;
        EXPECT_TRUE(m_host.aControls().empty());
    }
}

TEST_F(PrintHtmlInBrowser, APageProcessThatEndsIsReportedAndRetryLoadsThePageAgain) {
    // A script holds the page in its loading for a second and a half.
    const std::string page = writePage(
        "index.html", "<html><head><title>Invoice 4711</title></head><body><script>for (const "
                      "end = Date.now() + 1500; Date.now() < end;);</script><p>Beach house</p>"
                      "</body></html>");
    const struct {
        std::vector<rt::Action> answers;
        int previews;
    } cases[] = {
        {{rt::Action::Default}, 0},
        {{rt::Action::Retry}, 1},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.previews);
        // The page's process is killed once, while the script runs; a preview is counted and
        // closed.
        bool killed = false;
        int previews = 0;
        QTimer probe;
        probe.callOnTimeout([&] {
            if (auto* preview =
                    qobject_cast<browser::PrintPreview*>(QApplication::activeModalWidget())) {
                ++previews;
                preview->reject();
            }
            const std::shared_ptr<kit::TActiveX> control = app::lastPrintControl();
            const auto* view = control && control->hWnd()
                                   ? control->hWnd()->findChild<QWebEngineView*>()
                                   : nullptr;
            if (killed || !view || view->page()->title() != "Invoice 4711")
                return;
            killed = true;
            const auto process = static_cast<pid_t>(view->page()->renderProcessPid());
            ASSERT_GT(process, 0); // 0 would be this process's group
            QTimer::singleShot(300, [process] { ::kill(process, SIGKILL); });
        });
        probe.start(20);
        testing_errors::ErrorAnswers answers(test.answers);
        QElapsedTimer clock;
        clock.start();
        app::PRINTHTML(page, 1, true);

        ASSERT_TRUE(killed);
        ASSERT_EQ(answers.errors.size(), 1u);
        EXPECT_EQ(answers.errors[0].operation, "EXECWB");
        EXPECT_EQ(answers.errors[0].description,
                  "cannot lay out Invoice 4711 for printing: its page process was killed (exit "
                  "code 9)");
        EXPECT_EQ(previews, test.previews);
        EXPECT_LT(clock.elapsed(), 10000) << "no wait ran to its limit";
        EXPECT_TRUE(m_host.aControls().empty());
    }
}

TEST_F(PrintHtmlInBrowser, ThePreviewPrintsOnThePrinterChosenInItsDialog) {
    const QString word = uniqueWord();
    const std::string page =
        writePage("index.html", "<html><body><h1>" + word.toStdString() + "</h1></body></html>");
    const QDateTime start = QDateTime::currentDateTime().addSecs(-1);
    bool printDialogSeen = false;
    bool printAsked = false;
    QTimer probe;
    probe.callOnTimeout([&] {
        QWidget* modal = QApplication::activeModalWidget();
        if (auto* dialog = qobject_cast<QPrintDialog*>(modal)) {
            printDialogSeen = true;
            dialog->accept(); // the default printer, as the dialog offers it
        } else if (auto* preview = qobject_cast<browser::PrintPreview*>(modal);
                   preview && !printAsked) {
            printAsked = true;
            for (QAction* action : preview->findChild<QToolBar*>()->actions()) {
                if (action->text() == "&Print...") {
                    QTimer::singleShot(0, action, &QAction::trigger);
                    break;
                }
            }
        }
    });
    probe.start(100);
    app::PRINTHTML(page, 1, true);
    probe.stop();
    EXPECT_TRUE(printDialogSeen);
    EXPECT_EQ(takePdfJobsHolding(word, start, 1), 1);
}

} // namespace
