/*
 * Tests of kit's automation layer. They cover the symbolic names of failure codes, member lookup
 * in a MemberTable that ignores case, how invoke answers each role and argument count, and
 * argument checking with argumentAs. They also cover the component registry: factories registered
 * by identifier, and modules registered by path that are opened on first use. Sample is the member
 * table that most tests call into.
 */
#include "kit/automation.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace {

// failureName gives the symbolic name of a known code and otherwise the code in hex, upper case
// with a 0x prefix, as the last case shows.
TEST(Automation, FailureCodesHaveTheirSymbolicNames) {
    const struct {
        kit::HResult code;
        const char* name;
    } cases[] = {
        {0x80020003, "DISP_E_MEMBERNOTFOUND"},
        {0x80020006, "DISP_E_UNKNOWNNAME"},
        {0x80020009, "DISP_E_EXCEPTION"},
        {0x80020005, "DISP_E_TYPEMISMATCH"},
        {0x8002000E, "DISP_E_BADPARAMCOUNT"},
        {0x80004005, "E_FAIL"},
        {0x80040154, "REGDB_E_CLASSNOTREG"},
        {0x80040100, "OLECMDERR_E_NOTSUPPORTED"},
        // a code without a name: its digits
        {0x8004D001, "0x8004D001"},
    };
    for (const auto& test : cases)
        EXPECT_EQ(kit::failureName(test.code), test.name);
    EXPECT_TRUE(kit::failed(kit::E_FAIL));
    EXPECT_FALSE(kit::failed(kit::S_OK));
}

// A method "Go", a property "Value" that can be read and written, a read-only "Name".
class Sample : public kit::MemberTable {
public:
    Sample() {
        // Go answers the number of arguments it got, so a call with {1, 2} returns 2 and shows
        // that invoke passed the arguments through.
        addMethod("Go", [](const kit::Arguments& args) {
            return kit::CallResult::of(static_cast<std::int32_t>(args.size()));
        });
        // Value has both a getter and a setter, while Name has only a getter, so a write to Name
        // has no handler to reach.
        addProperty(
            "Value", [this] { return kit::CallResult::of(value); },
            [this](const kit::AutoValue& given) {
                value = given;
                return kit::CallResult{};
            });
        addProperty("Name", [] { return kit::CallResult::of(QStringLiteral("sample")); });
    }
    kit::AutoValue value;
};

TEST(Automation, MembersAreFoundWithoutRegardToCase) {
    Sample sample;
    for (const char* name : {"Go", "GO", "go", "gO"})
        EXPECT_EQ(sample.memberId(QString::fromLatin1(name)), sample.memberId(u"Go")) << name;
    EXPECT_NE(sample.memberId(u"VALUE"), std::nullopt);
    // A name that merely starts with a member's name finds nothing, and neither does the empty
    // name.
    EXPECT_EQ(sample.memberId(u"Gone"), std::nullopt);
    EXPECT_EQ(sample.memberId(u""), std::nullopt);
}

TEST(Automation, EachRoleAnswersForItselfOnly) {
    Sample sample;
    const auto go = *sample.memberId(u"GO");
    const auto value = *sample.memberId(u"VALUE");
    const auto name = *sample.memberId(u"NAME");
    using Kind = kit::InvokeKind;
    // A member answers only the kinds of call it registered; any other kind gives
    // DISP_E_MEMBERNOTFOUND. A property read takes no arguments and a write takes exactly one; any
    // other count gives DISP_E_BADPARAMCOUNT.
    const struct {
        kit::MemberId id;
        Kind kind;
        kit::Arguments args;
        kit::HResult code;
    } cases[] = {
        // the roles each member has
        {go, Kind::Method, {1, 2}, kit::S_OK},
        {value, Kind::PropertyGet, {}, kit::S_OK},
        {value, Kind::PropertyPut, {5}, kit::S_OK},
        // the roles it lacks
        {go, Kind::PropertyGet, {}, kit::DISP_E_MEMBERNOTFOUND},
        {value, Kind::Method, {}, kit::DISP_E_MEMBERNOTFOUND},
        {name, Kind::PropertyPut, {QStringLiteral("x")}, kit::DISP_E_MEMBERNOTFOUND},
        // the wrong number of arguments for a property
        {value, Kind::PropertyGet, {1}, kit::DISP_E_BADPARAMCOUNT},
        {value, Kind::PropertyPut, {}, kit::DISP_E_BADPARAMCOUNT},
        {value, Kind::PropertyPut, {1, 2}, kit::DISP_E_BADPARAMCOUNT},
        // an id that names nothing
        {99, Kind::Method, {}, kit::DISP_E_MEMBERNOTFOUND},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(testing::Message() << "member " << test.id << " role " << int(test.kind));
        // Only the code is compared in this loop; the values are checked after it.
        EXPECT_EQ(sample.invoke(test.id, test.kind, test.args).code, test.code);
    }
    // The {5} write comes before the failing writes in the table, so value still being 5 shows
    // that the writes with no arguments or two arguments stored nothing.
    EXPECT_EQ(sample.value, kit::AutoValue(5)) << "the write took its one argument";
    EXPECT_EQ(sample.invoke(go, Kind::Method, {1, 2}).value, kit::AutoValue(2));
}

