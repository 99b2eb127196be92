/*
 * Loads libraries through the system's dynamic loader and turns a failed load into readable text.
 */
#include "engine/core/SharedLibrary.h"

#include <dlfcn.h>

namespace engine::shared_library {

void* open(const char* file, const char* what, std::string& error) {
    void* lib = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!lib) {
        // dlerror may return null, in which case the file name stands as the reason.
        const char* why = dlerror();
        error = std::string(what) + " could not be loaded: " + (why ? why : file);
    }
    return lib;
}

void* symbol(void* lib, const char* name) { return dlsym(lib, name); }

}  // namespace engine::shared_library
