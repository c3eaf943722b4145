/*
 * Builds a label control: the constructor creates the QLabel inside the parent's widget and fixes
 * its geometry and look. New then joins the control to its window, takes a share of the font and
 * sets the text.
 */
#include "kit/say.h"

#include "kit/codepage.h"

#include <QLabel>

namespace kit {

TSay::TSay(TWindow* parent, double top, double left, double width, double height)
    : TControl(parent, new QLabel(parent->hWnd())) {
    auto* label = static_cast<QLabel*>(hWnd());
    label->setGeometry(pixelRect(left, top, width, height));
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(false);
    label->setFocusPolicy(Qt::NoFocus);
}

std::shared_ptr<TSay> TSay::New(double top, double left, const std::function<std::string()>& text,
                                TWindow* parent, TFont* font, double width, double height) {
    std::shared_ptr<TSay> say =
        join(std::shared_ptr<TSay>(new TSay(parent, top, left, width, height)));
    say->shareFont(font);
    // The closure is called only here, so later changes to what it returns never reach the label.
    static_cast<QLabel*>(say->hWnd())->setText(fromWindows1252(text()));
    return say;
}

} // namespace kit
