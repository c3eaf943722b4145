#include "browser/spooler.h"
#include "tests/scoped_environment_variable.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A stand-in for `lp` first on the PATH: it keeps its arguments and its input in the folder, and
// fails with a message when the folder holds a file "refuse".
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
                   "exit 1; fi\n");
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
        const browser::Spooled spooled = browser::spoolPdf(pdf, test.job);
        EXPECT_TRUE(spooled.accepted) << spooled.error.toStdString();
        EXPECT_EQ(kept("arguments"), test.arguments);
        EXPECT_EQ(kept("input"), pdf) << "byte for byte";
    }
}

TEST_F(FakeLp, ARefusalComesBackInTheSpoolersWords) {
    QFile(m_folder.filePath("refuse")).open(QIODevice::WriteOnly);
    const browser::Spooled spooled = browser::spoolPdf("%PDF", {});
    EXPECT_FALSE(spooled.accepted);
    EXPECT_EQ(spooled.error, "lp: Error - no default destination");
}

TEST_F(FakeLp, AJobDroppedUnsentSendsNothing) {
    { browser::SpoolJob unsent({}); }
    EXPECT_TRUE(kept("input").isEmpty());
}

TEST(Spooler, AMissingSpoolerIsSaid) {
    const ScopedEnvironmentVariable path("PATH", "/nonexistent");
    const browser::Spooled spooled = browser::spoolPdf("%PDF", {});
    EXPECT_FALSE(spooled.accepted);
    EXPECT_TRUE(spooled.error.startsWith("cannot start lp: ")) << spooled.error.toStdString();
}

} // namespace
