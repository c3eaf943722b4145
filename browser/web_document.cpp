/*
 * Gives WebDocument a read-only readyState property that reads m_state at each call and answers it
 * as lowercase text.
 */
#include "browser/web_document.h"

namespace browser {
namespace {

QString stateText(ReadyState state) {
    switch (state) {
    case ReadyState::Uninitialized:
        return QStringLiteral("uninitialized");
    case ReadyState::Loading:
        return QStringLiteral("loading");
    case ReadyState::Interactive:
        return QStringLiteral("interactive");
    case ReadyState::Complete:
        return QStringLiteral("complete");
    }
    // Reached only for a value outside the enumeration; it answers an empty string.
    return {};
}

} // namespace

WebDocument::WebDocument() {
    addProperty("readyState", [this] { return kit::CallResult::of(stateText(m_state)); });
}

} // namespace browser
