#include "kit/resources.h"

#include "kit/kit_state.h"
#include "kit/library.h"

#include <dlfcn.h>

namespace kit {
namespace {

// The libraries in loading order, the last one the resource module.
struct ResourceLibraries {
    std::vector<Library> loaded;
};

std::vector<Library>& loadedLibraries() {
    return kitPart<ResourceLibraries>().loaded;
}

void* executableModule() {
    static void* const self = dlopen(nullptr, RTLD_NOW);
    return self;
}

} // namespace

rt::Result<void> loadResources(const std::string& path) {
    rt::Result<Library> library = Library::load(path, Library::Unload::WithLastHandle);
    if (!library)
        return std::move(library).error();
    loadedLibraries().push_back(std::move(*library));
    return {};
}

void FREERESOURCES() {
    // Each handle gives its library back as it goes.
    loadedLibraries().clear();
}

std::vector<std::string> resourceNames() {
    std::vector<std::string> names;
    for (const Library& library : loadedLibraries())
        names.push_back(library.path());
    return names;
}

void* resourceModule() {
    const std::vector<Library>& libraries = loadedLibraries();
    return libraries.empty() ? executableModule() : libraries.back().handle();
}

} // namespace kit
