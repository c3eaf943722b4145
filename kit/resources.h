#pragma once
// The kit's resource libraries: shared libraries that the kit loads by name to take resources
// from, and the module it takes resources from now (the executable's own at start).
//
//   kit::loadResources("/opt/art/icons.so");  // loaded, its name kept, now the resource module
//   kit::FREERESOURCES();                      // released again; the executable's module is back

#include <string>
#include <vector>

namespace kit {

// Loads the library at the path, keeps its handle and its name, and makes it the resource
// module. False, with nothing changed, when the library cannot be loaded.
bool loadResources(const std::string& path);

// Releases every library that loadResources loaded (one release each), forgets the names kept
// for them, empties both lists and makes the executable's own module the resource module again.
// With nothing loaded, and so on a second call, it does nothing.
void FREERESOURCES();

// The names of the libraries loaded now, in loading order.
[[nodiscard]] std::vector<std::string> resourceNames();

// The module resources are taken from: the executable's own, or the library loaded last.
[[nodiscard]] void* resourceModule();

} // namespace kit
