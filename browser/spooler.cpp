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
    arguments << "-n" << QString::number(job.copies);
    if (!job.pageRanges.isEmpty())
        arguments << "-o"
                  << "page-ranges=" + job.pageRanges;
    arguments << "-";
    m_lp.start("lp", arguments);
}

Spooled SpoolJob::send(const QByteArray& pdf) {
    kit::Wait wait(kSpoolLimit);
    wait.endOn(&m_lp, &QProcess::finished);
    QObject::connect(&m_lp, &QProcess::errorOccurred, [&wait](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            wait.end();
    });
    // lp may have ended already (it could not start, or refused the job before reading it).
    if (m_lp.state() != QProcess::NotRunning) {
        m_lp.write(pdf);
        m_lp.closeWriteChannel();
        if (!wait.run() && m_lp.state() != QProcess::NotRunning) {
            m_lp.kill();
            return {false, QStringLiteral("the print spooler did not answer")};
        }
    }
    if (m_lp.error() == QProcess::FailedToStart)
        return {false, "cannot start lp: " + m_lp.errorString()};
    if (m_lp.exitStatus() != QProcess::NormalExit || m_lp.exitCode() != 0) {
        const QString said =
            kit::fromSystemText(m_lp.readAllStandardError().toStdString()).trimmed();
        return {false, said.isEmpty() ? QStringLiteral("lp failed") : said};
    }
    return {true, {}};
}

Spooled spoolPdf(const QByteArray& pdf, const PrintJob& job) {
    return SpoolJob(job).send(pdf);
}

} // namespace browser
