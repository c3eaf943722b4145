/*
 * Lays out a web page as PDF bytes and picks a default page layout. pageToPdf asks the engine for
 * a print layout, then runs a local wait until the answer comes, the page's process ends, or the
 * limit passes. The answer callback and the wait meet through a shared record that the callback
 * keeps alive. The wait clears its pointer in that record when it returns, so a late answer only
 * stores its bytes and never touches the finished wait.
 */
#include "browser/page_pdf.h"

#include "browser/page_process.h"
#include "kit/wait.h"

#include <QPrinterInfo>
#include <QWebEnginePage>
#include <cstdio>
#include <memory>
#include <optional>

namespace browser {
namespace {

rt::Error noAnswer(std::chrono::milliseconds limit) {
    char seconds[32];
    // %g drops trailing zeros, so the default 60000 ms reads "60" in the message.
    std::snprintf(seconds, sizeof seconds, "%g", std::chrono::duration<double>(limit).count());
    return rt::Error{
        .genCode = rt::GenCode::Timeout,
        .description =
            std::string("the browser engine gave no answer within ") + seconds + " seconds",
    };
}

} // namespace

QPageLayout defaultPageLayout() {
    QPageSize paper = QPrinterInfo::defaultPrinter().defaultPageSize();
    // With no default printer, or one that names no paper, the size is invalid and A4 is used.
    if (!paper.isValid())
        paper = QPageSize(QPageSize::A4);
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

rt::Result<QByteArray> pageToPdf(QWebEnginePage& page, const QPageLayout& layout,
                                 std::chrono::milliseconds limit) {
    // Without a process the engine takes the request and never answers it.
    if (page.renderProcessPid() == 0)
        return rt::Error{.description = "its page process has ended"};

    // The engine answers through the event loop; the answer may come after a wait that gave up.
    struct Answer {
        std::optional<QByteArray> pdf;
        kit::Wait* wait = nullptr;
    };
    // Shared because the engine's callback holds its own copy and may run after this function has
    // returned.
    const auto answer = std::make_shared<Answer>();
    kit::Wait wait(limit);
    answer->wait = &wait;
    std::optional<ProcessEnd> ended;
    // The lambda captures locals by reference, so its connection must not outlive this frame;
    // destroying the context object disconnects it.
    QObject watch; // the connection below goes with it
    QObject::connect(
        &page, &QWebEnginePage::renderProcessTerminated, &watch,
        [&](const QWebEnginePage::RenderProcessTerminationStatus& status, int exitCode) {
            // No answer follows the end of the process, so the wait stops at once instead of
            // running to the limit.
            ended = processEnd(status, exitCode);
            wait.end();
        });
    page.printToPdf(
        [answer](const QByteArray& pdf) {
            answer->pdf = pdf;
            if (answer->wait)
                answer->wait->end();
        },
        layout);
    wait.run();
    // Cleared before the stack-held wait goes out of scope, so a later answer finds null and skips
    // end().
    answer->wait = nullptr;

    // A non-empty PDF wins even if the process ended afterwards. A recorded end then explains a
    // missing or empty answer before the timeout does.
    if (answer->pdf && !answer->pdf->isEmpty())
        return *answer->pdf;
    if (ended)
        return rt::Error{.description = processEndText(*ended)};
    if (!answer->pdf)
        return noAnswer(limit);
    return rt::Error{.description = "the browser engine gave an empty document"};
}

} // namespace browser
