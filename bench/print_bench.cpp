// The print path's figures in one run: "Run"-like preview latency (PRINTHTML from its call until
// the preview's first page is painted), the peak memory of the largest process while the preview
// is open, the no-prompt print (the print command from its call until the spooler has the job),
// and, as the yardstick, a plain QWebEnginePage::printToPdf of the same page.
//
//   print_bench [--cold] [--runs N]      (from the source folder, which holds invoice/)
//
// The prints go to the tests' PDF queue, never to the machine's default printer, and the files
// that cups-pdf writes of them are removed at the end.
// Without --cold the engine is started first, while the program is idle, as the program does
// once its dialog shows; with --cold the first preview pays for the engine's start.

#include "app/invoice_page.h"
#include "app/placeholders.h"
#include "app/print_html.h"
#include "browser/engine.h"
#include "browser/host.h"
#include "browser/page_view.h"
#include "browser/print_preview.h"
#include "kit/active_x.h"
#include "kit/kit.h"
#include "kit/wait.h"
#include "rt/error.h"
#include "rt/run_time.h"
#include "tests/process_tree.h"

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <QWebEnginePage>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

using Milliseconds = double;

// Kilobytes from a line of /proc/PID/status ("VmHWM:   123456 kB").
long statusKilobytes(int pid, const std::string& field) {
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    }
    return 0;
}

// The largest figure of the field among the process tree, in MB.
double largestMegabytes(const std::string& field) {
    long largest = 0;
    for (const int pid : testing_processes::processTree(::getpid()))
        largest = std::max(largest, statusKilobytes(pid, field));
    return largest / 1024.0;
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values.empty() ? 0 : values[values.size() / 2];
}

// One preview through PRINTHTML: from the call until the preview's first page has been painted.
// Closes the preview then, and gives the largest process's current memory while it was open.
struct PreviewRun {
    Milliseconds firstPage = 0;
    double largestMegabytes = 0;
};

class FirstPaint : public QObject {
public:
    explicit FirstPaint(QElapsedTimer& clock) : m_clock(clock) {}
    Milliseconds at = -1;

protected:
    // Watches the whole application: the first paint of a preview's page view.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && at < 0 && watched->parent() &&
            qobject_cast<browser::PageView*>(watched->parent()))
            at = m_clock.nsecsElapsed() / 1e6;
        return QObject::eventFilter(watched, event);
    }

private:
    QElapsedTimer& m_clock;
};

PreviewRun previewOnce(QApplication* application, const std::string& page) {
    QElapsedTimer clock;
    FirstPaint paint(clock);
    PreviewRun run;
    QTimer probe;
    probe.callOnTimeout([&] {
        auto* preview = qobject_cast<browser::PrintPreview*>(QApplication::activeModalWidget());
        if (!preview)
            return;
        if (paint.at < 0)
            return;
        probe.stop();
        run.firstPage = paint.at;
        run.largestMegabytes = largestMegabytes("VmRSS");
        preview->reject();
    });
    probe.start(1);
    application->installEventFilter(&paint);
    clock.start();
    app::PRINTHTML(page, 1, true);
    application->removeEventFilter(&paint);
    return run;
}

// The print command on a complete page: from the call until the spooler has taken the job.
Milliseconds printOnce(kit::TActiveX& control) {
    QElapsedTimer clock;
    clock.start();
    control.Do("ExecWB", {6, 2});
    return clock.nsecsElapsed() / 1e6;
}

// A plain printToPdf of the page on a page of its own, once it has loaded.
Milliseconds plainPrintToPdf(QWebEnginePage& page) {
    QElapsedTimer clock;
    kit::Wait done(std::chrono::seconds(60));
    clock.start();
    page.printToPdf([&](const QByteArray&) { done.end(); });
    done.run();
    return clock.nsecsElapsed() / 1e6;
}

