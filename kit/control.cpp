/*
 * Ties a widget to its parent window through a link that reads null once the window is gone. Focus
 * and close requests are posted to the event loop rather than carried out at once.
 */
#include "kit/control.h"

#include "kit/font.h"

#include <QMetaObject>

namespace kit {

TControl::TControl(TWindow* parent, QWidget* widget) : m_parent(parent->link()), m_widget(widget) {
    // The queued close posted by End therefore destroys the widget, which fires the font release
    // connected in shareFont.
    m_widget->setAttribute(Qt::WA_DeleteOnClose);
}

TControl::~TControl() = default;

void TControl::SetFocus() {
    if (!m_widget)
        return;
    QMetaObject::invokeMethod(
        m_widget,
        [widget = m_widget] {
            if (widget)
                widget->setFocus(Qt::OtherFocusReason);
        },
        Qt::QueuedConnection);
}

void TControl::shareFont(TFont* font) {
    if (!font || !m_widget)
        return;
    m_widget->setFont(font->hFont());
    font->acquire();
    QObject::connect(m_widget, &QObject::destroyed, [font] { font->End(); });
}

void TControl::End() {
    // Keep this object alive while the parent's list lets go of it.
    const std::shared_ptr<TControl> self = shared_from_this();
    if (TWindow* parent = oWnd()) {
        parent->removeControl(this);
        parent->forgetFocus(this);
    }
    if (m_widget)
        QMetaObject::invokeMethod(m_widget, "close", Qt::QueuedConnection);
}

} // namespace kit