TEST(Automation, ArgumentsAreCheckedForPresenceAndType) {
    const kit::Arguments args{7, QStringLiteral("text")};
    // argumentAs returns either the value of the asked type or a CallResult that carries the
    // failure code: DISP_E_TYPEMISMATCH for a wrong type, DISP_E_BADPARAMCOUNT for an index past
    // the end.
    EXPECT_EQ(std::get<std::int32_t>(kit::argumentAs<std::int32_t>(args, 0)), 7);
    EXPECT_EQ(std::get<QString>(kit::argumentAs<QString>(args, 1)), "text");
    EXPECT_EQ(std::get<kit::CallResult>(kit::argumentAs<QString>(args, 0)).code,
              kit::DISP_E_TYPEMISMATCH);
    EXPECT_EQ(std::get<kit::CallResult>(kit::argumentAs<std::int32_t>(args, 2)).code,
              kit::DISP_E_BADPARAMCOUNT);
}

TEST(Automation, ComponentsAreCreatedByTheirIdentifier) {
    QWidget* seenSite = nullptr;
    int made = 0;
    kit::registerComponent("Sample.Component", [&](QWidget* site) {
        seenSite = site;
        ++made;
        return kit::Creation{kit::S_OK, std::make_shared<Sample>(), {}};
    });
    QWidget site;
    // The identifier matches even though its case differs from the registration, and the factory
    // receives the given site.
    const kit::Creation created = kit::createComponent("sample.COMPONENT", &site);
    EXPECT_EQ(created.code, kit::S_OK);
    ASSERT_NE(created.object, nullptr);
    EXPECT_NE(created.object->memberId(u"Go"), std::nullopt);
    EXPECT_EQ(seenSite, &site);

    // An unregistered identifier answers REGDB_E_CLASSNOTREG with no object and never reaches the
    // factory, so made stays 1.
    const kit::Creation unknown = kit::createComponent("No.Such.Component", &site);
    EXPECT_EQ(unknown.code, kit::REGDB_E_CLASSNOTREG);
    EXPECT_EQ(unknown.object, nullptr);
    EXPECT_EQ(made, 1);

    // A second registration of the identifier replaces the first.
    kit::registerComponent("SAMPLE.component", [](QWidget*) {
        return kit::Creation{kit::E_FAIL, nullptr, QStringLiteral("gone")};
    });
    // The new factory's text comes back, and made staying 1 shows that the first factory is no
    // longer called.
    EXPECT_EQ(kit::createComponent("Sample.Component", nullptr).exceptionText, "gone");
    EXPECT_EQ(made, 1);
}

TEST(Automation, AModuleRegistersItsComponentsOnFirstUse) {
    kit::registerComponentModule("Test.Module", COMPONENT_MODULE);
    // Loading matches the identifier without regard to case, as creation does.
    EXPECT_TRUE(kit::loadComponentModule("test.MODULE"));
    // The text that the module's component reports is kept, so the second round can show that it
    // did not change.
    const QString first = kit::createComponent("Test.Module", nullptr).exceptionText;
    EXPECT_TRUE(first.startsWith("entry ")) << first.toStdString();
    EXPECT_TRUE(kit::loadComponentModule("Test.Module"));
    EXPECT_EQ(kit::createComponent("Test.Module", nullptr).exceptionText, first)
        << "the entry point runs once";
}

