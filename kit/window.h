#pragma once
// TWindow: a window of the kit, a Qt widget together with the list of controls created in it
// (aControls, in creation order, which is also the Tab order) and the record of the control that
// last held the keyboard focus. Also the kit's default parent window: the window a control joins
// when it is created without a named parent.

#include <QPointer>
#include <QRect>
#include <QWidget>
#include <memory>
#include <vector>

namespace kit {

class TControl;
class TFont;
class TWindow;

// A link to a window that cannot dangle: it reads null once the window is gone.
class WindowLink {
public:
    WindowLink() = default;
    [[nodiscard]] TWindow* get() const {
        const std::shared_ptr<TWindow* const> window = m_window.lock();
        return window ? *window : nullptr;
    }

private:
    friend class TWindow;
    explicit WindowLink(std::weak_ptr<TWindow* const> window) : m_window(std::move(window)) {}
    std::weak_ptr<TWindow* const> m_window;
};

class TWindow {
public:
    // Takes ownership of the widget (deleted with the window unless Qt deleted it first).
    explicit TWindow(QWidget* widget);
    virtual ~TWindow();
    TWindow(const TWindow&) = delete;
    TWindow& operator=(const TWindow&) = delete;

    // The window's widget; null once Qt has destroyed it.
    [[nodiscard]] QWidget* hWnd() const { return m_widget; }

    // The controls in creation order. The list holds a reference to each.
    [[nodiscard]] const std::vector<std::shared_ptr<TControl>>& aControls() const {
        return m_controls;
    }
    void addControl(std::shared_ptr<TControl> control);
    void removeControl(const TControl* control);

    // The window's font, of which the window holds a share (null: none set). Setting a font
    // takes a share of it and gives back the share of the previous one.
    [[nodiscard]] TFont* oFont() const { return m_font; }
    void setFont(TFont* font);

    // The control that last held the focus inside this window, or null.
    [[nodiscard]] TControl* focusRecord() const { return m_focusRecord; }
    // Clears the record only where it names this control.
    void forgetFocus(const TControl* control);

    // A link to this window for those that may outlive it, such as its ended controls.
    [[nodiscard]] WindowLink link() const { return WindowLink(m_self); }

private:
    std::shared_ptr<TWindow* const> m_self = std::make_shared<TWindow* const>(this);
    QPointer<QWidget> m_widget;
    std::vector<std::shared_ptr<TControl>> m_controls;
    TControl* m_focusRecord = nullptr;
    TFont* m_font = nullptr;
};

// The kit takes positions and sizes as real numbers of pixels and rounds each down once, here:
// pixels(1029.4) == 1029.
[[nodiscard]] int pixels(double value);
[[nodiscard]] QRect pixelRect(double left, double top, double width, double height);

// The window that controls created without a parent join; null until a window takes the role.
[[nodiscard]] TWindow* defaultParent();
void setDefaultParent(TWindow* window);

} // namespace kit
