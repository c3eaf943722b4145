/*
 * Starts the system's lp command for one print job and turns its answer into a result. The
 * constructor builds lp's argument list from a PrintJob and starts the process at once. send then
 * writes the PDF to lp's standard input, closes that input and waits for lp to finish, for at most
 * kSpoolLimit. The outcome is judged in a fixed order: timeout, failure to start, crash, then
 * non-zero exit code. spoolPdf does both steps in one call.
 */
#include "browser/spooler.h"

#include "kit/codepage.h"
#include "kit/wait.h"

namespace browser {
namespace {
constexpr std::chrono::seconds kSpoolLimit(30);
}

SpoolJob::SpoolJob(const PrintJob& job) {
    QStringList arguments;
    if (!job.printer.isEmpty())
        arguments << "-d" << job.printer;
    if (!job.title.isEmpty())
        arguments << "-t" << job.title;
    // The copy count is always passed, even when it is 1.
    arguments << "-n" << QString::number(job.copies);
    if (!job.pageRanges.isEmpty())
        arguments << "-o"
                  << "page-ranges=" + job.pageRanges;
    // A lone "-" makes lp read the document from its standard input.
    arguments << "-";
    m_lp.start("lp", arguments);
}

rt::Result<void> SpoolJob::send(const QByteArray& pdf) {
    kit::Wait wait(kSpoolLimit);
    wait.endOn(&m_lp, &QProcess::finished);
    // A process that fails to start never emits finished, so without this the wait would run the
    // full 30 seconds.
    QObject::connect(&m_lp, &QProcess::errorOccurred, [&wait](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            wait.end();
    });
    // lp may have ended already (it could not start, or refused the job before reading it).
    if (m_lp.state() != QProcess::NotRunning) {
        m_lp.write(pdf);
        // Closing the input gives lp its end of file; without it lp would keep waiting for more
        // data until the limit.
        m_lp.closeWriteChannel();
        // A timeout is reported only when lp is still running; if lp ended as the wait gave up,
        // the checks below judge its answer.
        if (!wait.run() && m_lp.state() != QProcess::NotRunning) {
            m_lp.kill();
            return rt::Error{.genCode = rt::GenCode::Timeout,
                             .description = "the print spooler gave no answer within " +
                                            std::to_string(kSpoolLimit.count()) + " seconds"};
        }
    }
    // Failure to start is checked first, because the exit status and code mean nothing for a
    // process that never ran.
    if (m_lp.error() == QProcess::FailedToStart)
        return rt::Error{.description =
                             "cannot start lp: " + kit::toSystemText(m_lp.errorString())};
    if (m_lp.exitStatus() != QProcess::NormalExit)
        return rt::Error{.description = "lp crashed"};
    if (m_lp.exitCode() != 0) {
        const std::string status = "exit status " + std::to_string(m_lp.exitCode());
        const QByteArray said = m_lp.readAllStandardError().trimmed();
        // With exit code 2 and nothing on standard error, the text is "lp ended with exit status
        // 2".
        return rt::Error{.description = said.isEmpty() ? "lp ended with " + status
                                                       : said.toStdString() + " (" + status + ")"};
    }
    return {};
}

rt::Result<void> spoolPdf(const QByteArray& pdf, const PrintJob& job) {
    return SpoolJob(job).send(pdf);
}

} // namespace browser
