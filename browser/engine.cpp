#include "browser/engine.h"

#include "browser/shell_explorer.h"
#include "kit/automation.h"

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
    // A first page starts the engine and its processes; they stay up for the pages that follow.
    static bool started = false;
    if (started)
        return;
    started = true;
    auto* page = new QWebEnginePage(QWebEngineProfile::defaultProfile());
    QObject::connect(page, &QWebEnginePage::loadFinished, page, &QObject::deleteLater);
    page->setHtml(QString());
}

} // namespace browser
