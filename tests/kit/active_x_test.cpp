/*
 * Tests for kit::TActiveX, which builds a control around a component that is named by identifier.
 * The fixture registers "Test.Pinger" with a factory that keeps the component it made in m_pinger,
 * so tests can inspect what the control hosts. A control's parent comes either from the call or
 * from kit::setDefaultParent. The fixture resets the default parent to null on teardown, so no
 * later test places a control in a window that is gone. ErrorAnswers records each error a failed
 * creation raises and decides whether the creation is retried or given up.
 */
#include "kit/active_x.h"
#include "rt/error.h"
#include "tests/error_answers.h"
#include "tests/temporary_directory.h"

#include <QApplication>
#include <QLabel>
#include <QLayout>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <string>

namespace {

// A visual component: a label inside its site, a method "Ping" and a property "Document".
class Pinger : public kit::MemberTable {
public:
    // The label goes into the site's layout, so the site handed to the factory must already have
    // one; the first test checks that the label ends up inside the control's host.
    explicit Pinger(QWidget* site) : label(new QLabel(QStringLiteral("pinger"), site)) {
        site->layout()->addWidget(label);
        addMethod("Ping", [this](const kit::Arguments& args) {
            ++pings;
            // Ping echoes its first argument, or an empty value when it gets none, so a test sees
            // both that the call arrived and that its value came back through Do.
            return kit::CallResult::of(args.empty() ? kit::AutoValue() : args.front());
        });
        addProperty("Document", [] { return kit::CallResult::of(QStringLiteral("the document")); });
    }
    QLabel* label;
    int pings = 0;
};

using testing_errors::ErrorAnswers;

class ActiveX : public testing::Test {
protected:
    ActiveX() : m_window(new QWidget) {
        // Each creation replaces m_pinger, so it holds only the latest component made under this
        // identifier.
        kit::registerComponent("Test.Pinger", [this](QWidget* site) {
            m_pinger = std::make_shared<Pinger>(site);
            return kit::Creation{kit::S_OK, m_pinger, {}};
        });
        m_window.hWnd()->resize(600, 400);
        m_window.hWnd()->show();
    }
    ~ActiveX() override { kit::setDefaultParent(nullptr); }

