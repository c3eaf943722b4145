#pragma once
// TControl: the base of the kit's controls. A control is a child widget of its parent window,
// entered in the parent's list of controls when it is created. Controls are shared objects: the
// parent's list holds one reference, and whoever keeps the control holds others, so a control can
// outlive its window (an ended control keeps its object until the last reference goes); its link
// to the parent then reads null.

#include "kit/window.h"

#include <QPointer>
#include <QWidget>
#include <memory>

namespace kit {

class TControl : public std::enable_shared_from_this<TControl> {
public:
    virtual ~TControl();
    TControl(const TControl&) = delete;
    TControl& operator=(const TControl&) = delete;

    // The parent window (null once it is gone), and the control's own widget (null once its
    // window has closed).
    [[nodiscard]] TWindow* oWnd() const { return m_parent.get(); }
    [[nodiscard]] QWidget* hWnd() const { return m_widget; }

    // Asks for the keyboard focus. The request is posted: it takes effect when the parent next
    // handles its events, not before SetFocus returns.
    void SetFocus();

    // Removes the control from its parent's list, clears the parent's focus record where it
    // names this control (when the parent still stands), and posts a close request to its widget:
    // the widget closes (and is destroyed) when the event loop next runs.
    virtual void End();

protected:
    // The widget must already be a child of parent->hWnd(). Call join() right after construction.
    TControl(TWindow* parent, QWidget* widget);

    // Draws the control in the font and holds a share of the font for as long as the control's
    // widget lives; the share is given back when the widget is destroyed. Null: no font.
    void shareFont(TFont* font);

    // Enters a newly made control in its parent's list and hands it back.
    template <class Control>
    static std::shared_ptr<Control> join(std::shared_ptr<Control> control) {
        control->oWnd()->addControl(control);
        return control;
    }

private:
    WindowLink m_parent;
    QPointer<QWidget> m_widget;
};

} // namespace kit
