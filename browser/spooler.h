#pragma once
// Hands a PDF to the print spooler (CUPS) as one job, through the `lp` command with its arguments
// given one by one (no shell) and the document on its standard input, so the printer receives
// the vector pages as they are.
//
//   spoolPdf(pdf, {.title = "index.html"})                        // the default destination
//   spoolPdf(pdf, {.printer = "PDF", .copies = 2, .pageRanges = "1-3"})

#include <QByteArray>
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

// Waits until the spooler has taken the job or refused it (at most 30 seconds).
[[nodiscard]] Spooled spoolPdf(const QByteArray& pdf, const PrintJob& job);

} // namespace browser
