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

struct Spooled {
    bool accepted = false;
    QString error; // when not accepted: what the spooler or the system said
};

class SpoolJob {
public:
    explicit SpoolJob(const PrintJob& job);
    SpoolJob(const SpoolJob&) = delete;
    SpoolJob& operator=(const SpoolJob&) = delete;

    // Sends the document and waits until the spooler has taken the job or refused it (at most
    // 30 seconds). Call once.
    [[nodiscard]] Spooled send(const QByteArray& pdf);

private:
    QProcess m_lp;
};

[[nodiscard]] Spooled spoolPdf(const QByteArray& pdf, const PrintJob& job);

} // namespace browser
