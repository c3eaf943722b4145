#pragma once
// Whether a shared library is loaded in the process now, asked without loading it.

#include <dlfcn.h>

inline bool isLoaded(const char* path) {
    void* handle = dlopen(path, RTLD_NOW | RTLD_NOLOAD);
    if (handle)
        dlclose(handle);
    return handle != nullptr;
}
