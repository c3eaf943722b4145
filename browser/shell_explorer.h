#pragma once
// ShellExplorer: the web-browser component, created as "Shell.Explorer" and reached only by name.
//
//   Navigate2(path or URL)   starts loading; a path without a scheme is a local file
//   DOCUMENT                 the document of the last navigation (READYSTATE), none before one
//   ExecWB(7, 1[, in, out])  modal print preview of the loaded page; returns once it is closed
//   ExecWB(6, 2)             prints the loaded page once on the default printer, no dialog
//
// Any other ExecWB command or option answers OLECMDERR_E_NOTSUPPORTED; a print that the spooler
// refuses (no default printer, a refused job) answers DISP_E_EXCEPTION with the spooler's words,
// and a page that cannot be laid out for printing (page_pdf.h) DISP_E_EXCEPTION with the reason:
// "cannot lay out Invoice 12 for printing: the browser engine gave no answer within 60 seconds".
// Messages name the page by its title, or by its path (or URL) when it has none.
//
// The page's process may end at any moment (a crash, a kill, lack of memory; page_process.h).
// The document of a page whose process ended is "complete" at once: its navigation is over. The
// next ExecWB (or the preview's Page Setup) then fails at once with what happened, "cannot lay
// out Invoice 12 for printing: its page process was killed (exit code 9)", as does one under way
// when the process ends; the one after that loads the page again, in a new process, before it
// lays it out (its load may take 30 seconds). So the error handler's Retry tries with a new
// process, and Default gives the command up. When the engine can no longer start page processes
// at all, every command says so at once.
//
// Local pages, given as a path or as a file: URL without a host, load through the browser's
// scheme for local files (local_file_scheme.h): a local page that declares no charset and has no
// byte-order mark reads, previews and prints as Windows-1252 whatever its bytes, and one that
// declares its charset keeps it. The view's URL is then the scheme's, "invoice-file:/path". Any
// other URL (http:, data:, ...) loads as it is, with Windows-1252 as the engine's default for a
// page that declares nothing. A local file that is missing, or no plain file, shows the engine's
// error page; its document still becomes "complete".

#include "browser/page_process.h"
#include "kit/automation.h"
#include "rt/result.h"

#include <QObject>
#include <QPageLayout>
#include <QPointer>
#include <QUrl>
#include <QWebEngineView>
#include <memory>
#include <optional>

namespace browser {

class WebDocument;

class ShellExplorer : public kit::MemberTable {
public:
    // The view fills the site widget (which must have a layout).
    explicit ShellExplorer(QWidget* site);
    ~ShellExplorer() override;

    [[nodiscard]] QWebEngineView* view() const { return m_view; }

private:
    kit::CallResult navigate2(const kit::Arguments& args);
    kit::CallResult document() const;
    kit::CallResult execWB(const kit::Arguments& args);
    kit::CallResult preview();
    kit::CallResult print();
    // The loaded page laid out on the paper, or why not; see above for an ended page process.
    rt::Result<QByteArray> layOut(const QPageLayout& layout);
    rt::Result<void> loadAgain();
    [[nodiscard]] kit::CallResult layoutFailure(const rt::Error& error) const;
    // The page's own title; empty when it has none.
    [[nodiscard]] QString title() const;
    [[nodiscard]] QString jobTitle() const;
    [[nodiscard]] QString pageName() const;
    void askReadyState();

    QObject m_context; // receives the view's signals for as long as this object lives
    QPointer<QWebEngineView> m_view;
    std::shared_ptr<WebDocument> m_document;
    QUrl m_target;                          // what the last navigation loads
    std::optional<ProcessEnd> m_processEnd; // since the page was last loaded
    bool m_processEndReported = false;
    bool m_printing = false;
};

} // namespace browser
