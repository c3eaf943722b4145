/*
 * Tests app::writePageFile, which writes a page and hands back a handle that keeps other writers
 * out until it is closed. Each test gets a fresh temporary folder from the PageFile fixture and
 * shortened timing. rt::writeAndHoldFile plays another copy of the program holding the page.
 * ErrorAnswers answers each raised error from its script in order and records the error. Timers
 * set before the blocking call fire inside its wait, so they can see the busy pointer or release
 * the other copy's hold. Each page checked here reads back with a trailing \x1A byte after the
 * written text.
 */
#include "app/page_file.h"
#include "app/print_html_timing.h"
#include "kit/main_loop.h"
#include "rt/error.h"
#include "rt/file_io.h"
#include "tests/error_answers.h"

#include <QApplication>
#include <QCursor>
#include <QElapsedTimer>
#include <QTimer>
#include <cerrno>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <optional>

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_errors::ErrorAnswers;

// A fresh folder for the page, removed afterwards; the load limit shortened to 0.3 seconds (the
// program's is 30).
class PageFile : public testing::Test {
protected:
    // The timing override lasts as long as the fixture, so every wait in these tests gives up
    // after 300 ms per load limit and pauses 20 ms between tries.
    PageFile() : m_quick({.loadLimit = 300ms, .pause = 20ms}) {
        std::string pattern = (fs::temp_directory_path() / "page_file_XXXXXX").string();
        // mkdtemp replaces the XXXXXX in the pattern in place and creates the folder, so each
        // test's page path is its own and no test sees another's file.
        m_folder = ::mkdtemp(pattern.data());
        page = (m_folder / "index.html").string();
    }
    ~PageFile() override {
        // The error_code overload keeps remove_all from throwing inside a destructor when the
        // folder cannot be removed.
        std::error_code ignored;
        fs::remove_all(m_folder, ignored);
    }

    std::string contents() const {
        std::ifstream in(page, std::ios::binary);
        // Binary mode with an istreambuf_iterator range reads every byte unchanged, so the
        // trailing \x1A byte is compared too.
        return {std::istreambuf_iterator<char>(in), {}};
    }

    std::string page;

private:
    app::PrintHtmlTimingForTests m_quick;
    fs::path m_folder;
};

TEST_F(PageFile, IsWrittenWholeAndHeldAgainstOtherWritersUntilItsHandleCloses) {
    // Any error raised here would be recorded and answered Default; the last check expects none.
    const ErrorAnswers none({rt::Action::Default});
    std::optional<rt::FileHandle> held = app::writePageFile(page, "<p>ours</p>");
    ASSERT_TRUE(held);
    EXPECT_EQ(contents(), "<p>ours</p>\x1A");
    // While the handle is still open, a second writer fails and the page keeps our bytes.
    EXPECT_FALSE(rt::MEMOWRIT(page, "theirs"));
    EXPECT_EQ(contents(), "<p>ours</p>\x1A");
    // close() returns 0 on success, and only after it can another writer replace the page.
    EXPECT_EQ(held->close(), 0);
    EXPECT_TRUE(rt::MEMOWRIT(page, "theirs"));
    EXPECT_TRUE(none.errors.empty());
}

// Another copy of the program holds the page for 150 ms.
TEST_F(PageFile, WaitsWithTheBusyPointerWhileAnotherCopyHoldsIt) {
    rt::Result<rt::FileHandle> theirs = rt::writeAndHoldFile(page, "theirs");
    ASSERT_TRUE(theirs);
    std::optional<Qt::CursorShape> pointer;
    // Fires inside writePageFile's wait, which runs the event loop, and records the override
    // cursor if one is set at that moment.
    QTimer::singleShot(50, [&] {
        if (const QCursor* cursor = QApplication::overrideCursor())
            pointer = cursor->shape();
    });
    // Releasing the other hold at 150 ms lets the wait take the file; the elapsed checks bound the
    // end to 150–300 ms, which is before the 0.3 s limit runs out.
    QTimer::singleShot(150, [&] { (void)theirs->close(); });
    const ErrorAnswers none({rt::Action::Default});
    QElapsedTimer clock;
    clock.start();
    const std::optional<rt::FileHandle> held = app::writePageFile(page, "ours");

    EXPECT_GE(clock.elapsed(), 150);
    EXPECT_LT(clock.elapsed(), 300) << "taken as soon as it is free";
    EXPECT_TRUE(held);
    EXPECT_TRUE(none.errors.empty());
    EXPECT_EQ(pointer, Qt::WaitCursor);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr) << "the pointer is back";
    EXPECT_EQ(contents(), "ours\x1A");
}

