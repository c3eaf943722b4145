#include "browser/engine.h"

#include "browser/shell_explorer.h"
#include "kit/automation.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineSettings>

namespace browser {
namespace {

// The engine's settings for every page: a page that declares no charset is the program's own
// 8-bit text.
void configureEngine() {
    static const bool configured = [] {
        QWebEngineProfile::defaultProfile()->settings()->setDefaultTextEncoding(
            QStringLiteral("windows-1252"));
        return true;
    }();
    (void)configured;
}

} // namespace

void registerComponents() {
    kit::registerComponent("Shell.Explorer", [](QWidget* site) -> kit::Creation {
        if (!site)
            return {kit::E_FAIL, nullptr, QStringLiteral("the web browser needs a window")};
        configureEngine();
        return {kit::S_OK, std::make_shared<ShellExplorer>(site), {}};
    });
}

void prewarm() {
    configureEngine();
    // A page kept for the whole run holds the engine's processes up.
    static QWebEnginePage* const warm = [] {
        auto* page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), qApp);
        page->setHtml(QString());
        return page;
    }();
    (void)warm;
}

} // namespace browser
