#pragma once
// A fresh, empty current directory for one test (for the files a program writes where it runs,
// such as error.log); the previous current directory comes back and the folder goes at the end.

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace test_support {

class ScratchDirectory {
public:
    ScratchDirectory() : m_previous(QDir::currentPath()) {
        EXPECT_TRUE(m_directory.isValid());
        QDir::setCurrent(m_directory.path());
    }
    ~ScratchDirectory() { QDir::setCurrent(m_previous); }
    ScratchDirectory(const ScratchDirectory&) = delete;
    ScratchDirectory& operator=(const ScratchDirectory&) = delete;

    [[nodiscard]] QString path() const { return m_directory.path(); }

private:
    QTemporaryDir m_directory;
    QString m_previous;
};

} // namespace test_support
