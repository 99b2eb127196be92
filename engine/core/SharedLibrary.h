#pragma once
#include <string>

namespace engine::shared_library {

// Opens a library by file name for the life of the process (it is never closed: handles and entry points
// taken from it may be used until exit). Nothing when it cannot be opened, with `error` set to
// "<what> could not be loaded: <reason>".
void* open(const char* file, const char* what, std::string& error);

// The address of an entry point of an opened library, or nothing.
void* symbol(void* lib, const char* name);

// Sets `out` to the entry point `name` of an opened library; false when the library lacks it.
template <class F>
bool find(void* lib, const char* name, F& out) {
    out = reinterpret_cast<F>(symbol(lib, name));
    return out != nullptr;
}

}  // namespace engine::shared_library
