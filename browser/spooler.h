#pragma once
// Hands a PDF to the print spooler (CUPS) as one job, through the `lp` command with its arguments
// given one by one (no shell) and the document on its standard input, so the printer receives
// the vector pages as they are.
//
//   spoolPdf(pdf, job)             starts lp, sends the document, waits for the spooler's answer
//
//   SpoolJob spool(job);           starts lp at once: it gets ready while the document is made
//   ... make the PDF ...
//   spool.send(pdf);               a job dropped unsent is cancelled before it reaches a printer

#include "rt/result.h"

#include <QByteArray>
#include <QProcess>
#include <QString>

namespace browser {

struct PrintJob {
    QString printer; // empty: the system's default destination
    QString title;   // the job's name in the queue
    int copies = 1;
    QString pageRanges; // empty: every page; else as "1-3,5"
};

class SpoolJob {
public:
    explicit SpoolJob(const PrintJob& job);
    SpoolJob(const SpoolJob&) = delete;
    SpoolJob& operator=(const SpoolJob&) = delete;

    // Sends the document and waits until the spooler has taken the job or refused it (at most
    // 30 seconds). Call once. A failure says why (system text): "cannot start lp: ..." when
    // there is no lp to run; the spooler's own words and lp's exit status when it refused the
    // job ("lp: Error - no default destination (exit status 1)"), its exit status alone when it
    // said nothing; "lp crashed"; or that it gave no answer within the 30 seconds.
    [[nodiscard]] rt::Result<void> send(const QByteArray& pdf);

private:
    QProcess m_lp;
};

[[nodiscard]] rt::Result<void> spoolPdf(const QByteArray& pdf, const PrintJob& job);

} // namespace browser
