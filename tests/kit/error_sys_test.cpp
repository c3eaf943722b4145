/*
 * Tests the kit's error handler, installed by ERRORSYS, through rt::raise. The tests cover which
 * errors are defaulted without asking, which ones bring up the error dialog, and what each button
 * does to the returned Recovery, to ERRORLEVEL and to loaded resources. They also cover the report
 * written to error.log in the current directory. User drives the dialogs from a 10 ms timer while
 * raise waits inside the modal dialog. It presses buttons by object name, records what each dialog
 * showed, and takes file URLs so that "View report" succeeds.
 */
#include "kit/error_dialog.h"
#include "kit/error_sys.h"
#include "kit/main_loop.h"
#include "kit/resources.h"
#include "rt/call_stack.h"
#include "rt/date.h"
#include "rt/error_level.h"
#include "rt/file_io.h"
#include "rt/settings.h"
#include "tests/temporary_directory.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <regex>

namespace {

// The two flags decide which of the retry and default buttons the dialog offers.
rt::Error writeError(bool canRetry, bool canDefault) {
    return rt::Error{.genCode = rt::GenCode::Write,
                     .subCode = 21,
                     .description = "cannot write file index.html: Is a directory",
                     .operation = "MEMOWRIT",
                     .canRetry = canRetry,
                     .canDefault = canDefault};
}

// Answers the error dialogs of one test as a user would: presses the named buttons one after
// another ("close" closes the dialog instead) and records what the dialog showed.
class User : public QObject {
    Q_OBJECT

public:
    // The timer ticks inside the dialog's own event loop, so presses happen while raise is still
    // waiting for an answer.
    explicit User(QStringList presses) : m_presses(std::move(presses)) {
        m_timer.callOnTimeout(this, &User::act);
        m_timer.start(10);
        QDesktopServices::setUrlHandler("file", this, "open");
    }
    ~User() override { QDesktopServices::unsetUrlHandler("file"); }

    int dialogsSeen = 0;
    QString description;
    QString calls;
    QStringList buttons;
    QList<QUrl> opened;
    bool openAfterViewing = false;

public slots:
    void open(const QUrl& url) { opened << url; }

private:
    void act() {
        auto* dialog = qobject_cast<kit::ErrorDialog*>(QApplication::activeModalWidget());
        // With no error dialog up, or no presses left, a tick does nothing, so extra ticks are
        // harmless.
        if (!dialog || m_presses.isEmpty())
            return;
        // The first tick on a new dialog records its contents. A later tick on the same dialog,
        // after a file was opened, records whether the dialog stayed visible. Every tick that acts
        // uses up exactly one press.
        if (dialog != m_lastDialog) {
            m_lastDialog = dialog;
            ++dialogsSeen;
            description = dialog->findChild<QLabel*>("description")->text();
            calls = dialog->findChild<QPlainTextEdit*>("calls")->toPlainText();
            buttons.clear();
            for (const QPushButton* button : dialog->findChildren<QPushButton*>())
                buttons << button->objectName();
        } else if (!opened.isEmpty()) {
            openAfterViewing = dialog->isVisible();
        }
        const QString press = m_presses.takeFirst();
        if (press == "close")
            dialog->close();
        else
            dialog->findChild<QPushButton*>(press)->click();
    }

    QStringList m_presses;
    QTimer m_timer;
    QObject* m_lastDialog = nullptr;
};

// Each test runs in a fresh current directory, where the handler writes its report, with the
// kit's handler installed and the date format of the program's start.
class ErrorSysTest : public testing::Test {
protected:
    void SetUp() override {
        rt::SET(rt::Setting::DateFormat, std::string("DD-MM-YYYY"));
        kit::ERRORSYS();
    }

