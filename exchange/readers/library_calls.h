// The calls of a library the import loads by soname at its first use rather than links, so
// that a start does not load or bind it: opened for the program's own calls, and bound
// whole or not at all.
#pragma once

#include <dlfcn.h>

// Binds every call at once and keeps the library's names out of the global namespace.
inline void* OpenLocally(const char* soname) { return dlopen(soname, RTLD_NOW | RTLD_LOCAL); }

// Sets slot to the library's call of that name; whole stays true only while every call is found.
template <typename Slot>
void BindCall(void* handle, Slot& slot, const char* name, bool& whole) {
    slot = reinterpret_cast<Slot>(dlsym(handle, name));
    whole = whole && slot != nullptr;
}
