/*
 * Tests the error dialog's "View report" button. Each test runs in a fresh current directory
 * holding error.log. viewReportTwice presses the button twice, records what the dialog shows, then
 * leaves through the default button. With Desktop installed, the file URL handler takes the
 * report. Without it, the offscreen platform cannot open files, so the dialog either shows the
 * report's text in a read-only window or, when the file cannot be read, a line that says why.
 */
#include "kit/error_dialog.h"
#include "tests/gui_helpers.h"
#include "tests/temporary_directory.h"

#include <QDesktopServices>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QUrl>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

namespace {

// Stands in for the desktop's application for files while it stands: it takes every file it is
// given.
class Desktop : public QObject {
    Q_OBJECT

public:
    // Every file URL that QDesktopServices is asked to open goes to the slot named open; Q_OBJECT
    // and the moc include at the end make that slot callable by name.
    Desktop() { QDesktopServices::setUrlHandler("file", this, "open"); }
    // Removing the handler restores the platform's own behaviour for the tests that follow.
    ~Desktop() override { QDesktopServices::unsetUrlHandler("file"); }
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    QList<QUrl> opened;

public slots:
    void open(const QUrl& url) { opened << url; }
};

// What the error dialog showed after "View report" was pressed twice.
struct Seen {
    bool dialogOpen = false;
    QString problem; // the dialog's word on the report; empty when it says nothing
    int reportWindows = 0;
    bool reportShown = false;
    bool reportReadOnly = false;
    QString reportText;
};

Seen viewReportTwice() {
    Seen seen;
    // The controls are found by object name, so those names are what the tests depend on in the
    // dialog.
    gui_test::whenModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<kit::ErrorDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        QPushButton* report = dialog->findChild<QPushButton*>("report");
        // A second press must neither open a second report window nor close the dialog.
        report->click();
        report->click();
        seen.dialogOpen = dialog->isVisible();
        const auto* problem = dialog->findChild<QLabel*>("reportProblem");
        // The problem text is recorded only while its label is visible, so a hidden label reads as
        // empty.
        if (problem && problem->isVisible())
            seen.problem = problem->text();
        const QList<QPlainTextEdit*> views = dialog->findChildren<QPlainTextEdit*>("reportView");
        seen.reportWindows = static_cast<int>(views.size());
        if (!views.isEmpty()) {
            seen.reportShown = views[0]->isVisible() && views[0]->isWindow();
            seen.reportReadOnly = views[0]->isReadOnly();
            seen.reportText = views[0]->toPlainText();
        }
        // The default button ends choose with Choice::Default, which the caller checks.
        dialog->findChild<QPushButton*>("default")->click();
    });
    kit::ErrorDialog dialog(
        {"Error 24/21 cannot write file index.html: MEMOWRIT", {"MAIN"}, false, true, "error.log"});
    EXPECT_EQ(dialog.choose(), kit::ErrorDialog::Choice::Default);
    return seen;
}

class ErrorDialogReport : public testing::Test {
protected:
    const TemporaryCurrentDirectory m_directory;
    // Members are initialised in declaration order, so the temporary directory is already current
    // when this path is made absolute.
    const QString m_reportPath = QDir::current().absoluteFilePath("error.log");
};

TEST_F(ErrorDialogReport, TheDesktopOpensTheReportAndTheDialogStaysOpen) {
    // The contents do not matter here, because Desktop takes the file without reading it.
    std::ofstream("error.log") << "Called from:\n   MAIN\n";
    const Desktop desktop;
    const Seen seen = viewReportTwice();
    EXPECT_EQ(desktop.opened,
              (QList<QUrl>{QUrl::fromLocalFile(m_reportPath), QUrl::fromLocalFile(m_reportPath)}));
    EXPECT_TRUE(seen.dialogOpen);
    EXPECT_EQ(seen.reportWindows, 0);
    EXPECT_EQ(seen.problem, "");
}

// The offscreen platform the tests run on has no application to open files with, as a desktop
// without one for text files: the desktop's open fails there for real.
TEST_F(ErrorDialogReport, WhenTheDesktopCannotOpenTheReportTheDialogShowsItsText) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    // Both checks guard the premise that the desktop's open really fails on this platform.
    ASSERT_FALSE(QDesktopServices::openUrl(QUrl::fromLocalFile(m_reportPath)));
    // The path holds UTF-8 bytes outside ASCII; the text shown must decode them as UTF-8.
    std::ofstream("error.log") << "Error 24/13 cannot write file /home/M\xC3\xBCller/index.html: "
                                  "Permission denied: MEMOWRIT\nCalled from:\n   MAIN\n";
    const Seen seen = viewReportTwice();
    EXPECT_TRUE(seen.dialogOpen);
    EXPECT_EQ(seen.reportWindows, 1) << "the second press shows the same window again";
    EXPECT_TRUE(seen.reportShown);
    EXPECT_TRUE(seen.reportReadOnly);
    EXPECT_EQ(seen.reportText, QStringLiteral(u"Error 24/13 cannot write file /home/M\u00fcller/"
                                              u"index.html: Permission denied: MEMOWRIT\n"
                                              u"Called from:\n   MAIN\n"));
    EXPECT_EQ(seen.problem, "");
}

TEST_F(ErrorDialogReport, AReportThatCanBeNeitherOpenedNorReadIsSaidToBeSo) {
    ASSERT_EQ(QGuiApplication::platformName(), "offscreen");
    // Each reason has %1, filled with the absolute report path when it is compared.
    const struct {
        const char* name;
        void (*make)();
        QString reason;
    } cases[] = {
        {"missing", [] {}, "cannot open file %1: No such file or directory"},
        {"a folder", [] { std::filesystem::create_directory("error.log"); },
         "cannot read file %1: Is a directory"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        // The cases share one directory and a folder cannot be undone here, so "missing" has to
        // run before "a folder".
        test.make();
        const Seen seen = viewReportTwice();
        EXPECT_TRUE(seen.dialogOpen);
        EXPECT_EQ(seen.reportWindows, 0);
        EXPECT_EQ(seen.problem, "The report could not be shown: " + test.reason.arg(m_reportPath));
    }
}

} // namespace

#include "error_dialog_test.moc"
