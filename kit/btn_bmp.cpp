/*
 * Implements a push-button control. ButtonWidget draws a rounded box with a centred prompt, darker
 * while pressed and lighter under the mouse, plus a dotted ring when it has focus. It becomes
 * pressed on a left mouse press or on Return, Enter or Space. It fires click on a mouse release
 * inside the box or on the key's release. TBtnBmp::New connects the widget's click and running
 * callbacks to the control through weak pointers, then sets the geometry, prompt and colours.
 * TBtnBmp::click runs the action and blocks re-entry while it runs.
 */
#include "kit/btn_bmp.h"

#include "kit/codepage.h"
#include "kit/color.h"
#include "kit/main_loop.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWidget>

namespace kit {
namespace {

constexpr qreal kCornerRadius = 6;

bool isPressKey(const QKeyEvent* event) {
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter ||
           event->key() == Qt::Key_Space;
}

class ButtonWidget : public QWidget {
public:
    explicit ButtonWidget(QWidget* parent) : QWidget(parent) {
        setFocusPolicy(Qt::StrongFocus);
        setAttribute(Qt::WA_Hover);
    }

    std::function<void()> click;
    std::function<bool()> running;
    QString prompt;
    QColor textColor;
    QColor backColor;

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        // The half-pixel inset puts the one-pixel outline on pixel centres, so the edges are not
        // cut off.
        const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        painter.setPen(QPen(textColor, 1));
        // darker(120) and lighter(115) scale the back colour's brightness by 1/1.2 and 1.15 for
        // the pressed and hover states.
        painter.setBrush(m_down         ? backColor.darker(120)
                         : underMouse() ? backColor.lighter(115)
                                        : backColor);
        painter.drawRoundedRect(box, kCornerRadius, kCornerRadius);
        painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, prompt);
        if (hasFocus()) {
            QPen dotted(textColor, 1, Qt::DotLine);
            painter.setPen(dotted);
            painter.setBrush(Qt::NoBrush);
            // The focus ring sits 3 pixels inside the outline, with a radius of 4 to follow the
            // outer corners.
            painter.drawRoundedRect(box.adjusted(3, 3, -3, -3), kCornerRadius - 2,
                                    kCornerRadius - 2);
        }
    }

    void mousePressEvent(QMouseEvent* event) override {
        // While the control's action is running, a new press is ignored.
        if (event->button() != Qt::LeftButton || running())
            return;
        setDown(true);
    }

    void mouseReleaseEvent(QMouseEvent* event) override {
        if (event->button() != Qt::LeftButton || !m_down)
            return;
        setDown(false);
        // A release outside the box clears the press without a click, so the user can cancel by
        // dragging away.
        if (rect().contains(event->position().toPoint()))
            click();
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (isPressKey(event)) {
            // Auto-repeat is ignored and the press only sets the pressed state; the click comes on
            // release.
            if (!event->isAutoRepeat() && !running())
                setDown(true);
            return;
        }
        switch (event->key()) {
        case Qt::Key_Up:
        case Qt::Key_Left:
            // The arrow keys move focus to the previous or next widget in the focus chain.
            focusNextPrevChild(false);
            return;
        case Qt::Key_Down:
        case Qt::Key_Right:
            focusNextPrevChild(true);
            return;
        default:
            QWidget::keyPressEvent(event);
        }
    }

    void keyReleaseEvent(QKeyEvent* event) override {
        // Other keys and auto-repeated releases are passed to QWidget.
        if (!isPressKey(event) || event->isAutoRepeat()) {
            QWidget::keyReleaseEvent(event);
            return;
        }
        if (m_down) {
            setDown(false);
            click();
        }
    }

    void focusOutEvent(QFocusEvent* event) override {
        // Losing focus drops any press in progress, so a later release does not click.
        setDown(false);
        QWidget::focusOutEvent(event);
    }

private:
    void setDown(bool down) {
        m_down = down;
        update();
    }

    bool m_down = false;
};

} // namespace

TBtnBmp::TBtnBmp(TWindow* parent, std::function<void()> action)
    : TControl(parent, new ButtonWidget(parent->hWnd())), m_action(std::move(action)) {}

std::shared_ptr<TBtnBmp> TBtnBmp::New(double top, double left, double width, double height,
                                      std::function<void()> action, TWindow* parent,
                                      const std::string& prompt, std::uint32_t textColor,
                                      std::uint32_t backColor) {
    std::shared_ptr<TBtnBmp> button =
        join(std::shared_ptr<TBtnBmp>(new TBtnBmp(parent, std::move(action))));
    // The constructor created a ButtonWidget, so this cast is valid.
    auto* widget = static_cast<ButtonWidget*>(button->hWnd());
    // The callbacks hold weak pointers, so the widget does not keep the control alive and does
    // nothing once the control is gone.
    const std::weak_ptr<TBtnBmp> weak = button;
    widget->click = [weak] {
        if (const auto alive = weak.lock())
            alive->click();
    };
    widget->running = [weak] {
        const auto alive = weak.lock();
        return alive && alive->m_running;
    };
    widget->setGeometry(pixelRect(left, top, width, height));
    widget->prompt = fromWindows1252(prompt);
    widget->textColor = fromWindowsColor(textColor);
    widget->backColor = fromWindowsColor(backColor);
    button->shareFont(parent->oFont());
    return button;
}

void TBtnBmp::click() {
    // A click that arrives while the action is still running is dropped, so the action never runs
    // inside itself.
    if (m_running)
        return;
    m_running = true;
    runAction(m_action);
    m_running = false;
}

} // namespace kit
