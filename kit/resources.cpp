#include "kit/resources.h"

#include "kit/kit_state.h"

#include <dlfcn.h>

namespace kit {
namespace {

void* executableModule() {
    static void* const self = dlopen(nullptr, RTLD_NOW);
    return self;
}

} // namespace

bool loadResources(const std::string& path) {
    Library library = Library::load(path, Library::Unload::WithLastHandle);
    if (!library)
        return false;
    kitState().resourceLibraries.push_back(std::move(library));
    return true;
}

void FREERESOURCES() {
    // Each handle gives its library back as it goes.
    kitState().resourceLibraries.clear();
}

std::vector<std::string> resourceNames() {
    std::vector<std::string> names;
    for (const Library& library : kitState().resourceLibraries)
        names.push_back(library.path());
    return names;
}

void* resourceModule() {
    const std::vector<Library>& libraries = kitState().resourceLibraries;
    return libraries.empty() ? executableModule() : libraries.back().handle();
}

} // namespace kit
