// Whole-buffer inflation with libdeflate.
#include "exchange/readers/whole_inflate.h"

#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <memory>

#include "exchange/readers/deflate_library.h"

namespace {

std::atomic<int> off{0};

struct FreeDecompressor {
    const DeflateLibrary* library;
    void operator()(libdeflate_decompressor* decompressor) const {
        library->libdeflate_free_decompressor(decompressor);
    }
};

// A decompressor is a few kilobytes of tables and is made for each buffer: that costs next
// to nothing beside an activity file's unpacking, and leaves no state in any thread. None
// without libdeflate, and then zlib unpacks every buffer.
std::unique_ptr<libdeflate_decompressor, FreeDecompressor> Decompressor(const DeflateLibrary* library) {
    return std::unique_ptr<libdeflate_decompressor, FreeDecompressor>(
        library ? library->libdeflate_alloc_decompressor() : nullptr, FreeDecompressor{library});
}

}  // namespace

std::size_t GzipDeclaredSize(const std::uint8_t* bytes, std::size_t size) {
    // The smallest gzip member: a 10-byte header, an empty block and the 8-byte trailer.
    if (size < 20) return 0;
    const std::uint8_t* isize = bytes + size - 4;
    return std::size_t{isize[0]} | std::size_t{isize[1]} << 8 | std::size_t{isize[2]} << 16 |
           std::size_t{isize[3]} << 24;
}

bool GunzipWhole(const std::uint8_t* bytes, std::size_t size, char* out, std::size_t outSize) {
    // libdeflate passes over a header's own CRC-16 where zlib checks it: such a header (which
    // no common tool writes) is zlib's.
    constexpr std::uint8_t HEADER_CRC = 0x02;
    if (!WholeInflationOn() || size < 4 || (bytes[3] & HEADER_CRC)) return false;
    const DeflateLibrary* library = Libdeflate();
    const auto decompressor = Decompressor(library);
    if (!decompressor) return false;
    std::size_t used = 0, made = 0;
    if (library->libdeflate_gzip_decompress_ex(decompressor.get(), bytes, size, out, outSize, &used, &made) !=
            LIBDEFLATE_SUCCESS ||
        made != outSize)
        return false;
    // Another member, or anything but the zeros some tools pad with, is zlib's to judge.
    return std::all_of(bytes + used, bytes + size, [](std::uint8_t b) { return b == 0; });
}

bool InflateWhole(const std::uint8_t* bytes, std::size_t size, char* out, std::size_t outSize,
                  std::uint32_t crc) {
    if (!WholeInflationOn()) return false;
    const DeflateLibrary* library = Libdeflate();
    const auto decompressor = Decompressor(library);
    if (!decompressor) return false;
    std::size_t used = 0, made = 0;
    return library->libdeflate_deflate_decompress_ex(decompressor.get(), bytes, size, out, outSize, &used,
                                                     &made) == LIBDEFLATE_SUCCESS &&
           used == size && made == outSize && library->libdeflate_crc32(0, out, outSize) == crc;
}

std::uint32_t Crc32(const char* bytes, std::size_t size) {
    if (const DeflateLibrary* library = Libdeflate()) return library->libdeflate_crc32(0, bytes, size);
    // zlib's is the same CRC, a little slower.
    return static_cast<std::uint32_t>(crc32_z(0, reinterpret_cast<const Bytef*>(bytes), size));
}

WholeInflationOff::WholeInflationOff() { ++off; }

WholeInflationOff::~WholeInflationOff() { --off; }

bool WholeInflationOn() { return off.load(std::memory_order_relaxed) == 0; }
