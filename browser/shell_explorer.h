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
// A page that declares no charset is read as Windows-1252 (the engine's default for the page; the
// engine's own charset guess still weighs in where a few stray bytes stand alone).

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
