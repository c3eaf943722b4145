#include "browser/shell_explorer.h"

#include "browser/local_file_scheme.h"
#include "browser/page_pdf.h"
#include "browser/print_preview.h"
#include "browser/spooler.h"
#include "browser/web_document.h"
#include "kit/codepage.h"
#include "kit/wait.h"

#include <QFileInfo>
#include <QLayout>
#include <QScopedValueRollback>
#include <QUrl>
#include <QWebEnginePage>
#include <QWebEngineScript>
#include <QWebEngineSettings>
#include <QWebEngineView>

namespace browser {
namespace {

constexpr std::int32_t kPrint = 6;
constexpr std::int32_t kPrintPreview = 7;
constexpr std::int32_t kPromptUser = 1;
constexpr std::int32_t kDontPromptUser = 2;
constexpr std::chrono::seconds kLoadAgainLimit(30);
constexpr char kWindowClosed[] = "the browser's window is closed";

// A path, or a file: URL on this machine, as the URL of the browser's scheme for local files;
// any other URL as it is.
QUrl urlOf(const QString& target) {
    const QUrl url(target, QUrl::StrictMode);
    // A scheme of one letter would be a drive; none is a path.
    if (!url.isValid() || url.scheme().size() <= 1)
        return localFileUrl(QFileInfo(target).absoluteFilePath());
    if (!url.isLocalFile() || !url.host().isEmpty())
        return url;
    QUrl local = localFileUrl(url.toLocalFile());
    local.setQuery(url.query(QUrl::FullyEncoded), QUrl::StrictMode);
    local.setFragment(url.fragment(QUrl::FullyEncoded), QUrl::StrictMode);
    return local;
}

// The view, with the scheme for local files registered first: the view may be what starts the
// engine.
QWebEngineView* newView(QWidget* site) {
    registerLocalFileScheme();
    return new QWebEngineView(site);
}

} // namespace

ShellExplorer::ShellExplorer(QWidget* site) : m_view(newView(site)) {
    if (site->layout())
        site->layout()->addWidget(m_view);
    // A page that declares no charset is the program's own 8-bit text: local pages come through
    // the scheme that says so; for others it is the engine's default.
    serveLocalFiles(*m_view->page()->profile());
    m_view->settings()->setDefaultTextEncoding(QStringLiteral("windows-1252"));
    QWebEnginePage* page = m_view->page();
    QObject::connect(page, &QWebEnginePage::loadStarted, &m_context, [this] {
        if (m_document)
            m_document->setReadyState(ReadyState::Loading);
    });
    QObject::connect(page, &QWebEnginePage::loadProgress, &m_context, [this] { askReadyState(); });
    QObject::connect(page, &QWebEnginePage::loadFinished, &m_context, [this] {
        if (m_document)
            m_document->setReadyState(ReadyState::Complete);
    });
    QObject::connect(
        page, &QWebEnginePage::renderProcessTerminated, &m_context,
        [this](const QWebEnginePage::RenderProcessTerminationStatus& status, int exitCode) {
            m_processEnd = processEnd(status, exitCode);
            m_processEndReported = false;
            if (m_document)
                m_document->setReadyState(ReadyState::Complete);
        });

    addMethod("Navigate2", [this](const kit::Arguments& args) { return navigate2(args); });
    addProperty("Document", [this] { return document(); });
    addMethod("ExecWB", [this](const kit::Arguments& args) { return execWB(args); });
}

ShellExplorer::~ShellExplorer() = default;

void ShellExplorer::askReadyState() {
    // The engine tells when loading starts and ends; the parsed state in between comes from the
    // page itself, asked in a script world of our own that the page's scripts cannot reach.
    if (!m_view || !m_document)
        return;
    const std::weak_ptr<WebDocument> asked = m_document;
    m_view->page()->runJavaScript(
        QStringLiteral("document.readyState"), QWebEngineScript::ApplicationWorld,
        [asked](const QVariant& state) {
            const auto document = asked.lock();
            if (document && document->readyState() == ReadyState::Loading &&
                state.toString() == QLatin1String("interactive"))
                document->setReadyState(ReadyState::Interactive);
        });
}

kit::CallResult ShellExplorer::navigate2(const kit::Arguments& args) {
    if (args.size() > 1)
        return kit::CallResult::failure(kit::DISP_E_BADPARAMCOUNT);
    const auto target = kit::argumentAs<QString>(args, 0);
    if (const auto* refused = std::get_if<kit::CallResult>(&target))
        return *refused;
    if (!m_view)
        return kit::CallResult::exception(QString::fromLatin1(kWindowClosed));
    m_document = std::make_shared<WebDocument>();
    m_target = urlOf(std::get<QString>(target));
    m_processEnd.reset();
    m_view->load(m_target);
    return {};
}

kit::CallResult ShellExplorer::document() const {
    if (!m_view || !m_document)
        return {};
    return kit::CallResult::of(std::shared_ptr<kit::Dispatch>(m_document));
}

kit::CallResult ShellExplorer::execWB(const kit::Arguments& args) {
    if (args.size() > 4)
        return kit::CallResult::failure(kit::DISP_E_BADPARAMCOUNT);
    // The option first: too few arguments is a count failure whatever their types.
    const auto option = kit::argumentAs<std::int32_t>(args, 1);
    if (const auto* refused = std::get_if<kit::CallResult>(&option))
        return *refused;
    const auto command = kit::argumentAs<std::int32_t>(args, 0);
    if (const auto* refused = std::get_if<kit::CallResult>(&command))
        return *refused;
    const std::int32_t asked = std::get<std::int32_t>(command);
    const std::int32_t prompt = std::get<std::int32_t>(option);
    const bool previewAsked = asked == kPrintPreview && prompt == kPromptUser;
    const bool printAsked = asked == kPrint && prompt == kDontPromptUser && args.size() == 2;
    if (!previewAsked && !printAsked)
        return kit::CallResult::failure(kit::OLECMDERR_E_NOTSUPPORTED);
    if (!m_view)
        return kit::CallResult::exception(QString::fromLatin1(kWindowClosed));
    // The engine lays out one page for printing at a time.
    if (m_printing)
        return kit::CallResult::failure(kit::OLECMDERR_E_DISABLED);
    const QScopedValueRollback busy(m_printing, true);
    return previewAsked ? preview() : print();
}

QString ShellExplorer::title() const {
    if (!m_view)
        return {};
    const QString title = m_view->page()->title();
    // A page without a title of its own is titled with its URL.
    return title == m_view->page()->url().toString() ? QString() : title;
}

// The preview's title and the print job's name: the title, else the page's file name.
QString ShellExplorer::jobTitle() const {
    const QString title = this->title();
    return title.isEmpty() ? m_view->page()->url().fileName() : title;
}

// The page as messages name it: the title, else the path or URL it was loaded from.
QString ShellExplorer::pageName() const {
    const QString title = this->title();
    if (!title.isEmpty())
        return title;
    return m_target.scheme() == QLatin1String(kLocalFileScheme) ? localFilePath(m_target)
                                                                : m_target.toString();
}

rt::Result<QByteArray> ShellExplorer::layOut(const QPageLayout& layout) {
    if (!m_view)
        return rt::Error{.description = kWindowClosed};
    if (m_processEnd && m_processEndReported) {
        if (rt::Result<void> loaded = loadAgain(); !loaded)
            return std::move(loaded).error();
    }
    if (m_processEnd) {
        m_processEndReported = true;
        return rt::Error{.description = processEndText(*m_processEnd)};
    }
    rt::Result<QByteArray> pdf = pageToPdf(*m_view->page(), layout);
    // An end that came during the layout is in its error.
    m_processEndReported = m_processEnd.has_value();
    return pdf;
}

// Loads the page of the last navigation again, in a new process, and waits until it has loaded
// or its process has ended (again).
rt::Result<void> ShellExplorer::loadAgain() {
    m_processEnd.reset();
    kit::Wait loaded(kLoadAgainLimit);
    loaded.endOn(m_view->page(), &QWebEnginePage::loadFinished);
    loaded.endOn(m_view->page(), &QWebEnginePage::renderProcessTerminated);
    m_view->load(m_target);
    const bool ended = loaded.run();
    if (!m_view)
        return rt::Error{.description = kWindowClosed};
    if (ended)
        return {};
    return rt::Error{.genCode = rt::GenCode::Timeout,
                     .description = "it did not load again within " +
                                    std::to_string(kLoadAgainLimit.count()) + " seconds"};
}

kit::CallResult ShellExplorer::layoutFailure(const rt::Error& error) const {
    return kit::CallResult::exception("cannot lay out " + pageName() +
                                      " for printing: " + kit::fromSystemText(error.description));
}

kit::CallResult ShellExplorer::preview() {
    const QPageLayout pageLayout = defaultPageLayout();
    rt::Result<QByteArray> pdf = layOut(pageLayout);
    if (!pdf)
        return layoutFailure(pdf.error());
    PrintPreview dialog(m_view->window(), jobTitle(), std::move(*pdf), pageLayout,
                        [this](const QPageLayout& layout) { return layOut(layout); });
    dialog.exec();
    return {};
}

kit::CallResult ShellExplorer::print() {
    PrintJob job;
    job.title = jobTitle();
    // The spooler's client starts while the engine lays the page out.
    SpoolJob spool(job);
    const rt::Result<QByteArray> pdf = layOut(defaultPageLayout());
    if (!pdf)
        return layoutFailure(pdf.error());
    if (const rt::Result<void> spooled = spool.send(*pdf); !spooled)
        return kit::CallResult::exception("cannot print " + pageName() + ": " +
                                          kit::fromSystemText(spooled.error().description));
    return {};
}

} // namespace browser