    // Raises the error inside REPORT called from MAIN.
    static rt::Recovery raiseInReport(const rt::Error& error) {
        // Each scope names a procedure while it lives, so the error is raised with REPORT
        // innermost and MAIN beneath it.
        rt::ProcedureScope main("MAIN");
        rt::ProcedureScope report("REPORT");
        return rt::raise(error);
    }

private:
    TemporaryCurrentDirectory m_directory;
};

// With canDefault set, a division by zero answers Default with the value 0. The press list is
// never used, because no dialog should appear.
TEST_F(ErrorSysTest, ADivisionByZeroGivesZeroWithoutReportOrDialog) {
    User user({"quit"});
    const rt::Error error{
        .genCode = rt::GenCode::ZeroDivision, .operation = "/", .canDefault = true};

    const rt::Recovery answer = rt::raise(error);
    EXPECT_EQ(answer.action, rt::Action::Default);
    EXPECT_EQ(answer.value, rt::Value(0LL));
    EXPECT_FALSE(std::filesystem::exists("error.log"));
    QApplication::processEvents();
    EXPECT_EQ(user.dialogsSeen, 0);
    EXPECT_EQ(rt::ERRORLEVEL(), 0);
}

TEST_F(ErrorSysTest, TheDialogShowsTheErrorAndOnlyTheWaysOnThatTheOperationAllows) {
    struct Case {
        bool canRetry;
        bool canDefault;
        QStringList buttons;
    };
    // Buttons are listed in the order the dialog holds them: quit first, retry and default only
    // when allowed, report last.
    const Case cases[] = {
        {false, false, {"quit", "report"}},
        {true, false, {"quit", "retry", "report"}},
        {false, true, {"quit", "default", "report"}},
        {true, true, {"quit", "retry", "default", "report"}},
    };
    for (const Case& c : cases) {
        User user({"close"});
        // Closing the dialog ends the program, which shows up here as QuitRequest thrown out of
        // raise.
        EXPECT_THROW(raiseInReport(writeError(c.canRetry, c.canDefault)), rt::QuitRequest);
        EXPECT_EQ(user.dialogsSeen, 1);
        EXPECT_EQ(user.buttons, c.buttons);
        EXPECT_EQ(user.description.toStdString(),
                  "Error 24/21 cannot write file index.html: Is a directory: MEMOWRIT");
        // The calls are listed innermost first.
        EXPECT_EQ(user.calls, "REPORT\nMAIN");
    }
}

TEST_F(ErrorSysTest, QuitOrClosingReleasesTheResourcesSetsErrorLevelOneAndQuits) {
    for (const char* press : {"quit", "close"}) {
        SCOPED_TRACE(press);
        // ERRORLEVEL is reset each round, so the 1 checked afterwards comes from this round's
        // quit.
        rt::ERRORLEVEL(0);
        ASSERT_TRUE(kit::loadResources(RESOURCE_LIBRARY));
        User user({press});
        EXPECT_THROW(raiseInReport(writeError(true, true)), rt::QuitRequest);
        EXPECT_EQ(rt::ERRORLEVEL(), 1);
        EXPECT_TRUE(kit::resourceNames().empty());
    }
}

TEST_F(ErrorSysTest, RetryRetriesOnlyWhileTheMainLoopRuns) {
    {
        // The scope marks the main loop as running only inside this block.
        kit::MainLoopScope mainLoop;
        User user({"retry"});
        EXPECT_EQ(raiseInReport(writeError(true, true)).action, rt::Action::Retry);
        EXPECT_EQ(rt::ERRORLEVEL(), 0);
    }
    // before the main dialog has opened or after it has closed, Retry ends the program
    User user({"retry"});
    EXPECT_THROW(raiseInReport(writeError(true, true)), rt::QuitRequest);
    EXPECT_EQ(rt::ERRORLEVEL(), 1);
}

TEST_F(ErrorSysTest, DefaultGivesUpTheOperationAndGoesOn) {
    User user({"default"});
    const rt::Recovery answer = raiseInReport(writeError(true, true));
    EXPECT_EQ(answer.action, rt::Action::Default);
    // A defaulted write gives an empty Value, unlike the 0 that a division by zero gives.
    EXPECT_EQ(answer.value, rt::Value());
    EXPECT_EQ(rt::ERRORLEVEL(), 0);
}

TEST_F(ErrorSysTest, ViewReportOpensTheReportAndLeavesTheDialogOpen) {
    // The first tick presses report; the second tick sees the opened file, records that the dialog
    // stayed open, then presses default.
    User user({"report", "default"});
    EXPECT_EQ(raiseInReport(writeError(false, true)).action, rt::Action::Default);
    ASSERT_EQ(user.opened.size(), 1);
    EXPECT_EQ(user.opened[0], QUrl::fromLocalFile(QDir::current().absoluteFilePath("error.log")));
    EXPECT_TRUE(user.openAfterViewing);
    EXPECT_EQ(user.dialogsSeen, 1);
}

TEST_F(ErrorSysTest, TheReportNamesTheProgramTheTimeTheErrorAndTheCalls) {
    // The earlier report is longer than the new one, so appending or overwriting only the start
    // would leave text that regex_match, which must match the whole rest, rejects.
    std::ofstream("error.log") << "an earlier report, longer than the new one\n"
                               << std::string(4000, 'x');
    const std::string today = rt::dateToText(rt::DATE());
    User user({"default"});
    (void)raiseInReport(writeError(false, true));

    // The earlier report is replaced, not appended to.
    const std::string report = rt::MEMOREAD("error.log");
    // /proc/self/exe links to the running program's file on Linux, which the report's first line
    // names.
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").string();
    const std::string firstLine = "Application: " + program + "\n";
    ASSERT_EQ(report.substr(0, firstLine.size()), firstLine);
    const std::regex rest("Date: " + today +
                          "  Time: [0-2][0-9]:[0-5][0-9]:[0-5][0-9]\n"
                          "Error 24/21 cannot write file index.html: Is a directory: MEMOWRIT\n"
                          "Called from:\n"
                          "   REPORT\n"
                          "   MAIN\n");
    EXPECT_TRUE(std::regex_match(report.substr(firstLine.size()), rest)) << report;
}

// A path with letters outside ASCII reads as it is named, in the dialog and in the report.
TEST_F(ErrorSysTest, PathsInTheErrorReadAsTheFileSystemNamesThem) {
    // The path mixes UTF-8 bytes outside ASCII with a space and '#'.
    const std::string path = "/home/M\xC3\xBCller Rossi #1/\xCE\xA9\xE6\xBC\xA2/index.html";
    rt::Error error = writeError(false, true);
    error.description = "cannot write file " + path + ": Permission denied";
    User user({"default"});
    (void)raiseInReport(error);

    EXPECT_EQ(user.description,
              QStringLiteral(u"Error 24/21 cannot write file /home/M\u00fcller Rossi "
                             u"#1/\u03a9\u6f22/index.html: Permission denied: MEMOWRIT"));
    // The report keeps the description's bytes unchanged, while the dialog shows them decoded.
    EXPECT_NE(rt::MEMOREAD("error.log").find("cannot write file " + path + ": "), std::string::npos)
        << "the report holds the path's own bytes";
}

TEST_F(ErrorSysTest, AReportThatCannotBeWrittenIsLeftOut) {
    // A folder named error.log makes writing the report fail; the dialog must still appear and the
    // folder must survive.
    std::filesystem::create_directory("error.log");
    User user({"default"});
    EXPECT_EQ(raiseInReport(writeError(false, true)).action, rt::Action::Default);
    EXPECT_EQ(user.dialogsSeen, 1);
    EXPECT_TRUE(std::filesystem::is_directory("error.log"));
}

} // namespace

#include "error_sys_test.moc"
