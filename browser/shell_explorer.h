#pragma once
// ShellExplorer: the web-browser component, created as "Shell.Explorer" and reached only by name.
//
//   Navigate2(path or URL)   starts loading; a path without a scheme is a local file
//   DOCUMENT                 the document of the last navigation (READYSTATE), none before one
//   ExecWB(7, 1[, in, out])  modal print preview of the loaded page; returns once it is closed
//   ExecWB(6, 2)             prints the loaded page once on the default printer, no dialog
//
// Any other ExecWB command or option answers OLECMDERR_E_NOTSUPPORTED; a print that the spooler
// refuses (no default printer, a refused job) answers DISP_E_EXCEPTION with the spooler's words.
//
// Local pages, given as a path or as a file: URL without a host, load through the browser's
// scheme for local files (local_file_scheme.h): a local page that declares no charset and has no
// byte-order mark reads, previews and prints as Windows-1252 whatever its bytes, and one that
// declares its charset keeps it. The view's URL is then the scheme's, "invoice-file:/path". Any
// other URL (http:, data:, ...) loads as it is, with Windows-1252 as the engine's default for a
// page that declares nothing. A local file that is missing, or no plain file, shows the engine's
// error page; its document still becomes "complete".

#include "kit/automation.h"

#include <QObject>
#include <QPointer>
#include <QWebEngineView>
#include <memory>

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
    [[nodiscard]] QString jobTitle() const;
    void askReadyState();

    QObject m_context; // receives the view's signals for as long as this object lives
    QPointer<QWebEngineView> m_view;
    std::shared_ptr<WebDocument> m_document;
    bool m_printing = false;
};

} // namespace browser
