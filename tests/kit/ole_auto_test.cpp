/*
 * Checks kit::TOleAuto, which calls a component's members by name. Recorder is a MemberTable of
 * test members that logs each name it is asked to look up and each invoke kind, so the tests can
 * see how Invoke upper-cases the name, tries Method, then PropertyGet, then PropertyPut until one
 * role accepts, converts arguments and results between OleValue and AutoValue, wraps a returned
 * Dispatch in a new TOleAuto, and turns failures into run-time errors. ErrorAnswers records the
 * errors raised and answers them with the action it was built with.
 */
#include "kit/ole_auto.h"
#include "rt/error.h"
#include "tests/error_answers.h"

#include <gtest/gtest.h>

namespace {

using Kind = kit::InvokeKind;

// A component that records every attempt made on it.
class Recorder : public kit::MemberTable {
public:
    Recorder() {
        // Echo keeps the arguments and hands back the first one, or an empty AutoValue when there
        // are none.
        addMethod("Echo", [this](const kit::Arguments& args) {
            received = args;
            return kit::CallResult::of(args.empty() ? kit::AutoValue() : args.front());
        });
        addProperty(
            "Title", [this] { return kit::CallResult::of(title); },
            [this](const kit::AutoValue& value) {
                title = std::get<QString>(value);
                return kit::CallResult{};
            });
        addMethod("Jam", [](const kit::Arguments&) {
            // The message holds € and Ω, which Windows-1252 cannot fully carry, so the error must
            // keep it as UTF-8.
            return kit::CallResult::exception(QStringLiteral("paper jam in tray \u20AC \u03A9"));
        });
        addMethod("Broken",
                  [](const kit::Arguments&) { return kit::CallResult::failure(kit::E_FAIL); });
        // Flaky fails on its first two calls and returns 3 on the third, so only retrying reaches
        // the value.
        addMethod("Flaky", [this](const kit::Arguments&) {
            return ++flakyCalls < 3 ? kit::CallResult::failure(kit::E_FAIL)
                                    : kit::CallResult::of(flakyCalls);
        });
        addProperty("Child", [this] { return kit::CallResult::of(child); });
        addProperty("Nothing", [] { return kit::CallResult{}; });
        addProperty("NullText", [] { return kit::CallResult::of(QString()); });
        // Ready has no setter, so it is read-only: giving it a value matches no role.
        addProperty("Ready", [] { return kit::CallResult::of(true); });
    }

    std::optional<kit::MemberId> memberId(QStringView name) const override {
        // The name is recorded as it arrives, that is, after the wrapper has upper-cased it; the
        // field is mutable because this lookup is const.
        lookedUp.push_back(name.toString());
        return MemberTable::memberId(name);
    }
    kit::CallResult invoke(kit::MemberId id, Kind kind, const kit::Arguments& args) override {
        // Every attempt is logged, including the ones that fail, so the order of roles can be
        // checked.
        attempts.push_back(kind);
        return MemberTable::invoke(id, kind, args);
    }

