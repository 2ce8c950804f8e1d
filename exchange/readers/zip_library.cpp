// libzip at the first archive opened.
#include "exchange/readers/zip_library.h"

#include <dlfcn.h>

#include <atomic>
#include <type_traits>

namespace {

std::atomic<int> hidden{0};

const ZipLibrary* Load() {
    void* handle = dlopen("libzip.so.4", RTLD_NOW | RTLD_LOCAL);
    if (!handle) return nullptr;
    static ZipLibrary library;
    bool whole = true;
    auto bind = [&](auto& slot, const char* name) {
        slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
        whole = whole && slot != nullptr;
    };
#define FOOTLOG_ZIP_BIND(name) bind(library.name, #name);
    FOOTLOG_ZIP_CALLS(FOOTLOG_ZIP_BIND)
#undef FOOTLOG_ZIP_BIND
    return whole ? &library : nullptr;
}

}  // namespace

const ZipLibrary* Libzip() {
    if (hidden.load() > 0) return nullptr;
    static const ZipLibrary* const loaded = Load();
    return loaded;
}

ZipLibraryHidden::ZipLibraryHidden() { ++hidden; }

ZipLibraryHidden::~ZipLibraryHidden() { --hidden; }
