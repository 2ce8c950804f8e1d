// Inflating a whole buffer whose unpacked size is known before it is unpacked: a gzip file
// of one member (its trailer tells the size) or a zip entry (its directory does), and
// checking a stored zip entry's CRC-32. libdeflate
// inflates such a buffer at about twice zlib's speed, since it needs no window and no state
// carried from one call to the next; zlib stays for streams, for gzip of several members and
// for anything libdeflate turns down, and has the last word on every fault: these calls only
// say "done" or "not done", and what is not done is unpacked again by zlib, which gives the
// reason ("the gzip data is damaged", "cut short" ...). So both ways give the same bytes and
// the same reasons, and no bound of the import changes.
#pragma once

#include <cstddef>
#include <cstdint>

// The unpacked size a gzip file of one member declares in its trailer (modulo 4 GiB, so only
// a guess until it is unpacked); 0 when the file is too short to have one.
std::size_t GzipDeclaredSize(const std::uint8_t* bytes, std::size_t size);

// Unpacks the gzip file in bytes into exactly out's size bytes at out: true only when the
// file is one member (trailing zeros aside) whose header, data, CRC-32 and size all check
// and that unpacks to exactly that many bytes.
bool GunzipWhole(const std::uint8_t* bytes, std::size_t size, char* out, std::size_t outSize);

// Inflates the raw deflate data in bytes (a zip entry's) into exactly outSize bytes at out:
// true only when it is one complete deflate stream using every byte of the input, unpacking
// to exactly that many bytes whose CRC-32 is crc.
bool InflateWhole(const std::uint8_t* bytes, std::size_t size, char* out, std::size_t outSize,
                  std::uint32_t crc);

// The CRC-32 of the bytes, as zip and gzip count it.
std::uint32_t Crc32(const char* bytes, std::size_t size);

// For tests: while one lives, every whole buffer is unpacked by zlib (and libzip) as a
// stream is, the way the program unpacked everything before.
class WholeInflationOff {
public:
    WholeInflationOff();
    ~WholeInflationOff();
    WholeInflationOff(const WholeInflationOff&) = delete;
    WholeInflationOff& operator=(const WholeInflationOff&) = delete;
};
// Whether whole buffers go to libdeflate (no WholeInflationOff lives).
bool WholeInflationOn();