// Removes the files that cups-pdf wrote of the print jobs since the given time, once all of them
// are there (it names each after its job's title, the page's, with blanks as "_"); waits up to a
// minute for them. Answers how many it removed.
int removePrintedFiles(const QString& title, const QDateTime& since, int jobs) {
    const QDir folder(QDir::home().filePath("PDF"));
    const QString name = QString(title).replace(' ', '_');
    QFileInfoList files;
    for (int attempt = 0; attempt < 120 && files.size() < jobs; ++attempt) {
        kit::WAITSECONDS(0.5);
        files.clear();
        for (const QFileInfo& file : folder.entryInfoList({"*.pdf"}, QDir::Files)) {
            // A file that cups-pdf is still writing has no permissions yet.
            if (file.fileName().contains(name) && file.lastModified() >= since &&
                file.permissions().testFlag(QFileDevice::ReadOwner))
                files.append(file);
        }
    }
    for (const QFileInfo& file : files)
        QFile::remove(file.filePath());
    return int(files.size());
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QTWEBENGINE_DISABLE_SANDBOX"))
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    // The default destination of this process, for lp and for Qt's printers.
    qputenv("LPDEST", PRINT_QUEUE);
    // The engine set up as the program sets it up before it loads the engine.
    browser::prepareHost();
    rt::RunTime runTime;
    QApplication application(argc, argv);
    kit::Kit kit;
    const QStringList arguments = application.arguments();
    const bool cold = arguments.contains("--cold");
    const qsizetype runsAt = arguments.indexOf("--runs");
    const int runs =
        runsAt > 0 && runsAt + 1 < arguments.size() ? arguments[runsAt + 1].toInt() : 5;

    rt::setErrorHandler([](const rt::Error& error) {
        std::fprintf(stderr, "%s\n", rt::describe(error).c_str());
        return rt::Recovery{rt::Action::Default, {}};
    });
    browser::registerComponents();
    kit::TWindow host(new QWidget);
    host.hWnd()->resize(1200, 900);
    host.hWnd()->show();
    kit::setDefaultParent(&host);

    const std::string bytes = app::assemblePage(*app::PLACEHOLDERS());
    const QString path = QDir(QCoreApplication::applicationDirPath()).filePath("bench_index.html");
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes.data(), qint64(bytes.size())) < 0) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    file.close();
    const std::string page = path.toStdString();
    std::printf("page: %s, %zu bytes; engine %s\n", page.c_str(), bytes.size(),
                cold ? "cold (started by the first preview)" : "started ahead, while idle");

    if (!cold) {
        browser::prewarm();
        kit::WAITSECONDS(2);
    }

    std::vector<double> previews;
    double largest = 0;
    double fifth = 0;
    double last = 0;
    for (int run = 1; run <= runs; ++run) {
        const PreviewRun result = previewOnce(&application, page);
        previews.push_back(result.firstPage);
        largest = std::max(largest, result.largestMegabytes);
        if (run == 5)
            fifth = result.largestMegabytes;
        last = result.largestMegabytes;
        kit::SYSREFRESH();
    }
    std::printf("preview, call -> first page painted: first %.0f ms, median %.0f ms, worst %.0f ms "
                "(%d runs)\n",
                previews.front(), median(previews),
                *std::max_element(previews.begin(), previews.end()), runs);
    std::printf("largest process while the preview is open: %.0f MB resident (peak of the "
                "largest process: %.0f MB)\n",
                largest, largestMegabytes("VmHWM"));
    if (runs >= 5)
        std::printf("memory of the largest process: run 5 %.0f MB, run %d %.0f MB\n", fifth, runs,
                    last);

    const auto control = kit::TActiveX::New(nullptr, "Shell.Explorer");
    control->Do("Navigate2", {page});
    kit::Wait loaded(std::chrono::seconds(30));
    QTimer poll;
    poll.callOnTimeout([&] {
        const auto document = control->Get("DOCUMENT");
        if (const auto* object = std::get_if<std::shared_ptr<kit::TOleAuto>>(&document)) {
            if ((*object)->Invoke("READYSTATE") == kit::OleValue(std::string("complete")))
                loaded.end();
        }
    });
    poll.start(10);
    loaded.run();
    poll.stop();
    const QDateTime printsStarted = QDateTime::currentDateTime().addSecs(-1);
    std::vector<double> prints;
    for (int copy = 0; copy < 3; ++copy)
        prints.push_back(printOnce(*control));
    std::printf("print without prompt, command -> job spooled: median %.0f ms, worst %.0f ms (3 "
                "jobs)\n",
                median(prints), *std::max_element(prints.begin(), prints.end()));
    control->End();

    QWebEnginePage plain;
    kit::Wait plainLoaded(std::chrono::seconds(30));
    plainLoaded.endOn(&plain, &QWebEnginePage::loadFinished);
    plain.load(QUrl::fromLocalFile(path));
    plainLoaded.run();
    std::vector<double> plainTimes;
    for (int run = 0; run < 5; ++run)
        plainTimes.push_back(plainPrintToPdf(plain));
    std::printf("yardstick, plain printToPdf of the loaded page: median %.0f ms (5 runs)\n",
                median(plainTimes));
    std::printf("ratio, preview median / printToPdf median: %.1f\n",
                median(previews) / median(plainTimes));
    if (const int removed = removePrintedFiles(plain.title(), printsStarted, 3); removed < 3)
        std::fprintf(stderr, "only %d of the 3 printed files came into ~/PDF from the queue %s\n",
                     removed, PRINT_QUEUE);
    return 0;
}
