#pragma once
// The pages of a loaded web page as a PDF: the vector document that both the preview and the
// printer receive, so what the preview shows is what prints.

#include "rt/result.h"

#include <QByteArray>
#include <QPageLayout>
#include <chrono>

class QWebEnginePage;

namespace browser {

// How long the engine may take to lay a page out.
inline constexpr std::chrono::milliseconds kLayoutLimit = std::chrono::minutes(1);

// The default printer's paper (A4 when it names none), portrait, 10 mm margins.
[[nodiscard]] QPageLayout defaultPageLayout();

// The page laid out on the given paper, or why not (the error's description, system text): the
// engine gave no answer within the limit, its answer was empty, or the page's process had ended
// or ended meanwhile (page_process.h). The wait runs the engine's events but leaves user input
// queued; it ends as soon as the engine reports the end of the page's process, and at once when
// the page has no process. An answer that comes after the wait gave up is dropped.
//
//   pageToPdf(page, defaultPageLayout())     -> "%PDF-1.4 ..."
//   the page's process killed meanwhile      -> "its page process was killed (exit code 9)"
//   a page that takes longer than the limit  -> "the browser engine gave no answer within 60
//                                               seconds"
[[nodiscard]] rt::Result<QByteArray> pageToPdf(QWebEnginePage& page, const QPageLayout& layout,
                                               std::chrono::milliseconds limit = kLayoutLimit);

} // namespace browser