    kit::TWindow m_window;
    std::shared_ptr<Pinger> m_pinger;
};

TEST_F(ActiveX, StandsAsAVisibleTabStopInTheTopLeftCornerOfTheDefaultParent) {
    kit::setDefaultParent(&m_window);
    const auto control = kit::TActiveX::New(nullptr, "Test.Pinger");
    ASSERT_NE(control, nullptr);
    QWidget* host = control->hWnd();
    EXPECT_EQ(host->parentWidget(), m_window.hWnd());
    // With no position given, the host stands at the origin with a size of 200 by 200.
    EXPECT_EQ(host->geometry(), QRect(0, 0, 200, 200));
    EXPECT_TRUE(host->isVisible());
    EXPECT_TRUE(host->focusPolicy() & Qt::TabFocus);
    EXPECT_EQ(m_window.aControls(), std::vector<std::shared_ptr<kit::TControl>>{control});
    EXPECT_EQ(control->cProgId(), "Test.Pinger");
    ASSERT_NE(m_pinger, nullptr);
    EXPECT_EQ(m_pinger->label->parentWidget(), host) << "the component shows inside its host";
}

TEST_F(ActiveX, MembersAreCalledByName) {
    const auto control = kit::TActiveX::New(&m_window, "Test.Pinger");
    ASSERT_NE(control, nullptr);
    // The names are written in upper case while the component registered "Ping" and "Document", so
    // these calls rely on lookup that ignores case; the int argument comes back as an int32
    // OleValue, and the QString property comes back as std::string.
    EXPECT_EQ(control->Do("PING", {5}), kit::OleValue(std::int32_t(5)));
    EXPECT_EQ(control->Get("DOCUMENT"), kit::OleValue(std::string("the document")));
    EXPECT_EQ(m_pinger->pings, 1);
}

TEST_F(ActiveX, EndLeavesTheListAndClosesWhenTheLoopNextRuns) {
    kit::setDefaultParent(&m_window);
    auto control = kit::TActiveX::New(nullptr, "Test.Pinger");
    ASSERT_NE(control, nullptr);
    // End takes the control out of the window's list at once but only schedules the widget's
    // deletion, so the host still exists until deferred deletes are delivered.
    control->End();
    EXPECT_TRUE(m_window.aControls().empty());
    EXPECT_NE(control->hWnd(), nullptr);
    QApplication::processEvents();
    // Deferred deletes posted outside a running event loop are delivered here explicitly, because
    // processEvents alone does not delete the widget.
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(control->hWnd(), nullptr);
    // The control still answers Do after its window is gone, with an empty value.
    EXPECT_EQ(control->Do("Ping"), kit::OleValue()) << "the component outlives its window";
}

TEST_F(ActiveX, AComponentThatCannotBeCreatedRaisesAnErrorThatCanBeRetried) {
    kit::setDefaultParent(&m_window);
    // The first answer makes the component exist, then asks to try again.
    ErrorAnswers handler([](const rt::Error&) {
        kit::registerComponent("Test.Late", [](QWidget* site) {
            return kit::Creation{kit::S_OK, std::make_shared<Pinger>(site), {}};
        });
        return rt::Action::Retry;
    });
    // The first attempt raises one error for the unregistered identifier; the handler registers a
    // factory and answers Retry, so the second attempt succeeds and records no second error.
    const auto control = kit::TActiveX::New(nullptr, "Test.Late");
    ASSERT_EQ(handler.errors.size(), 1u);
    const rt::Error& error = handler.errors[0];
    EXPECT_EQ(error.genCode, 1001);
    EXPECT_EQ(error.subCode, 0x0154);
    EXPECT_EQ(error.description, "cannot create component Test.Late: REGDB_E_CLASSNOTREG");
    EXPECT_EQ(error.args, std::vector<std::string>{"Test.Late"});
    ASSERT_NE(control, nullptr);
    // The failed first attempt leaves nothing in the list; only the retried control is there.
    EXPECT_EQ(m_window.aControls().size(), 1u) << "only the control that was made";
}

TEST_F(ActiveX, FailuresThatAreGivenUpAnswerNull) {
    kit::registerComponent("Test.Broken", [](QWidget*) {
        return kit::Creation{kit::E_FAIL, nullptr, QStringLiteral("engine missing")};
    });
    // One case has a factory that reports E_FAIL with its own text; the other has no parent at
    // all, neither passed nor default, and reports genCode 20 as a control error instead of a
    // component error.
    const struct {
        kit::TWindow* defaultParent;
        const char* progId;
        int genCode;
        const char* description;
    } cases[] = {
        {&m_window, "Test.Broken", 1001, "cannot create component Test.Broken: engine missing"},
        {nullptr, "Test.Pinger", 20,
         "cannot create control Test.Pinger: there is no window to host it"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.progId);
        kit::setDefaultParent(test.defaultParent);
        // Answering Default gives the failure up, so New returns null. The handler is made inside
        // the loop, so each case starts with no recorded errors and the previous handler returns
        // at the end of each pass.
        ErrorAnswers handler(std::vector<rt::Action>{rt::Action::Default});
        EXPECT_EQ(kit::TActiveX::New(nullptr, test.progId), nullptr);
        ASSERT_EQ(handler.errors.size(), 1u);
        EXPECT_EQ(handler.errors[0].genCode, test.genCode);
        EXPECT_EQ(handler.errors[0].description, test.description);
        EXPECT_TRUE(m_window.aControls().empty());
        // Checks that no widget is left under the window, not only that aControls is empty.
        EXPECT_TRUE(m_window.hWnd()->findChildren<QWidget*>().empty()) << "no host left behind";
    }
}

// The line that the error dialog shows and the report holds names the component, the module and
// the loader's reason.
TEST_F(ActiveX, AComponentWhoseModuleCannotBeLoadedRaisesAnErrorThatSaysWhy) {
    const TemporaryCurrentDirectory directory;
    const std::string notALibrary = std::filesystem::current_path().string() + "/component.so";
    // A file of 200 'x' characters is no shared object, so the loader rejects it for its header
    // instead of for being missing.
    std::ofstream(notALibrary) << std::string(200, 'x') << "\n";
    const struct {
        std::string modulePath;
        std::string report;
    } cases[] = {
        {"/nonexistent/component.so",
         "Error 1001/16389 cannot create component Test.Unbuilt: cannot load "
         "/nonexistent/component.so: cannot open shared object file: No such file or directory: "
         "TACTIVEX:NEW"},
        {notALibrary, "Error 1001/16389 cannot create component Test.Unbuilt: cannot load " +
                          notALibrary + ": invalid ELF header: TACTIVEX:NEW"},
    };
    kit::setDefaultParent(&m_window);
    for (const auto& test : cases) {
        SCOPED_TRACE(test.modulePath);
        // Registering another path for the same identifier changes which file the next New tries
        // to load.
        kit::registerComponentModule("Test.Unbuilt", QString::fromStdString(test.modulePath));
        ErrorAnswers handler(std::vector<rt::Action>{rt::Action::Default});
        EXPECT_EQ(kit::TActiveX::New(nullptr, "Test.Unbuilt"), nullptr);
        ASSERT_EQ(handler.errors.size(), 1u);
        // rt::describe joins both codes, the description and the procedure TACTIVEX:NEW into the
        // one report line.
        EXPECT_EQ(rt::describe(handler.errors[0]), test.report);
        EXPECT_TRUE(m_window.aControls().empty());
    }
}

} // namespace
