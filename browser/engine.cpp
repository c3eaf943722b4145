#include "browser/engine.h"

#include "browser/local_file_scheme.h"
#include "browser/page_pdf.h"
#include "browser/shell_explorer.h"
#include "kit/automation.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QPdfDocument>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <vector>

namespace browser {
namespace {

// A page with text, so that laying it out and drawing its PDF load fonts as the invoice does.
constexpr const char* kWarmUpPage =
    "<!DOCTYPE html><html><body style=\"font-family: sans-serif\"><p>Warm-up <b>1</b></p>"
    "</body></html>";

// The size in pixels at which the preview first draws a page of that size in points: the
// paper's real size on the primary screen.
QSize previewSize(QSizeF points) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return points.toSize();
    return (points * screen->logicalDotsPerInchX() / 72.0 * screen->devicePixelRatio()).toSize();
}

// The warm-up's steps, each run from the event loop. Everything it makes is its child, and it
// deletes itself at the end.
class WarmUp : public QObject {
public:
    WarmUp() : m_page(new QWebEnginePage(QWebEngineProfile::defaultProfile(), this)) {
        QObject::connect(m_page, &QWebEnginePage::loadFinished, this, [this] { layOut(); });
        m_page->setHtml(QString::fromLatin1(kWarmUpPage));
    }

    void whenDone(std::function<void()> done) {
        if (done)
            m_done.push_back(std::move(done));
    }

    ~WarmUp() override {
        for (const auto& done : m_done)
            done();
    }

private:
    void layOut() {
        QObject::disconnect(m_page, nullptr, this, nullptr);
        // The default printer's paper, as a preview asks for it; the PDF comes through the event
        // loop.
        const QPointer<WarmUp> self(this);
        m_page->printToPdf(
            [self](const QByteArray& pdf) {
                if (self)
                    QTimer::singleShot(0, self, [self, pdf] { self->draw(pdf); });
            },
            defaultPageLayout());
    }

    void draw(const QByteArray& pdf) {
        // The page and its renderer go first; the PDF is drawn here at the preview's size, into
        // an image that nothing shows.
        delete std::exchange(m_page, nullptr);
        auto* buffer = new QBuffer(this);
        buffer->setData(pdf);
        buffer->open(QIODevice::ReadOnly);
        auto* document = new QPdfDocument(this);
        const auto render = [this, document] {
            if (document->status() == QPdfDocument::Status::Loading || m_drawn)
                return;
            m_drawn = true;
            if (document->pageCount() > 0)
                (void)document->render(0, previewSize(document->pagePointSize(0)));
            deleteLater();
        };
        QObject::connect(document, &QPdfDocument::statusChanged, this, render);
        document->load(buffer);
        render();
    }

    QWebEnginePage* m_page;
    bool m_drawn = false;
    std::vector<std::function<void()>> m_done;
};

struct WarmUpState {
    bool started = false;
    QPointer<WarmUp> running;
};

WarmUpState& warmUpState() {
    static WarmUpState state;
    return state;
}

} // namespace

void registerComponents() {
    // Before the engine starts, which reads its schemes only then.
    registerLocalFileScheme();
    kit::registerComponent("Shell.Explorer", [](QWidget* site) -> kit::Creation {
        if (!site)
            return {kit::E_FAIL, nullptr, QStringLiteral("the web browser needs a window")};
        return {kit::S_OK, std::make_shared<ShellExplorer>(site), {}};
    });
}

void prewarm(std::function<void()> done) {
    WarmUpState& state = warmUpState();
    if (state.running) {
        state.running->whenDone(std::move(done));
        return;
    }
    if (state.started) {
        if (done)
            done();
        return;
    }
    state.started = true;
    state.running = new WarmUp;
    state.running->whenDone(std::move(done));
    // The engine's own clean-up runs as the application ends; a warm-up still under way goes
    // first (clean-up routines run last added, first run).
    qAddPostRoutine([] { delete warmUpState().running; });
}

} // namespace browser
