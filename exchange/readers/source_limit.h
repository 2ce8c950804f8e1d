// The one bound on the bytes of an activity file, read from disk, unpacked from an archive
// or unpacked from gzip.
#pragma once

#include <cstddef>

// No activity file is read or unpacked past this many bytes: no runner's file comes near
// it, and a small hostile file or archive must not unpack into all of memory.
constexpr std::size_t SOURCE_SIZE_LIMIT = 64u << 20;
