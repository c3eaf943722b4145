#include "browser/page_view.h"
#include "browser/shell_explorer.h"
#include "kit/wait.h"
#include "tests/gui_helpers.h"
#include "tests/page_fixture.h"

#include <QAction>
#include <QElapsedTimer>
#include <QImage>
#include <QMessageBox>
#include <QPdfDocument>
#include <QSignalSpy>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>
#include <csignal>
#include <sys/stat.h>

namespace {

// The component in a site of the host window, as the ActiveX host makes it.
class ShellExplorer : public testing_pages::PageFixture {
protected:
    ShellExplorer() : m_site(new QWidget(m_host.hWnd())) {
        new QVBoxLayout(m_site);
        m_site->setGeometry(0, 0, 200, 200);
        m_site->show();
        m_browser = std::make_shared<browser::ShellExplorer>(m_site);
    }

    kit::CallResult call(const char* member, const kit::Arguments& args = {}) {
        const auto id = m_browser->memberId(QString::fromLatin1(member));
        EXPECT_TRUE(id) << member;
        const kit::InvokeKind kind =
            QString::fromLatin1(member).compare("Document", Qt::CaseInsensitive)
                ? kit::InvokeKind::Method
                : kit::InvokeKind::PropertyGet;
        return m_browser->invoke(*id, kind, args);
    }

    // The document's ready state, or "" when there is no document.
    QString readyState() {
        const kit::CallResult document = call("Document");
        const auto* object = std::get_if<std::shared_ptr<kit::Dispatch>>(&document.value);
        if (!object)
            return {};
        const auto id = (*object)->memberId(u"READYSTATE");
        return std::get<QString>((*object)->invoke(*id, kit::InvokeKind::PropertyGet, {}).value);
    }

    // The ready states seen, one entry per change, until "complete" or ten seconds.
    QStringList statesUntilComplete() {
        QStringList seen;
        kit::Wait limit(std::chrono::seconds(10));
        QTimer poll;
        poll.callOnTimeout([&] {
            const QString state = readyState();
            if (seen.isEmpty() || seen.back() != state)
                seen << state;
            if (state == "complete")
                limit.end();
        });
        poll.start(1);
        limit.run();
        return seen;
    }

    QString scriptResult(const QString& script) {
        QString result;
        kit::Wait answered(std::chrono::seconds(5));
        m_browser->view()->page()->runJavaScript(script, [&](const QVariant& value) {
            result = value.toString();
            answered.end();
        });
        answered.run();
        return result;
    }

    // Navigates and waits for "complete".
    void load(const QString& target) {
        ASSERT_EQ(call("Navigate2", {target}).code, kit::S_OK);
        ASSERT_EQ(statesUntilComplete().back(), "complete");
    }

