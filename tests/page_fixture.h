#pragma once
// Pages for the tests that run the browser engine: a host window set as the kit's default
// parent, the browser component registered, HTML files written byte for byte into a temporary
// folder, and a watch for the print preview.

#include "browser/engine.h"
#include "browser/print_preview.h"
#include "kit/window.h"
#include "tests/gui_helpers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QWidget>
#include <chrono>
#include <functional>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

// Test failures show a QString as its text.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace testing_pages {

class PageFixture : public testing::Test {
protected:
    PageFixture() : m_host(new QWidget) {
        browser::registerComponents();
        m_host.hWnd()->resize(640, 480);
        m_host.hWnd()->show();
        kit::setDefaultParent(&m_host);
    }
    ~PageFixture() override { kit::setDefaultParent(nullptr); }

    // Writes the bytes as a file of the folder, its own folders made as needed, and gives its
    // path. The name is UTF-8.
    std::string writePage(const std::string& name, std::string_view bytes) {
        const QString path = m_folder.filePath(QString::fromStdString(name));
        EXPECT_TRUE(QDir().mkpath(QFileInfo(path).path()));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    // Calls the action once, with the preview, when a print preview stands as the modal window;
    // the test then opens the preview and the action runs inside its loop. Without a preview
    // within a minute the test fails and the modal window that stands instead is closed
    // (gui_test::whenModalWindow).
    void whenPreviewShows(std::function<void(browser::PrintPreview&)> action) {
        gui_test::whenModalWindow(
            [](QWidget* modal) { return qobject_cast<browser::PrintPreview*>(modal) != nullptr; },
            [action = std::move(action)](QWidget* modal) {
                action(*qobject_cast<browser::PrintPreview*>(modal));
            },
            std::chrono::minutes(1), "print preview", &m_previewWatch);
    }

    kit::TWindow m_host;
    QTemporaryDir m_folder;

private:
    QObject m_previewWatch; // the watches of whenPreviewShows end with the test
};

} // namespace testing_pages
