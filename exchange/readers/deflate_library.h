// libdeflate, loaded at the first buffer unpacked whole rather than linked.
//
// Only an import unpacks gzip files and zip entries, and loading and binding libdeflate cost
// every start of the window program as many instructions as a tenth of its first paint. The
// calls are declared from its own header and looked up once, by soname. Without the library
// nothing fails: every buffer is unpacked by zlib as a stream, as before libdeflate, to the
// same bytes and the same reasons, only more slowly.
#pragma once

#include <libdeflate.h>

#include <string>

// clang-format off
#define FOOTLOG_DEFLATE_CALLS(X) \
    X(libdeflate_alloc_decompressor) X(libdeflate_free_decompressor) X(libdeflate_gzip_decompress_ex) \
    X(libdeflate_deflate_decompress_ex) X(libdeflate_crc32)
// clang-format on

struct DeflateLibrary {
#define FOOTLOG_DEFLATE_SLOT(name) decltype(&::name) name = nullptr;
    FOOTLOG_DEFLATE_CALLS(FOOTLOG_DEFLATE_SLOT)
#undef FOOTLOG_DEFLATE_SLOT
};

// libdeflate, or null when it cannot be loaded whole. The handle is kept for the life of the
// process, as a linked library's would be.
const DeflateLibrary* Libdeflate();

// The soname looked for: the build's.
std::string LibdeflateSoname();

// Binds every call into `library` from `soname` as `open` opens it (dlopen's way: a handle or
// null). False, with `library` empty, when it does not open or lacks a call. Libdeflate() is
// this with dlopen; tests hand in an `open` of their own.
bool LoadLibdeflate(DeflateLibrary& library, const std::string& soname, void* (*open)(const char* soname));

// For tests: while one lives, Libdeflate() answers null, as on a system without the library.
class DeflateLibraryHidden {
public:
    DeflateLibraryHidden();
    ~DeflateLibraryHidden();
    DeflateLibraryHidden(const DeflateLibraryHidden&) = delete;
    DeflateLibraryHidden& operator=(const DeflateLibraryHidden&) = delete;
};
