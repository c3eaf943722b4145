#include "kit/active_x.h"

#include "kit/codepage.h"
#include "rt/error.h"

#include <QVBoxLayout>
#include <QWidget>

namespace kit {
namespace {

constexpr int kSide = 200;

rt::Error creationError(int genCode, HResult code, const std::string& description,
                        std::string_view progId) {
    rt::Error error;
    error.genCode = genCode;
    error.subCode = static_cast<int>(code & 0xFFFFu);
    error.description = description;
    error.operation = "TACTIVEX:NEW";
    error.args = {std::string(progId)};
    error.canRetry = true;
    error.canDefault = true;
    return error;
}

} // namespace

TActiveX::TActiveX(TWindow* parent, QWidget* host, std::string progId,
                   std::shared_ptr<Dispatch> object)
    : TControl(parent, host), m_progId(std::move(progId)), m_oleAuto(std::move(object)) {}

std::shared_ptr<TActiveX> TActiveX::New(TWindow* parent, std::string_view progId) {
    for (;;) {
        TWindow* const window = parent ? parent : defaultParent();
        rt::Error error;
        if (!window || !window->hWnd()) {
            error = creationError(rt::GenCode::Create, E_FAIL,
                                  "cannot create control " + std::string(progId) +
                                      ": there is no window to host it",
                                  progId);
        } else {
            auto* host = new QWidget(window->hWnd());
            host->setGeometry(0, 0, kSide, kSide);
            host->setFocusPolicy(Qt::TabFocus);
            auto* layout = new QVBoxLayout(host);
            layout->setContentsMargins(0, 0, 0, 0);
            Creation created = createComponent(progId, host);
            if (!failed(created.code) && created.object) {
                host->show();
                return join(std::shared_ptr<TActiveX>(
                    new TActiveX(window, host, std::string(progId), std::move(created.object))));
            }
            delete host;
            const HResult code = failed(created.code) ? created.code : E_FAIL;
            const std::string reason = created.exceptionText.isEmpty()
                                           ? failureName(code)
                                           : toWindows1252(created.exceptionText);
            error = creationError(rt::GenCode::Automation, code,
                                  "cannot create component " + std::string(progId) + ": " + reason,
                                  progId);
        }
        if (rt::raise(error).action == rt::Action::Default)
            return nullptr;
    }
}

OleValue TActiveX::Do(std::string_view member, const std::vector<OleArgument>& args) {
    return m_oleAuto.Invoke(member, args);
}

} // namespace kit
