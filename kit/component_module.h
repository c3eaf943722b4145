#pragma once
// The entry point of a component module: a shared library that the kit loads the first time one
// of its components is needed (see registerComponentModule in kit/automation.h). Every module
// defines the one function declared here; the kit finds it by the name beside it, calls it once,
// and the module registers its factories with kit::registerComponent.
//
//   #include "kit/component_module.h"
//
//   void registerModuleComponents() {
//       kit::registerComponent("Shell.Explorer", makeBrowser);
//   }

#include <QtGlobal>

extern "C" Q_DECL_EXPORT void registerModuleComponents();

namespace kit {

// The name under which the kit looks the entry point up.
inline constexpr const char* kModuleEntryPoint = "registerModuleComponents";

} // namespace kit
