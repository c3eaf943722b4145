#include "app/procedures.h"
#include "tests/error_answers.h"

#include <gtest/gtest.h>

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

} // namespace
