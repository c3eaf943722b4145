#pragma once
// Pages for the browser tests: a host window set as the kit's default parent, the browser
// component registered, and HTML files written byte for byte into a temporary folder.

#include "browser/engine.h"
#include "kit/window.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QWidget>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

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

    // Writes the bytes as a file of the folder and gives its path.
    std::string writePage(const std::string& name, std::string_view bytes) {
        const QString path = m_folder.filePath(QString::fromStdString(name));
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return path.toStdString();
    }

    kit::TWindow m_host;
    QTemporaryDir m_folder;
};

} // namespace testing_pages
