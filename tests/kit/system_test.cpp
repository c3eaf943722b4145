#include "kit/system.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>
#include <QWidget>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

TEST(System, FolderOfAPath) {
    struct Case {
        const char* path;
        const char* folder;
    };
    const Case cases[] = {
        // Windows paths: cut after the last separator, a-z upper-cased, other bytes kept.
        {"d:\\Apps\\Inv\\x.exe", "D:\\APPS\\INV\\"},
        {"d:\\Apps\\Inv\\", "D:\\APPS\\INV\\"},
        {"c:\\Programme\\caf\xe9\\r.exe", "C:\\PROGRAMME\\CAF\xe9\\"},
        {"\\\\server\\share\\inv.exe", "\\\\SERVER\\SHARE\\"},
        {"c:/mixed\\dir/x.exe", "C:/MIXED\\DIR/"},
        {"c:x.exe", ""},
        {"\\Apps\\x.exe", "\\APPS\\"},
        {"bin\\Inv\\x.exe", "BIN\\INV\\"},
        // POSIX paths keep their case: the file system tells "Inv" from "INV".
        {"/opt/Inv/bin/invoice-report", "/opt/Inv/bin/"},
        {"/invoice-report", "/"},
        {"/home/Anna/my builds/x", "/home/Anna/my builds/"},
        {"bin/Inv/x", "bin/Inv/"},
        // A path from the root is POSIX even with backslashes or a colon: they are bytes of names.
        {"/home/anna/a\\b/bin/invoice-report", "/home/anna/a\\b/bin/"},
        {"/home/anna/dir\\", "/home/anna/"},
        {"/opt/Inv\\x.exe", "/opt/"},
        {"/c:\\Apps\\x", "/"},
        {"/\\", "/"},
        // No separator, no folder.
        {"invoice-report", ""},
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(kit::CFILEPATH(c.path), c.folder) << c.path;
}

TEST(System, ScreenMetricsFollowThePrimaryScreenOrTheTestsSize) {
    const QSize real = QGuiApplication::primaryScreen()->size();
    EXPECT_EQ(kit::GETSYSMETRICS(0), real.width());
    EXPECT_EQ(kit::GETSYSMETRICS(1), real.height());
    EXPECT_EQ(kit::GETSYSMETRICS(2), 0);

    kit::overrideScreenSize({1366, 768});
    EXPECT_EQ(kit::GETSYSMETRICS(0), 1366);
    EXPECT_EQ(kit::GETSYSMETRICS(1), 768);
    kit::overrideScreenSize({});
    EXPECT_EQ(kit::GETSYSMETRICS(0), real.width());
}

TEST(System, TextWidthsAreMeasuredInTheFontFromWindows1252Bytes) {
    QFont font("TAHOMA");
    font.setPixelSize(18);
    const QFontMetrics metrics(font);
    EXPECT_EQ(kit::GETTEXTWIDTH(nullptr, "", font), 0);
    EXPECT_EQ(kit::GETTEXTWIDTH(nullptr, "Run", font), metrics.horizontalAdvance("Run"));
    EXPECT_EQ(kit::GETTEXTWIDTH(nullptr, "\x80", font),
              metrics.horizontalAdvance(QString(QChar(0x20AC))));
    EXPECT_GT(kit::GETTEXTWIDTH(nullptr, "Run", font), 0);

    QFont larger = font;
    larger.setPixelSize(36);
    EXPECT_GT(kit::GETTEXTWIDTH(nullptr, "Run", larger), kit::GETTEXTWIDTH(nullptr, "Run", font));

    QWidget window;
    EXPECT_EQ(kit::GETTEXTWIDTH(&window, "Run", font), kit::GETTEXTWIDTH(nullptr, "Run", font));
}

// Run in a copy of this test binary placed under a long folder name: the copy checks that it
// finds its own full path, and so its folder, at any length.
TEST(System, ModuleFileNameIsTheRunningExecutable) {
    const std::string path = kit::GETMODULEFILENAME(kit::GETINSTANCE());
    if (const char* expected = std::getenv("EXPECTED_MODULE_FILE_NAME")) {
        EXPECT_EQ(path, expected);
        return;
    }
    EXPECT_EQ(path, std::filesystem::canonical("/proc/self/exe").string());
    EXPECT_TRUE(std::filesystem::path(path).is_absolute());
}

TEST(System, ModuleFileNameIsNotCutShortInALongFolder) {
    namespace fs = std::filesystem;
    const fs::path self = fs::canonical("/proc/self/exe");
    fs::path folder = fs::temp_directory_path() / "module-file-name";
    fs::remove_all(folder);
    for (int level = 0; level < 4; ++level)
        folder /= std::string(90, char('a' + level));
    fs::create_directories(folder);
    const fs::path copy = folder / self.filename();
    fs::copy_file(self, copy);
    // with the kit's libraries, which it finds beside itself
    for (const auto& entry : fs::directory_iterator(self.parent_path())) {
        if (entry.path().filename().string().starts_with("libinvoice-"))
            fs::copy_file(entry.path(), folder / entry.path().filename());
    }
    ASSERT_GT(copy.string().size(), 300u);

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("EXPECTED_MODULE_FILE_NAME", QString::fromStdString(copy.string()));
    child.setProcessEnvironment(environment);
    child.start(QString::fromStdString(copy.string()),
                {"--gtest_filter=System.ModuleFileNameIsTheRunningExecutable"});
    ASSERT_TRUE(child.waitForFinished(30000));
    EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
    fs::remove_all(fs::temp_directory_path() / "module-file-name");
}

} // namespace
