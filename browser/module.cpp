// The browser as a module that the program loads the first time it needs it, so that the engine's
// libraries neither load nor set themselves up while the program starts.

#include "browser/engine.h"
#include "kit/component_module.h"

// Registers the components and warms the engine up for the first page.
void registerModuleComponents() {
    browser::registerComponents();
    browser::prewarm();
}