    mutable std::vector<QString> lookedUp;
    std::vector<Kind> attempts;
    kit::Arguments received;
    QString title = QStringLiteral("first");
    int flakyCalls = 0;
    std::shared_ptr<kit::Dispatch> child;
};

using testing_errors::ErrorAnswers;

class OleAuto : public testing::Test {
protected:
    // m_component is declared first, so it already exists when m_wrapper is built from it.
    std::shared_ptr<Recorder> m_component = std::make_shared<Recorder>();
    kit::TOleAuto m_wrapper{m_component};
};

TEST_F(OleAuto, TriesMethodThenReadThenWriteWithTheUpperCasedName) {
    // The Method attempt on "TITLE" fails and PropertyGet answers, so the QString comes back as
    // the text "first".
    EXPECT_EQ(m_wrapper.Invoke("title"), kit::OleValue(std::string("first")));
    EXPECT_EQ(m_component->lookedUp.back(), "TITLE");
    EXPECT_EQ(m_component->attempts, (std::vector<Kind>{Kind::Method, Kind::PropertyGet}));

    // With an argument the read fails as well, and the write comes last.
    m_component->attempts.clear();
    // With one argument PropertyGet fails as well, and PropertyPut stores the value and returns no
    // value.
    EXPECT_EQ(m_wrapper.Invoke("Title", {"second"}), kit::OleValue());
    EXPECT_EQ(m_component->attempts,
              (std::vector<Kind>{Kind::Method, Kind::PropertyGet, Kind::PropertyPut}));
    EXPECT_EQ(m_component->title, "second");

    // A method answers at the first attempt.
    m_component->attempts.clear();
    m_wrapper.Invoke("echo", {1});
    EXPECT_EQ(m_component->attempts, std::vector<Kind>{Kind::Method});
}

TEST_F(OleAuto, OnlyTheLettersAToZOfTheNameAreUpperCased) {
    // Whatever the locale: e acute and y diaeresis stay, i becomes I and nothing else.
    ErrorAnswers answers({rt::Action::Default});
    // Read as Windows-1252 these bytes are é and ÿ, which stay as they are; only c, a, f and i are
    // upper-cased. The name is unknown, so one error is raised and answered with Default.
    m_wrapper.Invoke("caf\xe9_i\xff");
    EXPECT_EQ(m_component->lookedUp.back(), QStringLiteral(u"CAF\u00e9_I\u00ff"));
    ASSERT_EQ(answers.errors.size(), 1u);
    EXPECT_EQ(answers.errors[0].operation, "CAF\xe9_I\xff");
}

TEST_F(OleAuto, ArgumentsAndResultsCrossInTheirTypes) {
    // Numbers as 32-bit integers, texts as wide strings read as Windows-1252, paths as the file
    // system names them, in order.
    m_wrapper.Invoke("Echo", {7, "\x80 20", -2147483647 - 1, "",
                              kit::FilePath{"/home/M\xC3\xBCller #1/\xE6\xBC\xA2/index.html"}});
    EXPECT_EQ(
        m_component->received,
        (kit::Arguments{7, QStringLiteral("\u20AC 20"), std::int32_t(-2147483647 - 1), QString(""),
                        QStringLiteral(u"/home/M\u00fcller #1/\u6f22/index.html")}));

    const struct {
        const char* member;
        kit::OleValue expected;
    } results[] = {
        {"Echo", kit::OleValue()}, // nothing given back: no value
        {"Nothing", kit::OleValue()},
        {"NullText", kit::OleValue(std::string())}, // a null string: empty text
        {"Ready", kit::OleValue(true)},
    };
    for (const auto& test : results)
        EXPECT_EQ(m_wrapper.Invoke(test.member), test.expected) << test.member;
    // A text result is turned back into Windows-1252 bytes, so these two bytes come back
    // unchanged.
    EXPECT_EQ(m_wrapper.Invoke("Echo", {"\x80\xFF"}), kit::OleValue(std::string("\x80\xFF")));
    EXPECT_EQ(m_wrapper.Invoke("Echo", {42}), kit::OleValue(std::int32_t(42)));
}

TEST_F(OleAuto, AnObjectComesBackWrappedAndHeldByItsWrapper) {
    auto child = std::make_shared<Recorder>();
    child->title = QStringLiteral("inner");
    const std::weak_ptr<Recorder> watch = child;
    m_component->child = std::move(child);

    kit::OleValue result = m_wrapper.Invoke("Child");
    // Once the component drops its own pointer, only the returned wrapper keeps the child alive.
    m_component->child.reset();
    auto* wrapper = std::get_if<std::shared_ptr<kit::TOleAuto>>(&result);
    ASSERT_NE(wrapper, nullptr);
    EXPECT_EQ((*wrapper)->Invoke("Title"), kit::OleValue(std::string("inner")));
    EXPECT_FALSE(watch.expired());
    result = {};
    EXPECT_TRUE(watch.expired()) << "dropping the wrapper releases the object";
}

TEST_F(OleAuto, FailuresBecomeRunTimeErrors) {
    const struct {
        const char* member;
        std::vector<kit::OleArgument> args;
        int subCode;
        const char* description;
        const char* operation;
    } cases[] = {
        {"NoSuchMember", {}, 0x0006, "DISP_E_UNKNOWNNAME", "NOSUCHMEMBER"},
        // the component's own words, kept whole as the system's text
        {"Jam", {1, "two"}, 0x0009, "paper jam in tray \xE2\x82\xAC \xCE\xA9", "JAM"},
        {"Broken", {}, 0x4005, "E_FAIL", "BROKEN"},
        // a read-only property given a value: no role takes it
        {"Ready", {1}, 0x000E, "DISP_E_BADPARAMCOUNT", "READY"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.member);
        ErrorAnswers answers({rt::Action::Default});
        // Answering Default makes Invoke give back an empty value instead of the member's result.
        EXPECT_EQ(m_wrapper.Invoke(test.member, test.args), kit::OleValue()) << "Default: no value";
        ASSERT_EQ(answers.errors.size(), 1u);
        const rt::Error& error = answers.errors[0];
        // Every failure, whatever its cause, uses general code 1001; the sub-code and the
        // description tell the causes apart, and the operation is the upper-cased name.
        EXPECT_EQ(error.genCode, 1001);
        EXPECT_EQ(error.subCode, test.subCode);
        EXPECT_EQ(error.description, test.description);
        EXPECT_EQ(error.operation, test.operation);
        EXPECT_TRUE(error.canRetry);
        EXPECT_TRUE(error.canDefault);
    }
    ErrorAnswers answers({rt::Action::Default});
    m_wrapper.Invoke("Jam", {1, "two", kit::FilePath{"/tmp/M\xC3\xBCller"}});
    // The error's arguments are texts: the number becomes "1", and the path keeps its bytes.
    EXPECT_EQ(answers.errors.at(0).args,
              (std::vector<std::string>{"1", "two", "/tmp/M\xC3\xBCller"}));
}

TEST_F(OleAuto, RetryCallsTheMemberAgain) {
    // Retry answers both failures, so two errors are raised before the third call returns 3.
    ErrorAnswers answers({rt::Action::Retry});
    EXPECT_EQ(m_wrapper.Invoke("Flaky"), kit::OleValue(std::int32_t(3)));
    EXPECT_EQ(answers.errors.size(), 2u);
    EXPECT_EQ(m_component->flakyCalls, 3);
}

} // namespace
