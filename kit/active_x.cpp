/*
 * Creates controls that host a component made by its programmatic identifier. New runs create
 * under rt::retryOnError. create builds a 200 by 200 host widget in the parent's window and asks
 * the component registry to build the component inside it. On success it shows the host and joins
 * the control to its parent. On failure it deletes the host and answers an error that can be
 * retried or defaulted. Do passes calls by name to the component through TOleAuto.
 */
#include "kit/active_x.h"

#include "kit/codepage.h"
#include "rt/error.h"

#include <QVBoxLayout>
#include <QWidget>

namespace kit {
namespace {

constexpr int kSide = 200;

rt::Error creationError(int genCode, HResult code, std::string description,
                        std::string_view progId) {
    return rt::Error{
        .genCode = genCode,
        .subCode = static_cast<int>(code & 0xFFFFu),
        .description = std::move(description),
        .operation = "TACTIVEX:NEW",
        .args = {std::string(progId)},
        .canRetry = true,
        .canDefault = true,
    };
}

} // namespace

TActiveX::TActiveX(TWindow* parent, QWidget* host, std::string progId,
                   std::shared_ptr<Dispatch> object)
    : TControl(parent, host), m_progId(std::move(progId)), m_oleAuto(std::move(object)) {}

std::shared_ptr<TActiveX> TActiveX::New(TWindow* parent, std::string_view progId) {
    rt::Result<std::shared_ptr<TActiveX>> created =
        rt::retryOnError([&] { return create(parent ? parent : defaultParent(), progId); });
    // When retrying ends in an error, New answers null.
    return created ? std::move(*created) : nullptr;
}

rt::Result<std::shared_ptr<TActiveX>> TActiveX::create(TWindow* window, std::string_view progId) {
    // A null window and a window without a widget are treated the same way.
    if (!window || !window->hWnd()) {
        return creationError(rt::GenCode::Create, E_FAIL,
                             "cannot create control " + std::string(progId) +
                                 ": there is no window to host it",
                             progId);
    }
    // The host is a child of the window's widget and is placed at its top-left corner.
    auto* host = new QWidget(window->hWnd());
    host->setGeometry(0, 0, kSide, kSide);
    host->setFocusPolicy(Qt::TabFocus);
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(0, 0, 0, 0);
    Creation created = createComponent(progId, host);
    // Success needs both a code that is not a failure and an object. A factory that answers S_OK
    // with no object is reported as E_FAIL.
    if (!failed(created.code) && created.object) {
        host->show();
        return join(std::shared_ptr<TActiveX>(
            new TActiveX(window, host, std::string(progId), std::move(created.object))));
    }
    // No control owns the host yet, so it is deleted here.
    delete host;
    const HResult code = failed(created.code) ? created.code : E_FAIL;
    const std::string reason =
        created.exceptionText.isEmpty() ? failureName(code) : toSystemText(created.exceptionText);
    return creationError(rt::GenCode::Automation, code,
                         "cannot create component " + std::string(progId) + ": " + reason, progId);
}

OleValue TActiveX::Do(std::string_view member, const std::vector<OleArgument>& args) {
    return m_oleAuto.Invoke(member, args);
}

} // namespace kit
