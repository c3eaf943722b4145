/*
 * Keeps each window's controls, font share and focus record, with the kit's default parent held in
 * shared kit state. The constructor listens to application-wide focus changes, so the record
 * follows the focus into any control of this window or a widget inside it.
 */
#include "kit/window.h"

#include "kit/control.h"
#include "kit/font.h"
#include "kit/kit_state.h"

#include <QApplication>
#include <algorithm>
#include <cmath>

namespace kit {
namespace {

struct Windows {
    TWindow* defaultParent = nullptr;
};

} // namespace

TWindow::TWindow(QWidget* widget) : m_widget(widget) {
    QObject::connect(qApp, &QApplication::focusChanged, widget, [this](QWidget*, QWidget* now) {
        for (const auto& control : m_controls) {
            QWidget* controlWidget = control->hWnd();
            // Matches the control's widget or any widget inside it; focus moving outside this
            // window's controls leaves the record as it was.
            if (now && controlWidget && (now == controlWidget || controlWidget->isAncestorOf(now)))
                m_focusRecord = control.get();
        }
    });
}

TWindow::~TWindow() {
    // The default-parent role is dropped so that no later control joins a destroyed window; the
    // state is touched only when it exists.
    if (Windows* windows = standingKitPart<Windows>(); windows && windows->defaultParent == this)
        windows->defaultParent = nullptr;
    // Through the QPointer this deletes nothing when Qt has already destroyed the widget, as the
    // pointer then reads null.
    delete m_widget.data();
    setFont(nullptr);
}

void TWindow::setFont(TFont* font) {
    // The new font is acquired before the old one is ended, so setting the same font again never
    // drops its last share in between.
    if (font)
        font->acquire();
    if (m_font)
        m_font->End();
    m_font = font;
    if (m_font && m_widget)
        m_widget->setFont(m_font->hFont());
}

void TWindow::addControl(std::shared_ptr<TControl> control) {
    m_controls.push_back(std::move(control));
}

void TWindow::removeControl(const TControl* control) {
    // Removes every entry for the control, duplicates included; only the list's reference goes.
    std::erase_if(m_controls, [control](const auto& held) { return held.get() == control; });
}

void TWindow::forgetFocus(const TControl* control) {
    if (m_focusRecord == control)
        m_focusRecord = nullptr;
}

int pixels(double value) {
    // Rounds toward negative infinity: pixels(-0.5) == -1, not 0.
    return static_cast<int>(std::floor(value));
}

QRect pixelRect(double left, double top, double width, double height) {
    return QRect(pixels(left), pixels(top), pixels(width), pixels(height));
}

TWindow* defaultParent() {
    return kitPart<Windows>().defaultParent;
}

void setDefaultParent(TWindow* window) {
    kitPart<Windows>().defaultParent = window;
}

} // namespace kit
