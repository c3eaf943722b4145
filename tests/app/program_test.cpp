/*
 * Runs the built program as a child process with every display variable removed. It checks that
 * the program exits normally with code 1 and writes exactly one line to standard error.
 */
#include <QProcess>
#include <gtest/gtest.h>

namespace {

TEST(Program, WithoutADisplayItSaysSoInOneLineAndFails) {
    QProcess program;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(name);
    program.setProcessEnvironment(environment);
    program.start(PROGRAM, {});
    // Waits at most 30 seconds for the program to finish.
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no crash";
    EXPECT_EQ(program.exitCode(), 1);
    EXPECT_EQ(program.readAllStandardError(),
              "invoice-report: no display to open the window on (DISPLAY is not set)\n");
}

} // namespace
