// Unpacking gzip files (.gpx.gz, .fit.gz ...), as the bulk exports of the big services
// hold them. The file decides: its first two bytes, not its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

// More unpacked bytes than this are refused: no activity file comes near it, and a small
// hostile file must not unpack into all of memory.
constexpr std::size_t GUNZIP_LIMIT = 256u << 20;

bool IsGzip(const std::uint8_t* bytes, std::size_t size);
// Unpacks every member of the gzip file into out. Empty failure when it worked, otherwise
// why not ("the gzip data is damaged", "cut short", "too large to unpack").
std::string Gunzip(const std::uint8_t* bytes, std::size_t size, std::string& out,
                   std::size_t limit = GUNZIP_LIMIT);
