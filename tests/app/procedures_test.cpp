/*
 * Tests the module's table of procedures: what it declares, which names `findProcedure` resolves,
 * and how CHECK4PRN and PRINTHTML behave when called through the table with run-time values. Each
 * test holds an `ErrorAnswers` that answers every raised run-time error with Default and records
 * it, so the test can check what was raised. The `PrintHtmlByName` fixture installs a
 * `FakeBrowser` that records page loads and commands, and makes a shown window the kit's default
 * parent while the test runs. Columns and copy counts outside int's range are chosen so that
 * cutting them to 32 bits would land back in range; the tests check that they are taken at the
 * nearest end of int instead.
 */
#include "app/procedures.h"
#include "kit/main_loop.h"
#include "kit/window.h"
#include "tests/error_answers.h"
#include "tests/fake_browser.h"
#include "tests/gui_helpers.h"

#include <QLabel>
#include <QWidget>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

namespace {

using namespace std::string_literals;

// Private procedures are declared but must not be found. A match takes the whole name in any case,
// so "MAIN " and "MAI" fail while "main" and "PrintHtml" succeed.
TEST(Procedures, OnlyThePublicProceduresCanBeFoundByNameInAnyCase) {
    std::vector<std::pair<std::string_view, app::Visibility>> declared;
    for (const app::Procedure& procedure : app::moduleProcedures())
        declared.emplace_back(procedure.name, procedure.visibility);
    using enum app::Visibility;
    // The comparison is of vectors, so the declaration order is checked as well.
    EXPECT_EQ(declared, (std::vector<std::pair<std::string_view, app::Visibility>>{
                            {"MAIN", Public},
                            {"PRINTHTML", Public},
                            {"CHECK4PRN", Public},
                            {"REPORT", Private},
                            {"PRGINIT", Private},
                            {"PRGEXIT", Private},
                        }));

    for (const char* name : {"MAIN", "main", "PrintHtml", "CHECK4PRN", "check4prn"}) {
        const app::Procedure* found = app::findProcedure(name);
        ASSERT_NE(found, nullptr) << name;
        // A public procedure that is found must also have something to call.
        EXPECT_NE(found->call, nullptr) << name;
    }
    for (const char* name : {"REPORT", "report", "PRGINIT", "PRGEXIT", "MAIN ", "MAI", "", "X"})
        EXPECT_EQ(app::findProcedure(name), nullptr) << name;
}

TEST(Procedures, APublicProcedureCalledByNameTakesAndGivesRunTimeValues) {
    testing_errors::ErrorAnswers answers({rt::Action::Default});
    const std::vector<rt::Error>& errors = answers.errors;
    const app::Procedure* check = app::findProcedure("CHECK4PRN");
    ASSERT_NE(check, nullptr);

    // Column 1 returns the cell text unchanged, and column 12 returns an empty string.
    EXPECT_EQ(check->call({1LL, "<th>Ico</th>\r\n"s}), rt::Value("<th>Ico</th>\r\n"s));
    EXPECT_EQ(check->call({12LL, "<th>x</th>"s}), rt::Value(""s));
    EXPECT_TRUE(errors.empty());

    // a value of the wrong type is an argument error; the call goes on without it
    EXPECT_EQ(check->call({"1"s, "text"s}), rt::Value(""s));
    // The wrong-typed column raises exactly one error, with the Argument code and the procedure's
    // name as its operation.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, rt::GenCode::Argument);
    EXPECT_EQ(errors[0].operation, "CHECK4PRN");
}

// These are the bounds for building values just outside int's range, such as kIntMax + 1 and
// kIntMin - 1.
constexpr long long kIntMax = std::numeric_limits<int>::max();
constexpr long long kIntMin = std::numeric_limits<int>::min();
constexpr long long kLongMax = std::numeric_limits<long long>::max();
constexpr long long kLongMin = std::numeric_limits<long long>::min();

TEST(Procedures, CheckForPrinterTakesAColumnBeyondIntAtTheNearestEndWithoutAnError) {
    testing_errors::ErrorAnswers answers({rt::Action::Default});
    const app::Procedure* check = app::findProcedure("CHECK4PRN");
    ASSERT_NE(check, nullptr);
    const std::string cell = "<td>x</td>";
    const struct {
        long long column;
        std::string text;
    } cases[] = {
        // within int, as CHECK4PRN itself answers
        {1, cell},
        {11, cell},
        {12, ""},
        {17, ""},
        {0, ""},
        {-1, ""},
        {kIntMax, ""},
        {kIntMin, ""},
        // above: as every column above 16; cut to their low 32 bits, 2^32 + 1 and 2^32 + 11
        // would be columns 1 and 11, which show the cell
        {kIntMax + 1, ""},
        {(1LL << 32) + 1, ""},
        {(1LL << 32) + 11, ""},
        {kLongMax, ""},
        // below: as every column below 1; 1 - 2^32 cut would be column 1
        {kIntMin - 1, ""},
        {1 - (1LL << 32), ""},
        {kLongMin, ""},
    };
    // `SCOPED_TRACE` adds the column to any failure inside the loop.
    for (const auto& test : cases) {
        SCOPED_TRACE(test.column);
        EXPECT_EQ(check->call({test.column, cell}), rt::Value(test.text));
    }
    EXPECT_TRUE(answers.errors.empty()) << answers.errors.front().description;
}

class PrintHtmlByName : public testing::Test {
protected:
    // The host is shown and made the kit's default parent. The destructor sets the parent back to
    // null before `m_host` is destroyed.
    PrintHtmlByName() : m_host(new QWidget) {
        m_host.hWnd()->show();
        kit::setDefaultParent(&m_host);
    }
    ~PrintHtmlByName() override { kit::setDefaultParent(nullptr); }

