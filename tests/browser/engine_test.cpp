#include "browser/engine.h"
#include "browser/page_pdf.h"
#include "kit/wait.h"
#include "page_fixture.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <vector>

namespace {

// The processes below this one: the engine's zygotes and the renderers they fork for pages.
int descendants() {
    std::vector<int> tree{static_cast<int>(QCoreApplication::applicationPid())};
    for (bool grown = true; grown;) {
        grown = false;
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const int pid = entry.toInt(&number);
            if (!number || std::find(tree.begin(), tree.end(), pid) != tree.end())
                continue;
            std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
            std::string text((std::istreambuf_iterator<char>(stat)), {});
            const auto close = text.rfind(')');
            int parent = -1;
            char state = 0;
            if (close == std::string::npos ||
                std::sscanf(text.c_str() + close + 2, "%c %d", &state, &parent) != 2 ||
                state == 'Z')
                continue;
            if (std::find(tree.begin(), tree.end(), parent) != tree.end()) {
                tree.push_back(pid);
                grown = true;
            }
        }
    }
    return static_cast<int>(tree.size()) - 1;
}

// Waits until the condition holds; false when ten seconds pass first.
bool eventually(const std::function<bool()>& condition) {
    kit::Wait wait(std::chrono::seconds(10));
    QTimer poll;
    poll.callOnTimeout([&] {
        if (condition())
            wait.end();
    });
    poll.start(10);
    return condition() || wait.run();
}

// Shows the page's HTML until it has loaded.
bool load(QWebEnginePage& page, const QString& html) {
    kit::Wait loaded(std::chrono::seconds(30));
    loaded.endOn(&page, &QWebEnginePage::loadFinished);
    page.setHtml(html);
    return loaded.run();
}

class WarmUp : public testing_pages::PageFixture {};

TEST_F(WarmUp, ServesAPageMeanwhileThenLetsGoOfEverything) {
    // The engine's processes are up before the warm-up starts, and counted once a page's own
    // renderer has gone again.
    int idle = 0;
    {
        QWebEnginePage starter(QWebEngineProfile::defaultProfile());
        ASSERT_TRUE(load(starter, QStringLiteral("<p>start</p>")));
        idle = descendants();
    }
    ASSERT_TRUE(eventually([&] { return descendants() < idle; }));
    idle = descendants();

    // The longest the thread went without running its events, from a tick every 5 ms.
    QElapsedTimer clock;
    qint64 lastTick = 0;
    qint64 longestHeld = 0;
    QTimer ticks;
    ticks.callOnTimeout([&] {
        longestHeld = std::max(longestHeld, clock.elapsed() - lastTick);
        lastTick = clock.elapsed();
    });
    clock.start();
    ticks.start(5);

    // Shared: a test that stops early leaves the warm-up still to end.
    const auto done = std::make_shared<bool>(false);
    browser::prewarm([done] { *done = true; });
    {
        // A page shown and laid out for printing while the warm-up runs.
        QWebEnginePage page(QWebEngineProfile::defaultProfile());
        ASSERT_TRUE(load(page, QStringLiteral("<p>Invoice 1</p>")));
        EXPECT_TRUE(browser::pageToPdf(page, browser::defaultPageLayout()).startsWith("%PDF"));
    }
    EXPECT_TRUE(eventually([&] { return *done; })) << "the warm-up ends";
    ticks.stop();
    EXPECT_LT(longestHeld, 250) << "the warm-up holds the thread in short steps only";
    EXPECT_TRUE(eventually([&] { return descendants() <= idle; }))
        << "no renderer stays behind: " << descendants() << " processes, " << idle << " before";

    bool againDone = false;
    browser::prewarm([&] { againDone = true; });
    EXPECT_TRUE(againDone) << "once warm, at once";
}

} // namespace
