/*
 * Builds the message box on the stack, sizes it to the text and centres it. It then blocks until
 * the label is first painted, and only after that times the display with WAITSECONDS, so the
 * seconds count from when the message can be seen.
 */
#include "kit/msg_wait.h"

#include "kit/codepage.h"
#include "kit/wait.h"

#include <QDialog>
#include <QEvent>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace kit {
namespace {

// Ends a wait when its widget is first painted.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(Wait& wait) : m_wait(wait) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            m_wait.end();
        return QObject::eventFilter(watched, event);
    }

private:
    Wait& m_wait;
};

} // namespace

void MSGWAIT(std::string_view text, std::string_view title, double seconds) {
    const Qt::WindowFlags flags =
        title.empty() ? Qt::Dialog | Qt::FramelessWindowHint : Qt::WindowFlags(Qt::Dialog);
    QDialog box(nullptr, flags);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowTitle(fromWindows1252(title));

    auto* label = new QLabel(fromWindows1252(text), &box);
    label->setAlignment(Qt::AlignCenter);
    label->setFrameStyle(QFrame::Box | QFrame::Plain);
    auto* layout = new QVBoxLayout(&box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(label);

    const QFontMetrics metrics(label->font());
    // For a text 200 pixels wide, characters averaging 6 pixels and rows 15 high, the box is 224
    // by 45.
    const QSize size(metrics.horizontalAdvance(label->text()) + 4 * metrics.averageCharWidth(),
                     3 * metrics.height());
    box.setFixedSize(size);
    if (const QScreen* screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), size);
        frame.moveCenter(screen->geometry().center());
        box.move(frame.topLeft());
    }

    // PaintWatch ends this wait on the label's first paint event; the wait is given one second.
    Wait painted(std::chrono::seconds(1));
    PaintWatch watch(painted);
    label->installEventFilter(&watch);
    box.show();
    painted.run();
    // The filter is removed before the timed wait, so repaints during that wait no longer reach
    // painted.
    label->removeEventFilter(&watch);

    WAITSECONDS(seconds);
    box.close();
}

} // namespace kit
