#include "kit/resources.h"

#include <dlfcn.h>

namespace kit {
namespace {

struct Resources {
    std::vector<void*> libraries;
    std::vector<std::string> names;
    void* module = nullptr; // null: the executable's own
};

Resources& resources() {
    static Resources instance;
    return instance;
}

void* executableModule() {
    static void* const self = dlopen(nullptr, RTLD_NOW);
    return self;
}

} // namespace

bool loadResources(const std::string& path) {
    void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!library)
        return false;
    Resources& held = resources();
    held.libraries.push_back(library);
    held.names.push_back(path);
    held.module = library;
    return true;
}

void FREERESOURCES() {
    Resources& held = resources();
    for (void* library : held.libraries)
        dlclose(library);
    held.libraries.clear();
    held.names.clear();
    held.module = nullptr;
}

std::vector<std::string> resourceNames() {
    return resources().names;
}

void* resourceModule() {
    void* module = resources().module;
    return module ? module : executableModule();
}

} // namespace kit
