#pragma once
// WebDocument: the document object of the browser component. Its one member, READYSTATE, tells
// how far the page has come: "uninitialized" (its navigation has not started yet), "loading",
// "interactive" (parsed, sub-resources still loading) or "complete" (loaded, or failed and
// showing the engine's error page).

#include "kit/automation.h"

namespace browser {

enum class ReadyState { Uninitialized, Loading, Interactive, Complete };

class WebDocument : public kit::MemberTable {
public:
    WebDocument();

    [[nodiscard]] ReadyState readyState() const { return m_state; }
    void setReadyState(ReadyState state) { m_state = state; }

private:
    ReadyState m_state = ReadyState::Uninitialized;
};

} // namespace browser
