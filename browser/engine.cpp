#include "browser/engine.h"

#include "browser/local_file_scheme.h"
#include "browser/shell_explorer.h"
#include "kit/automation.h"

#include <QLoggingCategory>
#include <QWebEnginePage>
#include <QWebEngineProfile>

namespace browser {

void registerComponents() {
    // Before the engine starts, which reads its schemes only then.
    registerLocalFileScheme();
    // The engine describes its graphics set-up on every start; nobody using the program needs it.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.webenginecontext.info=false"));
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