// The callback given to registerComponentModule runs once before the first attempt to open the
// module, even when opening then fails, and never on later attempts.
TEST(Automation, AModulesHostIsPreparedOnceBeforeTheModuleFirstOpens) {
    const struct {
        const char* progId;
        QString modulePath;
    } cases[] = {
        // Opens, then registers no such component.
        {"Test.Prepared", QStringLiteral(COMPONENT_MODULE)},
        // Prepared although the module then fails to open: preparing comes first.
        {"Test.PreparedMissing", QStringLiteral("/nonexistent/module.so")},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.progId);
        int prepared = 0;
        kit::registerComponentModule(test.progId, test.modulePath, [&] { ++prepared; });
        EXPECT_EQ(prepared, 0) << "registering loads nothing";
        // Loading fails in both cases: the first module opens but does not register Test.Prepared,
        // and the second path has no file.
        EXPECT_FALSE(kit::loadComponentModule(test.progId));
        EXPECT_EQ(prepared, 1);
        EXPECT_EQ(kit::createComponent(test.progId, nullptr).code, kit::E_FAIL);
        EXPECT_FALSE(kit::loadComponentModule(test.progId));
        EXPECT_EQ(prepared, 1) << "tried again, the host is not prepared again";
    }
}

// Loading ahead gives the error that says what failed and why; a creation fails with the same
// text.
TEST(Automation, AModuleThatFailsFailsTheCreationAndSaysWhy) {
    // Each case fails at a different step: opening the file (genCode Open), finding the entry
    // point registerModuleComponents, or the entry point not registering the requested identifier
    // (both genCode Automation).
    const struct {
        const char* progId;
        QString modulePath;
        int genCode;
        std::string description;
    } cases[] = {
        {"Test.Missing", QStringLiteral("/nonexistent/module.so"), rt::GenCode::Open,
         "cannot load /nonexistent/module.so: cannot open shared object file: No such file or "
         "directory"},
        // a library that is no component module
        {"Test.NoEntry", QStringLiteral("libm.so.6"), rt::GenCode::Automation,
         "libm.so.6 has no entry point registerModuleComponents"},
        {"Test.Unregistered", QStringLiteral(COMPONENT_MODULE), rt::GenCode::Automation,
         COMPONENT_MODULE " registers no component Test.Unregistered"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.progId);
        kit::registerComponentModule(test.progId, test.modulePath);
        // Two rounds show that a failed load is not remembered as done: the same error, marked as
        // retryable, comes again.
        for (int attempt = 1; attempt <= 2; ++attempt) {
            const rt::Result<void> loaded = kit::loadComponentModule(test.progId);
            ASSERT_FALSE(loaded);
            EXPECT_EQ(loaded.error().genCode, test.genCode);
            EXPECT_EQ(loaded.error().description, test.description);
            EXPECT_TRUE(loaded.error().canRetry);

            // Creation fails with E_FAIL and carries the same description as its exceptionText.
            const kit::Creation failure = kit::createComponent(test.progId, nullptr);
            EXPECT_EQ(failure.code, kit::E_FAIL);
            EXPECT_EQ(failure.object, nullptr);
            EXPECT_EQ(failure.exceptionText.toStdString(), test.description);
        }
    }

    // An identifier with neither a factory nor a module gives an Automation error with subCode
    // 0x0154 from loadComponentModule, while createComponent answers REGDB_E_CLASSNOTREG.
    const rt::Result<void> unknown = kit::loadComponentModule("No.Such.Component");
    ASSERT_FALSE(unknown);
    EXPECT_EQ(unknown.error().genCode, rt::GenCode::Automation);
    EXPECT_EQ(unknown.error().subCode, 0x0154);
    EXPECT_EQ(unknown.error().description, "component No.Such.Component is not registered");
    EXPECT_EQ(kit::createComponent("No.Such.Component", nullptr).code, kit::REGDB_E_CLASSNOTREG);
}

} // namespace
