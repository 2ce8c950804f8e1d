// libzip, loaded at the first archive opened rather than linked.
//
// libzip brings libcrypto, libbz2, liblzma and libzstd along, and loading and binding them
// took a tenth of the window program's start, for archives that most starts never open. The
// calls are declared from its own header and looked up once, by soname: first the one the
// build was made against, then the others whose calls this program makes the same way
// (Debian 12 has libzip.so.4, Debian 13 libzip.so.5). Without the library every archive
// fails with a reason, and nothing else changes.
#pragma once

#include <zip.h>

#include <string>
#include <vector>

// clang-format off
#define FOOTLOG_ZIP_CALLS(X) \
    X(zip_discard) X(zip_error_code_system) X(zip_error_code_zip) X(zip_error_fini) \
    X(zip_error_init) X(zip_error_init_with_code) X(zip_error_strerror) X(zip_fclose) \
    X(zip_fdopen) X(zip_file_get_error) X(zip_fopen_index) X(zip_fread) X(zip_fseek) X(zip_get_error) \
    X(zip_get_name) X(zip_get_num_entries) X(zip_open_from_source) X(zip_source_buffer_create) \
    X(zip_source_free) X(zip_stat_index)
// clang-format on

struct ZipLibrary {
#define FOOTLOG_ZIP_SLOT(name) decltype(&::name) name = nullptr;
    FOOTLOG_ZIP_CALLS(FOOTLOG_ZIP_SLOT)
#undef FOOTLOG_ZIP_SLOT
};

// Why an archive cannot be read when the library cannot be loaded.
inline constexpr const char* ZIP_LIBRARY_MISSING = "cannot be read: libzip is not installed";

// libzip, or null when it cannot be loaded whole. The handle is kept for the life of the
// process, as a linked library's would be.
const ZipLibrary* Libzip();

// The sonames tried, in order: the build's first.
std::vector<std::string> LibzipSonames();

// Binds every call into `library` from the first of `sonames` that `open` opens (dlopen's
// way: a handle or null) and that has them all, and says by which name in `found`. False
// when none does. Libzip() is this with dlopen; tests hand in an `open` of their own.
bool LoadLibzip(ZipLibrary& library, const std::vector<std::string>& sonames,
                void* (*open)(const char* soname), std::string& found);

// For tests: while one lives, Libzip() answers null, as on a system without the library.
class ZipLibraryHidden {
public:
    ZipLibraryHidden();
    ~ZipLibraryHidden();
    ZipLibraryHidden(const ZipLibraryHidden&) = delete;
    ZipLibraryHidden& operator=(const ZipLibraryHidden&) = delete;
};
