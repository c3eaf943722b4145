/*
 * Pushes the wait cursor on Qt's override stack when made and pops it when destroyed, so nested
 * objects unwind in order.
 */
#include "kit/wait_cursor.h"

#include <QApplication>
#include <QCursor>

namespace kit {

WaitCursor::WaitCursor() {
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

WaitCursor::~WaitCursor() {
    QApplication::restoreOverrideCursor();
}

} // namespace kit
