#include "browser/engine.h"

#include "browser/shell_explorer.h"
#include "kit/automation.h"

#include <QApplication>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace browser {

void registerComponents() {
    kit::registerComponent("Shell.Explorer", [](QWidget* site) -> kit::Creation {
        if (!site)
            return {kit::E_FAIL, nullptr, QStringLiteral("the web browser needs a window")};
        return {kit::S_OK, std::make_shared<ShellExplorer>(site), {}};
    });
}

void prewarm() {
    // A page kept for the whole run holds the engine's processes up.
    static QWebEnginePage* const warm = [] {
        auto* page = new QWebEnginePage(QWebEngineProfile::defaultProfile(), qApp);
        page->setHtml(QString());
        return page;
    }();
    (void)warm;
}

} // namespace browser
