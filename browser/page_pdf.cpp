#include "browser/page_pdf.h"

#include "kit/wait.h"

#include <QPrinterInfo>
#include <QWebEnginePage>
#include <memory>

namespace browser {
namespace {
constexpr std::chrono::minutes kPrintLimit(1);
}

QPageLayout defaultPageLayout() {
    QPageSize paper = QPrinterInfo::defaultPrinter().defaultPageSize();
    if (!paper.isValid())
        paper = QPageSize(QPageSize::A4);
    return QPageLayout(paper, QPageLayout::Portrait, QMarginsF(10, 10, 10, 10),
                       QPageLayout::Millimeter);
}

QByteArray pageToPdf(QWebEnginePage& page, const QPageLayout& layout) {
    // The engine answers through the event loop; the answer may come after a wait that gave up.
    struct Answer {
        QByteArray pdf;
        kit::Wait* wait = nullptr;
    };
    const auto answer = std::make_shared<Answer>();
    kit::Wait wait(kPrintLimit);
    answer->wait = &wait;
    page.printToPdf(
        [answer](const QByteArray& pdf) {
            answer->pdf = pdf;
            if (answer->wait)
                answer->wait->end();
        },
        layout);
    wait.run();
    answer->wait = nullptr;
    return answer->pdf;
}

} // namespace browser
