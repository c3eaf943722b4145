/*
 * Checks that a kit::WaitCursor sets the application's override cursor to the wait shape while it
 * is in scope, that a nested one keeps that shape, and that no override remains once the outer one
 * ends.
 */
#include "kit/wait_cursor.h"

#include <QApplication>
#include <QCursor>
#include <gtest/gtest.h>

namespace {

TEST(WaitCursor, ShowsTheBusyPointerWhileItStandsAndPutsThePreviousOneBack) {
    // Starting with no override lets the last check tell whether every WaitCursor put its cursor
    // back.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        const kit::WaitCursor busy;
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            const kit::WaitCursor nested;
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << "the outer one still stands";
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

} // namespace
