#pragma once
// The state that the Kit owns (kit/kit.h), for the kit's own files. Each part belongs to the
// file named beside it, which alone changes it.

#include "kit/automation.h"
#include "kit/kit_settings.h"
#include "kit/library.h"

#include <QEventLoop>
#include <QSize>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kit {

class TFont;
class TWindow;

// A component that can be created by its programmatic identifier.
struct ComponentRegistration {
    std::string progId;
    ComponentFactory factory;          // empty until the module has registered it
    QString modulePath;                // the module that registers the factory on first use
    std::function<void()> prepareHost; // runs once, before the module is first loaded
    Library module;                    // once loaded
};

struct KitState {
    // main_loop.cpp
    bool quitRequested = false;
    int mainLoopDepth = 0;
    bool mainLoopEnding = false; // the main dialog has closed with an action still inside it
    // wait.cpp: the loops of the waits running now, innermost last
    std::vector<QEventLoop*> runningWaits;
    // dialog.cpp: the work that waits for the first dialog's first idle moment
    bool firstIdleDone = false;
    std::vector<std::function<void()>> firstIdleTasks;
    // window.cpp
    TWindow* defaultParent = nullptr;
    // automation.cpp
    std::vector<ComponentRegistration> components;
    // font.cpp
    std::vector<TFont*> liveFonts;
    // resources.cpp: the libraries in loading order, the last one the resource module
    std::vector<Library> resourceLibraries;
    // kit_settings.cpp
    bool kineticDefault = true;
    NumberFormat numberFormat;
    FocusColouring focusColouring;
    // xbrowse.cpp: the grid class's kinetic setting, copied from the default by the first grid
    std::optional<bool> gridKinetic;
    // system.cpp
    QSize screenSizeOverride;
};

// The state of the Kit that stands now. Ends the process with a message when none stands.
[[nodiscard]] KitState& kitState();

// The same, or null when no Kit stands (for clean-up that may outlive the Kit).
[[nodiscard]] KitState* standingKitState();

} // namespace kit
