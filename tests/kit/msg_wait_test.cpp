/*
 * Checks kit::MSGWAIT, which shows a message box for a given number of seconds and returns only
 * once the box is closed. Because the call blocks, a 20 ms timer probes the top-level widgets
 * meanwhile and records in Seen the first visible dialog that has a label. After the call, that
 * record is compared with the expected look: text read as Windows-1252, centred, frameless,
 * application-modal, sized from the label's font, and centred on the primary screen.
 */
#include "kit/msg_wait.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFontMetrics>
#include <QLabel>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// What the box looked like while it stood.
struct Seen {
    bool found = false;
    QString text;
    Qt::Alignment alignment;
    Qt::WindowFlags flags;
    Qt::WindowModality modality = Qt::NonModal;
    QRect geometry;
    // The size is worked out while the box stands, from the label's own font: the text width plus
    // four average character widths, by three line heights.
    QSize expectedSize;
};

TEST(MsgWait, ShowsACentredBoxWithoutTitleForTheGivenTime) {
    auto seen = std::make_shared<Seen>();
    QTimer probe;
    probe.callOnTimeout([&] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            auto* box = qobject_cast<QDialog*>(window);
            auto* label = box ? box->findChild<QLabel*>() : nullptr;
            if (!label || !box->isVisible())
                continue;
            // The probe stops at the first match, so later ticks cannot overwrite the record.
            probe.stop();
            seen->found = true;
            seen->text = label->text();
            seen->alignment = label->alignment();
            seen->flags = box->windowFlags();
            seen->modality = box->windowModality();
            seen->geometry = box->geometry();
            const QFontMetrics metrics(label->font());
            seen->expectedSize =
                QSize(metrics.horizontalAdvance(label->text()) + 4 * metrics.averageCharWidth(),
                      3 * metrics.height());
        }
    });
    probe.start(20);

    QElapsedTimer clock;
    clock.start();
    // 0.5 is the display time in seconds, so the call must block for at least 500 ms and return
    // well before 1500 ms.
    kit::MSGWAIT("Printing large receipt (1 of 3 copies). \x80", "", 0.5);
    EXPECT_GE(clock.elapsed(), 500);
    EXPECT_LT(clock.elapsed(), 1500);

    ASSERT_TRUE(seen->found);
    EXPECT_EQ(seen->text, QStringLiteral("Printing large receipt (1 of 3 copies). \u20AC"));
    EXPECT_EQ(seen->alignment, Qt::AlignCenter);
    EXPECT_TRUE(seen->flags & Qt::FramelessWindowHint);
    EXPECT_EQ(seen->modality, Qt::ApplicationModal);
    EXPECT_EQ(seen->geometry.size(), seen->expectedSize);
    const QPoint screenCentre = QApplication::primaryScreen()->geometry().center();
    // The centre may be up to 2 pixels off, to allow for rounding when the box or screen has an
    // odd size.
    EXPECT_LE((seen->geometry.center() - screenCentre).manhattanLength(), 2);

    // Closed once it returns.
    for (QWidget* window : QApplication::topLevelWidgets())
        EXPECT_FALSE(qobject_cast<QDialog*>(window) && window->isVisible());
}

} // namespace
