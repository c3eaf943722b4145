#include "browser/shell_explorer.h"
#include "kit/wait.h"
#include "page_fixture.h"

#include <QTimer>
#include <QVBoxLayout>
#include <QWebEnginePage>
#include <QWebEngineSettings>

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

    QWidget* m_site;
    std::shared_ptr<browser::ShellExplorer> m_browser;
};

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
    EXPECT_EQ(m_browser->view()->url(), QUrl::fromLocalFile(QString::fromStdString(page)));
}

TEST_F(ShellExplorer, AMissingFileStillCompletesWithTheEnginesOwnPage) {
    call("Navigate2", {m_folder.filePath("missing.html")});
    EXPECT_EQ(statesUntilComplete().back(), "complete");
}

TEST_F(ShellExplorer, PagesWithoutACharsetAreReadAsWindows1252) {
    EXPECT_EQ(m_browser->view()->settings()->defaultTextEncoding(), "windows-1252");
    const struct {
        const char* name;
        std::string bytes;
        QString text;
    } cases[] = {
        // (The engine's own charset guess still weighs in on a few bytes with nothing around
        // them; on a page of text like an invoice the program's code page holds.)
        {"invoice.html",
         "<html><head><title>Invoice</title></head><body><table><tr><td>Beach house, 7 nights, "
         "Caf\xE9 Mar\xE9"
         "e</td><td id=t>\x80 1.250,00 \x93paid\x94</td></tr><tr><td>Total due "
         "29-07-2021</td></tr></table></body></html>",
         QStringLiteral("\u20AC 1.250,00 \u201Cpaid\u201D")},
        // plain text first: the engine's guess sees nothing to go by, the default decides
        {"late.html",
         "<html><body><p>" + std::string(8000, 'x') + "</p><p id=t>\x80 20</p></body></html>",
         QStringLiteral("\u20AC 20")},
        // a declared charset holds, even where the bytes contradict it
        {"utf8.html", "<meta charset=\"utf-8\"><p id=t>\xE2\x82\xAC</p>", QStringLiteral("\u20AC")},
        {"wrong.html", "<meta charset=\"utf-8\"><p id=t>\x80</p>", QStringLiteral("\uFFFD")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        call("Navigate2", {QString::fromStdString(writePage(test.name, test.bytes))});
        ASSERT_EQ(statesUntilComplete().back(), "complete");
        EXPECT_EQ(scriptResult("document.getElementById('t').textContent"), test.text);
    }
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
