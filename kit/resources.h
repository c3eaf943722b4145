#pragma once
// The kit's resource libraries: shared libraries that the kit loads by name to take resources
// from, and the module it takes resources from now (the executable's own at start).
//
// The program itself loads no resource library; what it needs is the release. Its exit procedure
// and the error dialog's Quit both call FREERESOURCES, which gives back every library that came
// in through loadResources, so that nothing loaded by name outlives the program's exit work; the
// second of those calls finds nothing.
//
//   kit::loadResources("/opt/art/icons.so");  // loaded, its name kept, now the resource module
//   kit::FREERESOURCES();                      // released again; the executable's module is back

#include "rt/result.h"

#include <string>
#include <vector>

namespace kit {

// Loads the library at the path, keeps its handle and its name, and makes it the resource
// module. A library that cannot be loaded changes nothing and is Library::load's error:
//   loadResources("/nonexistent/icons.so").error().description ==
//       "cannot load /nonexistent/icons.so: cannot open shared object file: No such file or
//       directory"
rt::Result<void> loadResources(const std::string& path);

// Releases every library that loadResources loaded (one release each), forgets the names kept
// for them, empties both lists and makes the executable's own module the resource module again.
// With nothing loaded, and so on a second call, it does nothing.
void FREERESOURCES();

// The names of the libraries loaded now, in loading order.
[[nodiscard]] std::vector<std::string> resourceNames();

// The module resources are taken from: the executable's own, or the library loaded last.
[[nodiscard]] void* resourceModule();

} // namespace kit
