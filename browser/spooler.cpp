#include "browser/spooler.h"

#include "kit/wait.h"

#include <QProcess>

namespace browser {
namespace {
constexpr std::chrono::seconds kSpoolLimit(30);
}

Spooled spoolPdf(const QByteArray& pdf, const PrintJob& job) {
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

    QProcess lp;
    kit::Wait wait(kSpoolLimit);
    wait.endOn(&lp, &QProcess::finished);
    QObject::connect(&lp, &QProcess::errorOccurred, [&wait](QProcess::ProcessError error) {
        if (error == QProcess::FailedToStart)
            wait.end();
    });
    lp.start("lp", arguments);
    lp.write(pdf);
    lp.closeWriteChannel();
    if (!wait.run()) {
        lp.kill();
        return {false, QStringLiteral("the print spooler did not answer")};
    }
    if (lp.error() == QProcess::FailedToStart)
        return {false, "cannot start lp: " + lp.errorString()};
    if (lp.exitStatus() != QProcess::NormalExit || lp.exitCode() != 0) {
        const QString said = QString::fromLocal8Bit(lp.readAllStandardError()).trimmed();
        return {false, said.isEmpty() ? QStringLiteral("lp failed") : said};
    }
    return {true, {}};
}

} // namespace browser