    // An image of the given width, as a JPEG file of the folder.
    void writeImage(const std::string& name, int width) {
        QImage image(width, 3, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        EXPECT_TRUE(image.save(QString::fromStdString(writePage(name, {})), "JPG"));
    }

    QWebEnginePage* page() const { return m_browser->view()->page(); }

    // Kills the page's process and waits until the engine has reported it.
    void killProcess() {
        QSignalSpy ended(page(), &QWebEnginePage::renderProcessTerminated);
        const auto process = static_cast<pid_t>(page()->renderProcessPid());
        ASSERT_GT(process, 0); // 0 would be this process's group
        ASSERT_EQ(::kill(process, SIGKILL), 0);
        ASSERT_TRUE(ended.wait(10000));
    }

    QWidget* m_site;
    std::shared_ptr<browser::ShellExplorer> m_browser;
};

// A page's process may end at any moment; the engine then answers nothing more for that page.
TEST_F(ShellExplorer, AnEndedPageProcessIsSaidAtOnceAndTheNextPreviewLoadsThePageAgain) {
    const struct {
        const char* how;
        const char* title;
        QString said; // after "cannot lay out <the page> for printing: "
    } cases[] = {
        // killed, as for lack of memory; the page is named by its title
        {"kill", "Invoice 4711", "its page process was killed (exit code 9)"},
        // crashed; a page without a title is named by its path
        {"crash", nullptr, "its page process crashed (exit code 11)"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.how);
        const std::string title =
            test.title ? std::string("<title>") + test.title + "</title>" : "";
        const QString path =
            QString::fromStdString(writePage("index.html", title + "<p>Beach house</p>"));
        load(path);
        const qint64 firstProcess = page()->renderProcessPid();
        if (std::string_view(test.how) == "kill") {
            killProcess();
        } else {
            QSignalSpy ended(page(), &QWebEnginePage::renderProcessTerminated);
            page()->load(QUrl(QStringLiteral("chrome://crash")));
            ASSERT_TRUE(ended.wait(10000));
        }
        EXPECT_EQ(readyState(), "complete");

        QElapsedTimer clock;
        clock.start();
        const kit::CallResult failed = call("ExecWB", {7, 1});
        EXPECT_LT(clock.elapsed(), 2000);
        EXPECT_EQ(failed.code, kit::DISP_E_EXCEPTION);
        EXPECT_EQ(failed.exceptionText, "cannot lay out " + (test.title ? test.title : path) +
                                            " for printing: " + test.said);

        // The error handler's Retry calls again: a new process shows the page.
        QString text;
        whenPreviewShows([&](browser::PrintPreview& preview) {
            text = preview.pageView()->document()->getAllText(0).text();
            preview.reject();
        });
        EXPECT_EQ(call("ExecWB", {7, 1}).code, kit::S_OK);
        EXPECT_EQ(text.trimmed(), "Beach house");
        EXPECT_NE(page()->renderProcessPid(), 0);
        EXPECT_NE(page()->renderProcessPid(), firstProcess);
    }
}

TEST_F(ShellExplorer, ALayoutUnderWayEndsWithThePageProcess) {
    std::string rows;
    for (int row = 0; row < 2500; ++row)
        rows += "<tr><td>Line " + std::to_string(row) + "</td><td>Beach house</td></tr>";
    load(QString::fromStdString(writePage("long.html", "<title>Long</title><table>" + rows)));
    // Not in the layout's first moments, when the engine itself cannot take a process's end.
    QTimer::singleShot(700, [this] { killProcess(); });
    QElapsedTimer clock;
    clock.start();
    const kit::CallResult failed = call("ExecWB", {7, 1});
    EXPECT_LT(clock.elapsed(), 5000) << "not the layout's minute";
    EXPECT_EQ(failed.exceptionText,
              "cannot lay out Long for printing: its page process was killed (exit code 9)");
    // The engine lets go of the ended layout through its event loop, as the error dialog runs it;
    // a view destroyed before that brings the engine down as the process ends.
    kit::WAITSECONDS(0.2);
}

TEST_F(ShellExplorer, PageSetupSaysThatThePageProcessEndedThenLoadsThePageAgain) {
    load(QString::fromStdString(writePage("page.html", "<title>Invoice 4711</title><p>one</p>")));
    QString warning;
    qint64 firstSetup = -1;
    int pagesAfter = 0;
    whenPreviewShows([&](browser::PrintPreview& preview) {
        QAction* pageSetup = nullptr;
        for (QAction* action : preview.findChild<QToolBar*>()->actions()) {
            if (action->text() == "Page &Setup...")
                pageSetup = action;
        }
        killProcess();
        // The paper as the dialog offers it, then the warning.
        gui_test::whenModal(
            [&](QWidget* setup) {
                gui_test::whenModal(
                    [&](QWidget* box) {
                        warning = qobject_cast<QMessageBox*>(box)->text();
                        qobject_cast<QDialog*>(box)->accept();
                    },
                    &preview);
                qobject_cast<QDialog*>(setup)->accept();
            },
            &preview);
        QElapsedTimer clock;
        clock.start();
        pageSetup->trigger();
        firstSetup = clock.elapsed();
        // Again: laid out in a new process.
        gui_test::whenModal([](QWidget* setup) { qobject_cast<QDialog*>(setup)->accept(); },
                            &preview);
        pageSetup->trigger();
        pagesAfter = preview.pageView()->pageCount();
        preview.reject();
    });
    EXPECT_EQ(call("ExecWB", {7, 1}).code, kit::S_OK);
    EXPECT_EQ(warning, "The page could not be laid out anew: its page process was killed (exit "
                       "code 9)");
    EXPECT_LT(firstSetup, 2000);
    EXPECT_EQ(pagesAfter, 1);
}

TEST_F(ShellExplorer, TheDocumentsReadyStateFollowsThePage) {
    EXPECT_EQ(call("Document").value, kit::AutoValue()) << "no document before a navigation";

    // The script holds the parser for a moment, so the loading state can be seen.
    const std::string page = writePage(
        "slow.html", "<html><body><script>const end = Date.now() + 300; while (Date.now() < end) "
                     "{}</script><p>done</p></body></html>");
    EXPECT_EQ(call("Navigate2", {QString::fromStdString(page)}).code, kit::S_OK);
    const QStringList seen = statesUntilComplete();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.back(), "complete") << seen.join(",").toStdString();
    EXPECT_TRUE(seen.contains("loading")) << seen.join(",").toStdString();
    const QStringList order{"uninitialized", "loading", "interactive", "complete"};
    for (qsizetype index = 1; index < seen.size(); ++index)
        EXPECT_LT(order.indexOf(seen[index - 1]), order.indexOf(seen[index]))
            << seen.join(",").toStdString();
    // A local page loads through the browser's own scheme.
    EXPECT_EQ(m_browser->view()->url().toString(QUrl::FullyEncoded),
              "invoice-file:" + QString::fromStdString(page));
}

TEST_F(ShellExplorer, WhatIsNoPlainFileCompletesWithTheEnginesErrorPage) {
    const QString folder = m_folder.path();
    ASSERT_EQ(::mkfifo(QFile::encodeName(folder + "/pipe.html").constData(), 0600), 0);
    writePage("page.html", "<p>a page</p>");
    const struct {
        const char* what;
        QString target;
    } cases[] = {
        {"a missing file", folder + "/missing.html"},
        {"a file in a missing folder", folder + "/missing/index.html"},
        {"a path through a file", folder + "/page.html/index.html"},
        {"a folder", folder},
        // a pipe that nobody writes to: reading it would wait for ever
        {"a pipe", folder + "/pipe.html"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.what);
        QSignalSpy finished(m_browser->view()->page(), &QWebEnginePage::loadFinished);
        load(test.target);
        ASSERT_FALSE(finished.isEmpty());
        EXPECT_FALSE(finished.back().front().toBool()) << "the load failed";
    }
}

TEST_F(ShellExplorer, ALocalPageWithoutACharsetIsWindows1252AndADeclaredOneHolds) {
    EXPECT_EQ(m_browser->view()->settings()->defaultTextEncoding(), "windows-1252");
    const struct {
        const char* name;
        std::string bytes;
        QString text;
        QString charset;
    } cases[] = {
        // no charset declared: Windows-1252, on a page of text like an invoice ...
        {"invoice.html",
         "<html><head><title>Invoice</title></head><body><table><tr><td>Beach house, 7 nights, "
         "Caf\xE9 Mar\xE9"
         "e</td><td id=t>\x80 1.250,00 \x93paid\x94</td></tr><tr><td>Total due "
         "29-07-2021</td></tr></table></body></html>",
         QStringLiteral("\u20AC 1.250,00 \u201Cpaid\u201D"), "windows-1252"},
        {"late.html",
         "<html><body><p>" + std::string(8000, 'x') + "</p><p id=t>\x80 20</p></body></html>",
         QStringLiteral("\u20AC 20"), "windows-1252"},
        // ... and on pages with a few bytes standing alone, which the engine's own guess took
        // for IBM852, Windows-1250, ISO-8859-8, Windows-1251 and ISO-8859-5
        {"ibm852.html", "<html><body><p id=t>Total \x80 12,50 \xA7 \x9F</p></body></html>",
         QStringLiteral("Total \u20AC 12,50 \u00A7 \u0178"), "windows-1252"},
        {"cp1250.html",
         "<p id=t>na\x9A"
         "e \xE8"
         "e\x9A"
         "ka</p>",
         QStringLiteral("na\u0161e \u00E8e\u0161ka"), "windows-1252"},
        {"hebrew.html", "<p id=t>\xE8\xF9</p>", QStringLiteral("\u00E8\u00F9"), "windows-1252"},
        {"cyrillic.html", "<p id=t>\xE0\xE1\xE2</p>", QStringLiteral("\u00E0\u00E1\u00E2"),
         "windows-1252"},
        {"iso-cyrillic.html", "<p id=t>\xC0\xC1\xC2\xC3</p>",
         QStringLiteral("\u00C0\u00C1\u00C2\u00C3"), "windows-1252"},
        // a <meta> past the first 1024 bytes comes too late to declare anything
        {"meta-late.html",
         "<p>" + std::string(1100, 'x') + "</p><meta charset=utf-8><p id=t>\xE8\xF9</p>",
         QStringLiteral("\u00E8\u00F9"), "windows-1252"},
        // a declared charset holds, even where the bytes contradict it
        {"utf8.html", "<meta charset=\"utf-8\"><p id=t>\xE2\x82\xAC</p>", QStringLiteral("\u20AC"),
         "UTF-8"},
        {"wrong.html", "<meta charset=\"utf-8\"><p id=t>\x80</p>", QStringLiteral("\uFFFD"),
         "UTF-8"},
        {"latin2.html",
         "<!-- invoice --><META HTTP-EQUIV=\"Content-Type\" CONTENT=\"text/html; "
         "charset=iso-8859-2\"><p id=t>\xE8\xF9</p>",
         QStringLiteral("\u010D\u016F"), "ISO-8859-2"},
        {"bom.html", "\xEF\xBB\xBF<p id=t>\xE2\x82\xAC \xC3\xA8</p>",
         QStringLiteral("\u20AC \u00E8"), "UTF-8"},
        {"xml.html",
         "<?xml version=\"1.0\" encoding=\"utf-8\"?><html><body><p id=t>\xC3\xA8</p></body></html>",
         QStringLiteral("\u00E8"), "UTF-8"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        load(QString::fromStdString(writePage(test.name, test.bytes)));
        EXPECT_EQ(scriptResult("document.getElementById('t').textContent"), test.text);
        EXPECT_EQ(scriptResult("document.characterSet"), test.charset);
    }
}

TEST_F(ShellExplorer, ThePreviewShowsAPageWithoutACharsetAsWindows1252) {
    // No <title>: the preview is named after the page's file.
    load(QString::fromStdString(
        writePage("\xC3\x9C d#i%r?x&y/index.html",
                  "<html><body><p>Total \x80 12,50 \xA7 \x9F</p></body></html>")));
    QString title;
    QString text;
    whenPreviewShows([&](browser::PrintPreview& preview) {
        title = preview.windowTitle();
        text = preview.pageView()->document()->getAllText(0).text();
        preview.reject();
    });
    EXPECT_EQ(call("ExecWB", {7, 1}).code, kit::S_OK);
    EXPECT_EQ(title, "Print Preview - index.html");
    EXPECT_EQ(text.trimmed(), QStringLiteral("Total \u20AC 12,50 \u00A7 \u0178"));
}

TEST_F(ShellExplorer, PagesInAnyFolderLoadWithTheImagesBesideThem) {
    // Folders whose names a URL must carry with care, each beside a folder whose name a careless
    // one would give instead; every page has a number of its own, and its image that width.
    const char* folders[] = {
        "plain",
        "\xC3\x9C d#i%r?x&y", // non-ASCII, blank, #, %, ?, &
        "\xC3\x83\xC5\x93",   // that letter's UTF-8 bytes read as Windows-1252
        "100%",
        "100%25",
        "a b",
        "a%20b",
        "a#b",
        "a?b",
        "a&b",
    };
    int number = 1;
    for (const char* folder : folders) {
        writePage(std::string(folder) + "/index.html",
                  "<p id=n>" + std::to_string(number) +
                      "</p><p id=t>\xE8</p><img id=i src=\"beach/Clip2.jpg\">");
        writeImage(std::string(folder) + "/beach/Clip2.jpg", number++);
    }
    number = 1;
    for (const char* folder : folders) {
        const QString path = m_folder.filePath(QString::fromUtf8(folder) + "/index.html");
        // as a path, and as a file: URL
        for (const QString& target :
             {path, QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded)}) {
            SCOPED_TRACE(target.toStdString());
            load(target);
            EXPECT_EQ(m_browser->view()->url().scheme(), "invoice-file");
            EXPECT_EQ(scriptResult("document.getElementById('n').textContent"),
                      QString::number(number));
            EXPECT_EQ(scriptResult("document.getElementById('t').textContent"), "\u00E8");
            EXPECT_EQ(scriptResult("document.getElementById('i').naturalWidth"),
                      QString::number(number));
        }
        ++number;
    }
}

TEST_F(ShellExplorer, AFileUrlKeepsItsFragmentAndOtherUrlsLoadAsTheyAre) {
    const QString page = QString::fromStdString(
        writePage("page.html", "<p style=\"margin-top: 3000px\" id=end>end</p>"));
    load(QUrl::fromLocalFile(page).toString() + "#end");
    EXPECT_EQ(m_browser->view()->url().toString(QUrl::FullyEncoded),
              "invoice-file:" + page + "#end");
    EXPECT_EQ(scriptResult("location.hash"), "#end");

    load("data:text/html,%3Cp%20id=t%3Edata%3C/p%3E");
    EXPECT_EQ(m_browser->view()->url().scheme(), "data");
    EXPECT_EQ(scriptResult("document.getElementById('t').textContent"), "data");
}

TEST_F(ShellExplorer, OnlyLocalPagesReachLocalFiles) {
    writeImage("beach/Clip2.jpg", 9);
    const QString image = "invoice-file:" + m_folder.filePath("beach/Clip2.jpg");
    const QString markup = "<img id=i src='" + image + "'>";
    load(QString::fromStdString(writePage("local.html", markup.toStdString())));
    EXPECT_EQ(scriptResult("document.getElementById('i').naturalWidth"), "9");
    load("data:text/html," + QUrl::toPercentEncoding(markup));
    EXPECT_EQ(scriptResult("document.getElementById('i').naturalWidth"), "0");
}

TEST_F(ShellExplorer, CommandsItDoesNotOfferAnswerFailureCodes) {
    const struct {
        kit::Arguments args;
        kit::HResult code;
    } cases[] = {
        {{7, 2}, kit::OLECMDERR_E_NOTSUPPORTED},
        {{7, 0}, kit::OLECMDERR_E_NOTSUPPORTED},
        {{6, 1}, kit::OLECMDERR_E_NOTSUPPORTED},
        {{6, 2, 8}, kit::OLECMDERR_E_NOTSUPPORTED},
        {{1, 1}, kit::OLECMDERR_E_NOTSUPPORTED},
        {{QStringLiteral("7"), 1}, kit::DISP_E_TYPEMISMATCH},
        {{7}, kit::DISP_E_BADPARAMCOUNT},
        {{7, 1, 8, 11, 0}, kit::DISP_E_BADPARAMCOUNT},
    };
    for (const auto& test : cases)
        EXPECT_EQ(call("ExecWB", test.args).code, test.code);
    EXPECT_EQ(call("Navigate2", {}).code, kit::DISP_E_BADPARAMCOUNT);
    EXPECT_EQ(call("Navigate2", {1}).code, kit::DISP_E_TYPEMISMATCH);
}

TEST_F(ShellExplorer, APrintCommandWhileThePreviewIsOpenIsRefused) {
    call("Navigate2", {QString::fromStdString(writePage("page.html", "<p>one page</p>"))});
    ASSERT_EQ(statesUntilComplete().back(), "complete");
    std::optional<kit::HResult> answered;
    whenPreviewShows([&](browser::PrintPreview& preview) {
        answered = call("ExecWB", {6, 2}).code;
        preview.reject();
    });
    EXPECT_EQ(call("ExecWB", {7, 1, 8, 11}).code, kit::S_OK);
    EXPECT_EQ(answered, kit::OLECMDERR_E_DISABLED);
}

} // namespace