TEST_F(PageFile, APageThatAnotherCopyKeepsHoldingIsReportedEachTimeTheLimitPasses) {
    const rt::Result<rt::FileHandle> theirs = rt::writeAndHoldFile(page, "theirs");
    ASSERT_TRUE(theirs);
    // The first error is answered Retry, which waits a whole second limit; the second is answered
    // Default, which gives up with no handle. Two limits give the 600 ms lower bound.
    ErrorAnswers answers({rt::Action::Retry, rt::Action::Default});
    QElapsedTimer clock;
    clock.start();
    const std::optional<rt::FileHandle> held = app::writePageFile(page, "ours");

    EXPECT_FALSE(held);
    ASSERT_EQ(answers.errors.size(), 2u) << "Retry waits for another load limit";
    EXPECT_GE(clock.elapsed(), 600);
    EXPECT_LT(clock.elapsed(), 3000);
    const rt::Error& error = answers.errors[0];
    EXPECT_EQ(error.genCode, rt::GenCode::Create);
    // The sub-code is the errno EWOULDBLOCK, and it pairs with the other-copy wording in the
    // description.
    EXPECT_EQ(error.subCode, EWOULDBLOCK);
    EXPECT_EQ(error.description,
              "cannot create file " + page + ": another copy of the program is using it");
    EXPECT_EQ(error.operation, "MEMOWRIT");
    EXPECT_EQ(error.args, std::vector<std::string>{page});
    EXPECT_TRUE(error.canRetry && error.canDefault);
    EXPECT_EQ(contents(), "theirs\x1A") << "the other copy's page stays as it is";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST_F(PageFile, AClosedMainDialogEndsTheWaitWithoutAnError) {
    const rt::Result<rt::FileHandle> theirs = rt::writeAndHoldFile(page, "theirs");
    ASSERT_TRUE(theirs);
    // Inside a main loop scope, ending the main loop at 50 ms stops the wait well before the 0.3 s
    // limit: no error is raised, no handle is returned, and the other copy's page stays.
    const kit::MainLoopScope mainLoop;
    QTimer::singleShot(50, [] { kit::endMainLoop(); });
    const ErrorAnswers answers({rt::Action::Retry});
    QElapsedTimer clock;
    clock.start();
    EXPECT_FALSE(app::writePageFile(page, "ours"));
    EXPECT_LT(clock.elapsed(), 250);
    EXPECT_TRUE(answers.errors.empty());
    EXPECT_EQ(contents(), "theirs\x1A");
}

TEST_F(PageFile, AFailedWriteIsRetriedOrGivenUp) {
    // A folder where the page belongs: Retry after the person has cleared the way writes it.
    fs::create_directory(page);
    // The answer removes the directory before saying Retry, so the second try finds the way clear
    // and succeeds after exactly one error.
    ErrorAnswers retried([&](const rt::Error&) {
        fs::remove(page);
        return rt::Action::Retry;
    });
    EXPECT_TRUE(app::writePageFile(page, "ours"));
    ASSERT_EQ(retried.errors.size(), 1u);
    EXPECT_EQ(retried.errors[0].description, "cannot create file " + page + ": Is a directory");
    EXPECT_EQ(contents(), "ours\x1A");
}

} // namespace
