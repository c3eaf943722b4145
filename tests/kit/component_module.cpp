// A module for the kit to load on the first use of a component: its entry point registers
// "Test.Module", whose creation answers how often the entry point has run in this process.

#include "kit/component_module.h"

#include "kit/automation.h"

void registerModuleComponents() {
    static int entries = 0;
    const QString text = QStringLiteral("entry %1").arg(++entries);
    kit::registerComponent("Test.Module", [text](QWidget*) {
        return kit::Creation{kit::E_FAIL, nullptr, text};
    });
}
