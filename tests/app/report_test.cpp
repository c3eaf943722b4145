#include "app/placeholder_grid.h"
#include "app/placeholders.h"
#include "app/report.h"
#include "kit/dialog.h"
#include "kit/font.h"
#include "kit/system.h"
#include "rt/error.h"
#include "rt/file_io.h"
#include "tests/app/expected_table.h"
#include "tests/error_answers.h"
#include "tests/fake_browser.h"

#include <QApplication>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>
#include <unistd.h>

namespace {

using namespace std::string_literals;
namespace fs = std::filesystem;

// The page is written beside the running executable: this test binary.
const fs::path kPage = fs::canonical("/proc/self/exe").parent_path() / "index.html";

std::string contentsOf(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

// Whether the grid, or a widget inside it, has the focus once events have run.
bool gridHasFocus(kit::TDialog& dialog, const kit::TXBrowse& grid) {
    dialog.hWnd()->show();
    QApplication::setActiveWindow(dialog.hWnd());
    QApplication::processEvents();
    QWidget* focused = QApplication::focusWidget();
    return focused && (focused == grid.hWnd() || grid.hWnd()->isAncestorOf(focused));
}

// A dialog with the placeholder grid, not shown, and the templates in a fresh current directory.
class Report : public testing::Test {
protected:
    Report()
        : m_previous(fs::current_path()), font(kit::TFont::New("TAHOMA", 0, -18)),
          dialog(1728, 972, font), browser(FakeBrowser::install()) {
        std::string pattern = (fs::temp_directory_path() / "report_XXXXXX").string();
        m_folder = ::mkdtemp(pattern.data());
        fs::current_path(m_folder);
        fs::create_directory("invoice");
        const std::pair<const char*, std::string> templates[] = {
            {"invoice1.htm", "<h1>[YourCompanyName]</h1>\n<p>Nr [invoice"},
            {"tablestyle.html", "Nr]</p>\x1A"},
            {"tablestart.html", "<div>\r\n"},
            {"tablevelmo.html", "</div><b>[total]</b> [Total]"},
            {"footer .htm", "<i>[TOTALINVOICE]</i>\x1A\x1A"},
        };
        for (const auto& [name, bytes] : templates)
            std::ofstream(fs::path("invoice") / name, std::ios::binary) << bytes;
        fs::remove_all(kPage);
        grid = app::PLACEHOLDERGRID(dialog, app::PLACEHOLDERS(), font, 1728, 972);
    }
    ~Report() override {
        fs::current_path(m_previous);
        fs::remove_all(m_folder);
        fs::remove_all(kPage);
        grid.reset();
        font->End();
    }

    fs::path m_previous;
    fs::path m_folder;
    kit::TFont* font;
    kit::TDialog dialog;
    std::shared_ptr<FakeBrowser> browser;
    std::shared_ptr<kit::TXBrowse> grid;
};

// The templates above with their keys replaced, the table between the third and the fourth, and
// the end-of-file byte.
const std::string kExpectedPage =
    "<h1>R J Quarnby Company Pc</h1>\n<p>Nr 98487112</p><div>\r\n"s + expected::builtInTable() +
    "</div><b>\x80  20,000,-</b> [Total]<i>&euro;2.900,00</i>\x1A" + "\x1A";

TEST_F(Report, WritesThePageBesideTheExecutableAndPreviewsIt) {
    app::REPORT(*grid);
    EXPECT_EQ(contentsOf(kPage), kExpectedPage);
    ASSERT_EQ(browser->navigated.size(), 1u);
    EXPECT_EQ(browser->navigated[0], QString::fromStdString(kPage.string()));
    EXPECT_EQ(browser->commands, (std::vector<std::vector<int>>{{7, 1, 8, 11}}));

    EXPECT_TRUE(gridHasFocus(dialog, *grid)) << "the focus goes back to the grid";

    // A second run over unchanged templates rewrites the same bytes.
    app::REPORT(*grid);
    EXPECT_EQ(contentsOf(kPage), kExpectedPage);
}

TEST_F(Report, ReadsThePairsInTheGridsCurrentOrder) {
    // A value that holds the key of a later row is replaced in its turn; moved after that row,
    // it keeps the key as text.
    rt::Array& rows = *grid->aArrayData();
    rows[0][1] = "[invoiceNr]";
    app::REPORT(*grid);
    EXPECT_TRUE(contentsOf(kPage).starts_with("<h1>98487112</h1>"));

    std::swap(rows[0], rows[9]); // "[invoiceNr]" now comes first
    app::REPORT(*grid);
    EXPECT_TRUE(contentsOf(kPage).starts_with("<h1>[invoiceNr]</h1>"));
}

TEST_F(Report, AFailedWriteIsRetriedOrGivesTheRunUpWithoutAPreview) {
    struct Case {
        rt::Action answer;
        bool previewed;
    };
    for (const Case c : {Case{rt::Action::Retry, true}, Case{rt::Action::Default, false}}) {
        SCOPED_TRACE(c.previewed ? "Retry" : "Default");
        browser->navigated.clear();
        browser->commands.clear();
        fs::create_directory(kPage); // a folder where the page belongs: it cannot be written
        std::vector<rt::Error> raised;
        {
            testing_errors::ErrorAnswers answers([&](const rt::Error&) {
                if (c.answer == rt::Action::Retry)
                    fs::remove(kPage); // the person has cleared the way
                return c.answer;
            });
            app::REPORT(*grid);
            raised = answers.errors;
        }

        ASSERT_EQ(raised.size(), 1u);
        EXPECT_EQ(raised[0].operation, "MEMOWRIT");
        EXPECT_NE(raised[0].description.find(kPage.string()), std::string::npos)
            << raised[0].description;
        EXPECT_TRUE(raised[0].canRetry);
        EXPECT_TRUE(raised[0].canDefault);
        EXPECT_EQ(fs::is_regular_file(kPage), c.previewed);
        if (c.previewed) {
            EXPECT_EQ(contentsOf(kPage), kExpectedPage);
            EXPECT_EQ(browser->navigated.size(), 1u);
            EXPECT_EQ(browser->commands, (std::vector<std::vector<int>>{{7, 1, 8, 11}}));
        } else {
            // Given up: PRINTHTML is not called, so nothing previews whatever the path holds.
            EXPECT_TRUE(browser->navigated.empty());
            EXPECT_TRUE(browser->commands.empty());
        }
        EXPECT_TRUE(gridHasFocus(dialog, *grid)) << "the focus goes back to the grid either way";
        fs::remove_all(kPage);
    }
}

TEST_F(Report, ThePageIsHeldAgainstOtherWritersUntilItHasLoaded) {
    // The page loads while PRINTHTML waits.
    browser->setReadyStates(
        {QStringLiteral("loading"), QStringLiteral("loading"), QStringLiteral("complete")});
    std::optional<rt::Result<void>> whileLoading;
    QTimer::singleShot(0, [&] { whileLoading = rt::writeFile(kPage.string(), "another copy"); });
    app::REPORT(*grid);

    ASSERT_TRUE(whileLoading.has_value());
    ASSERT_FALSE(*whileLoading) << "another copy cannot write the page while it loads";
    EXPECT_EQ(whileLoading->error().subCode, EWOULDBLOCK);
    EXPECT_EQ(contentsOf(kPage), kExpectedPage);
    EXPECT_EQ(browser->navigated.size(), 1u);
    EXPECT_TRUE(rt::MEMOWRIT(kPage.string(), "another copy")) << "free once REPORT is done";
}

} // namespace
