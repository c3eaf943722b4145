#pragma once
// Kit: the one owner of everything the GUI kit keeps between calls: whether the program is
// quitting, how deep the main loop runs, the work waiting for the first idle moment, the default
// parent window, the component registry and the modules it loaded, the live fonts, the resource
// libraries, and the kit's display settings, each a part that only its own file can name and
// change (kit/kit_state.h). The program makes its Kit right after its QApplication; a test makes
// a fresh one for every case, so no case sees what another left.
//
//   int main(int argc, char** argv) {
//       QApplication application(argc, argv);
//       kit::Kit kit;
//       ...                       // the kit's functions work on this Kit's state
//       kit::cleanUpKit();        // the kit's own exit work, after the program's
//   }
//
// At most one Kit stands at a time; using the kit's state with none standing is a programming
// error that ends the process with a message.

#include <memory>

namespace kit {

class KitState;

class Kit {
public:
    Kit();
    // Cleans up what is left (cleanUpKit), then no Kit stands.
    ~Kit();
    Kit(const Kit&) = delete;
    Kit& operator=(const Kit&) = delete;

private:
    friend KitState& kitState();
    friend KitState* standingKitState();
    std::unique_ptr<KitState> m_state;
};

// The kit's exit work, on the Kit that stands: every font still alive is deleted, the resource
// libraries and the component modules are released (a module stays mapped, see
// Library::Unload::Never) and the registry forgets every component. A second call finds nothing
// to do.
void cleanUpKit();

} // namespace kit
