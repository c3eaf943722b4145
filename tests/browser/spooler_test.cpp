#include "browser/spooler.h"
#include "tests/scoped_environment_variable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in for `lp` first on the PATH: it keeps its arguments and its input in the folder, and
// fails the way a file in the folder says: "refuse" with a message and exit status 1, "silent"
// with exit status 3 alone, "crash" killed by a signal.
class FakeLp : public testing::Test {
protected:
    FakeLp() : m_path("PATH", (m_folder.path().toUtf8() + ":" + qgetenv("PATH")).constData()) {
        const QString script = m_folder.filePath("lp");
        QFile file(script);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\n"
                   "dir=$(dirname \"$0\")\n"
                   "printf '%s\\n' \"$@\" > \"$dir/arguments\"\n"
                   "cat > \"$dir/input\"\n"
                   "if [ -e \"$dir/refuse\" ]; then echo 'lp: Error - no default destination' >&2; "
                   "exit 1; fi\n"
                   "if [ -e \"$dir/silent\" ]; then exit 3; fi\n"
                   "if [ -e \"$dir/crash\" ]; then kill -KILL $$; fi\n");
        file.close();
        file.setPermissions(file.permissions() | QFileDevice::ExeOwner);
    }

    QByteArray kept(const char* name) const {
        QFile file(m_folder.filePath(name));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    QTemporaryDir m_folder;
    const ScopedEnvironmentVariable m_path;
};

TEST_F(FakeLp, TheDocumentGoesOnTheInputWithTheJobsSettingsAsArguments) {
    static constexpr char bytes[] = "%PDF-1.4\n\x00\xFF binary\n%%EOF\n";
    const QByteArray pdf(bytes, sizeof bytes - 1);
    const struct {
        browser::PrintJob job;
        QByteArray arguments;
    } cases[] = {
        // the default destination, one copy
        {{{}, "index.html", 1, {}}, "-t\nindex.html\n-n\n1\n-\n"},
        // a named printer, copies and pages; a title that looks like an option stays a title
        {{"PDF", "-o x", 3, "2-4"}, "-d\nPDF\n-t\n-o x\n-n\n3\n-o\npage-ranges=2-4\n-\n"},
    };
    for (const auto& test : cases) {
        const rt::Result<void> spooled = browser::spoolPdf(pdf, test.job);
        EXPECT_TRUE(spooled) << spooled.error().description;
        EXPECT_EQ(kept("arguments"), test.arguments);
        EXPECT_EQ(kept("input"), pdf) << "byte for byte";
    }
}

TEST_F(FakeLp, ARefusalSaysWhy) {
    const struct {
        const char* how;
        std::string said;
    } cases[] = {
        // the spooler's own words, with lp's exit status
        {"refuse", "lp: Error - no default destination (exit status 1)"},
        // the exit status alone when it said nothing
        {"silent", "lp ended with exit status 3"},
        {"crash", "lp crashed"},
    };
    for (const auto& test : cases) {
        SCOPED_TRACE(test.how);
        QFile how(m_folder.filePath(test.how));
        ASSERT_TRUE(how.open(QIODevice::WriteOnly));
        const rt::Result<void> spooled = browser::spoolPdf("%PDF", {});
        ASSERT_FALSE(spooled);
        EXPECT_EQ(spooled.error().description, test.said);
        how.remove();
    }
}

TEST_F(FakeLp, AJobDroppedUnsentSendsNothing) {
    { browser::SpoolJob unsent({}); }
    EXPECT_TRUE(kept("input").isEmpty());
}

TEST(Spooler, AMissingSpoolerIsSaid) {
    const ScopedEnvironmentVariable path("PATH", "/nonexistent");
    const rt::Result<void> spooled = browser::spoolPdf("%PDF", {});
    ASSERT_FALSE(spooled);
    EXPECT_EQ(spooled.error().description, "cannot start lp: execvp: No such file or directory");
}

} // namespace