    // Members are built in declaration order: the fake browser is installed before the error
    // answers and the host window exist.
    std::shared_ptr<FakeBrowser> m_browser = FakeBrowser::install();
    testing_errors::ErrorAnswers m_answers{{rt::Action::Default}};
    kit::TWindow m_host;
};

// Each of the six counts loads the page but sends no print command. The navigation count after the
// loop must therefore equal the number of counts.
TEST_F(PrintHtmlByName, CopiesBelowIntPrintNothingAsAnyCountBelowOne) {
    const app::Procedure* print = app::findProcedure("PRINTHTML");
    ASSERT_NE(print, nullptr);
    // Cut to its low 32 bits, -2^32 would be 0 copies, and -2^32 + 1 one copy.
    for (const long long copies :
         {0LL, kIntMin, kIntMin - 1, -(1LL << 32), 1 - (1LL << 32), kLongMin}) {
        SCOPED_TRACE(copies);
        m_browser->commands.clear();
        (void)print->call({"/tmp/index.html"s, copies, false});
        EXPECT_TRUE(m_browser->commands.empty());
    }
    EXPECT_EQ(m_browser->navigated.size(), 6u) << "each call loaded the page";
    EXPECT_TRUE(m_answers.errors.empty()) << m_answers.errors.front().description;
}

TEST_F(PrintHtmlByName, CopiesAboveIntAreTheMostThatIntHolds) {
    const app::Procedure* print = app::findProcedure("PRINTHTML");
    ASSERT_NE(print, nullptr);
    // Cut to its low 32 bits, 2^32 + 1 would be one copy. The first copy's message says how many
    // there are; closing the main dialog then ends the job before its first print.
    QString message;
    // The handler reads the label of the first modal box, then ends the main loop. That ends the
    // print job before any print command is sent.
    gui_test::whenModal([&](QWidget* box) {
        message = box->findChild<QLabel*>()->text();
        kit::endMainLoop();
    });
    {
        // `kit::endMainLoop` in the handler ends the loop that this scope sets up.
        const kit::MainLoopScope mainLoop;
        (void)print->call({"/tmp/index.html"s, (1LL << 32) + 1, false});
    }
    // The total of 2147483647 is int's maximum, not the single copy that the cut value would give.
    EXPECT_EQ(message, "Printing large receipt (1 of 2147483647 copies).");
    EXPECT_TRUE(m_browser->commands.empty());
    EXPECT_TRUE(m_answers.errors.empty()) << m_answers.errors.front().description;
}

} // namespace
