#include "app/procedures.h"
#include "kit/window.h"
#include "tests/error_answers.h"

#include <gtest/gtest.h>
#include <limits>

namespace {

using namespace std::string_literals;

TEST(Procedures, OnlyThePublicProceduresCanBeFoundByNameInAnyCase) {
    std::vector<std::pair<std::string_view, app::Visibility>> declared;
    for (const app::Procedure& procedure : app::moduleProcedures())
        declared.emplace_back(procedure.name, procedure.visibility);
    using enum app::Visibility;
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

    EXPECT_EQ(check->call({1LL, "<th>Ico</th>\r\n"s}), rt::Value("<th>Ico</th>\r\n"s));
    EXPECT_EQ(check->call({12LL, "<th>x</th>"s}), rt::Value(""s));
    EXPECT_TRUE(errors.empty());

    // a value of the wrong type is an argument error; the call goes on without it
    EXPECT_EQ(check->call({"1"s, "text"s}), rt::Value(""s));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].genCode, rt::GenCode::Argument);
    EXPECT_EQ(errors[0].operation, "CHECK4PRN");
}

TEST(Procedures, ANumberOutsideTheRangeAProcedureTakesIsAnArgumentErrorNeverACutValue) {
    testing_errors::ErrorAnswers answers({rt::Action::Default});
    const std::vector<rt::Error>& errors = answers.errors;
    const app::Procedure* check = app::findProcedure("CHECK4PRN");
    ASSERT_NE(check, nullptr);
    constexpr long long intMax = std::numeric_limits<int>::max();
    constexpr long long intMin = std::numeric_limits<int>::min();

    // Cut to an int, 2^32 + 1 and 1 - 2^32 would be column 1, which shows the text.
    for (const long long column :
         {intMax + 1, intMin - 1, (1LL << 32) + 1, 1 - (1LL << 32),
          std::numeric_limits<long long>::max(), std::numeric_limits<long long>::min()}) {
        answers.errors.clear();
        EXPECT_EQ(check->call({column, "<td>x</td>"s}), rt::Value(""s)) << column;
        ASSERT_EQ(errors.size(), 1u) << column;
        EXPECT_EQ(errors[0].genCode, rt::GenCode::Argument);
        EXPECT_EQ(errors[0].operation, "CHECK4PRN");
        EXPECT_EQ(errors[0].description,
                  "argument error: argument 1 of CHECK4PRN is out of range: " +
                      std::to_string(column));
        EXPECT_TRUE(errors[0].canDefault);
    }

    // The ends of the range pass: no column that far out shows the text.
    answers.errors.clear();
    EXPECT_EQ(check->call({intMax, "<td>x</td>"s}), rt::Value(""s));
    EXPECT_EQ(check->call({intMin, "<td>x</td>"s}), rt::Value(""s));
    EXPECT_EQ(check->call({1LL, "<td>x</td>"s}), rt::Value("<td>x</td>"s));
    EXPECT_TRUE(errors.empty());
}

TEST(Procedures, PrintHtmlGoesOnWithoutCopiesOutsideTheRangeOfInt) {
    testing_errors::ErrorAnswers answers({rt::Action::Default});
    const std::vector<rt::Error>& errors = answers.errors;
    const app::Procedure* print = app::findProcedure("PRINTHTML");
    ASSERT_NE(print, nullptr);
    // Without a window to host the browser, the call ends with that error after the argument's.
    struct NoDefaultParent {
        kit::TWindow* previous = kit::defaultParent();
        NoDefaultParent() { kit::setDefaultParent(nullptr); }
        ~NoDefaultParent() { kit::setDefaultParent(previous); }
    } noDefaultParent;

    for (const long long copies : {std::numeric_limits<int>::max() + 1LL, (1LL << 32) + 3}) {
        answers.errors.clear();
        (void)print->call({"/nonexistent/index.html"s, copies, false});
        ASSERT_EQ(errors.size(), 2u) << copies;
        EXPECT_EQ(errors[0].genCode, rt::GenCode::Argument);
        EXPECT_EQ(errors[0].description,
                  "argument error: argument 2 of PRINTHTML is out of range: " +
                      std::to_string(copies));
        EXPECT_EQ(errors[1].operation, "TACTIVEX:NEW");
    }
    answers.errors.clear();
    (void)print->call({"/nonexistent/index.html"s, std::numeric_limits<int>::max() + 0LL, false});
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].operation, "TACTIVEX:NEW");
}

} // namespace
