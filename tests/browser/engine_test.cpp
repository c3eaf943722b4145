#include "browser/engine.h"
#include "browser/page_pdf.h"
#include "kit/wait.h"
#include "tests/page_fixture.h"
#include "tests/process_tree.h"

#include <QElapsedTimer>
#include <QTimer>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <algorithm>
#include <functional>
#include <memory>
#include <unistd.h>

namespace {

// The processes below this one: the engine's zygotes and the renderers they fork for pages.
int descendants() {
    return static_cast<int>(testing_processes::processTree(::getpid()).size()) - 1;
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
        const rt::Result<QByteArray> pdf = browser::pageToPdf(page, browser::defaultPageLayout());
        ASSERT_TRUE(pdf) << pdf.error().description;
        EXPECT_TRUE(pdf->startsWith("%PDF"));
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
