// libdeflate at the first buffer unpacked whole.
#include "exchange/readers/deflate_library.h"

#include <atomic>

#include "exchange/readers/library_calls.h"

// The build system names the soname of the libdeflate the build was made against.
#ifndef FOOTLOG_LIBDEFLATE_SONAME
#define FOOTLOG_LIBDEFLATE_SONAME "libdeflate.so.0"
#endif

namespace {

std::atomic<int> hidden{0};

const DeflateLibrary* Load() {
    static DeflateLibrary library;
    return LoadLibdeflate(library, LibdeflateSoname(), OpenLocally) ? &library : nullptr;
}

}  // namespace

std::string LibdeflateSoname() { return FOOTLOG_LIBDEFLATE_SONAME; }

bool LoadLibdeflate(DeflateLibrary& library, const std::string& soname, void* (*open)(const char* soname)) {
    library = DeflateLibrary{};
    void* handle = open(soname.c_str());
    if (!handle) return false;
    DeflateLibrary bound;
    bool whole = true;
#define FOOTLOG_DEFLATE_BIND(name) BindCall(handle, bound.name, #name, whole);
    FOOTLOG_DEFLATE_CALLS(FOOTLOG_DEFLATE_BIND)
#undef FOOTLOG_DEFLATE_BIND
    if (whole) library = bound;
    return whole;
}

const DeflateLibrary* Libdeflate() {
    if (hidden.load(std::memory_order_relaxed) > 0) return nullptr;
    // Made once, by whichever worker asks first; the others wait for it.
    static const DeflateLibrary* const loaded = Load();
    return loaded;
}

DeflateLibraryHidden::DeflateLibraryHidden() { ++hidden; }

DeflateLibraryHidden::~DeflateLibraryHidden() { --hidden; }
