#pragma once
// The pages of a loaded web page as a PDF: the vector document that both the preview and the
// printer receive, so what the preview shows is what prints.

#include <QByteArray>
#include <QPageLayout>

class QWebEnginePage;

namespace browser {

// The default printer's paper (A4 when it names none), portrait, 10 mm margins.
[[nodiscard]] QPageLayout defaultPageLayout();

// The page laid out on the given paper. Empty when the engine could not print it or took longer
// than a minute; the wait runs the engine's events but leaves user input queued.
[[nodiscard]] QByteArray pageToPdf(QWebEnginePage& page, const QPageLayout& layout);

} // namespace browser
