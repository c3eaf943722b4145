#pragma once
// TActiveX: a control that hosts a component created by its programmatic identifier, such as the
// web browser "Shell.Explorer", and calls its members by name.
//
//   auto browser = kit::TActiveX::New(nullptr, "Shell.Explorer");   // in the default parent
//   browser->Do("Navigate2", {"/tmp/index.html"});
//   auto document = browser->Get("DOCUMENT");     // a member the host lacks, handed on
//   browser->End();

#include "kit/control.h"
#include "kit/ole_auto.h"
#include "rt/result.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

class TActiveX : public TControl {
public:
    // A visible 200 by 200 host window with a tab stop at the top-left corner of the parent's
    // client area (null parent: the kit's default parent), entered in the parent's list of
    // controls, with the component created inside it. When there is no window to host it or the
    // component cannot be created, raises a run-time error (general code 1001 with the creation's
    // failure code, or 20 without a window); Retry tries again, Default gives up and answers null.
    static std::shared_ptr<TActiveX> New(TWindow* parent, std::string_view progId);

    // Calls a member of the component by name (see TOleAuto::Invoke).
    OleValue Do(std::string_view member, const std::vector<OleArgument>& args = {});
    // Reads a member that the host itself does not have, handed on to the component by name.
    OleValue Get(std::string_view member) { return Do(member); }

    [[nodiscard]] const std::string& cProgId() const { return m_progId; }

private:
    TActiveX(TWindow* parent, QWidget* host, std::string progId, std::shared_ptr<Dispatch> object);

    // One attempt of New in the window (null when there is none).
    static rt::Result<std::shared_ptr<TActiveX>> create(TWindow* window, std::string_view progId);

    std::string m_progId;
    TOleAuto m_oleAuto;
};

} // namespace kit
