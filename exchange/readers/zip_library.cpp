// libzip at the first archive opened.
#include "exchange/readers/zip_library.h"

#include <algorithm>
#include <atomic>

#include "exchange/readers/library_calls.h"

// The build system names the soname of the libzip the build was made against.
#ifndef FOOTLOG_LIBZIP_SONAME
#define FOOTLOG_LIBZIP_SONAME "libzip.so.4"
#endif

namespace {

// Counts the live ZipLibraryHidden objects; Libzip() answers null while it is above zero, so
// hidden scopes may nest.
std::atomic<int> hidden{0};

bool Bind(ZipLibrary& library, void* handle) {
    bool whole = true;
// Expands to one BindCall per name in FOOTLOG_ZIP_CALLS, each handed the same `whole`, whose final
// value is the answer.
#define FOOTLOG_ZIP_BIND(name) BindCall(handle, library.name, #name, whole);
    FOOTLOG_ZIP_CALLS(FOOTLOG_ZIP_BIND)
#undef FOOTLOG_ZIP_BIND
    return whole;
}

const ZipLibrary* Load() {
    static ZipLibrary library;
    std::string found;
    return LoadLibzip(library, LibzipSonames(), OpenLocally, found) ? &library : nullptr;
}

}  // namespace

std::vector<std::string> LibzipSonames() {
    // The build's soname comes first and the others follow only if not already listed: with the
    // default "libzip.so.4" the order is libzip.so.4, then libzip.so.5.
    std::vector<std::string> sonames{FOOTLOG_LIBZIP_SONAME};
    for (const char* other : {"libzip.so.5", "libzip.so.4"})
        if (std::find(sonames.begin(), sonames.end(), other) == sonames.end()) sonames.emplace_back(other);
    return sonames;
}

bool LoadLibzip(ZipLibrary& library, const std::vector<std::string>& sonames,
                void* (*open)(const char* soname), std::string& found) {
    for (const std::string& soname : sonames) {
        // A library of that name without every call is passed over.
        void* handle = open(soname.c_str());
        if (!handle) continue;
        // Bound into a local first, so a library lacking a call never leaves `library` half
        // filled.
        ZipLibrary bound;
        if (!Bind(bound, handle)) continue;
        library = bound;
        found = soname;
        return true;
    }
    library = ZipLibrary{};
    found.clear();
    return false;
}

const ZipLibrary* Libzip() {
    // Checked before the static, so while hidden even the first call loads nothing.
    if (hidden.load() > 0) return nullptr;
    static const ZipLibrary* const loaded = Load();
    return loaded;
}

ZipLibraryHidden::ZipLibraryHidden() { ++hidden; }

ZipLibraryHidden::~ZipLibraryHidden() { --hidden; }
