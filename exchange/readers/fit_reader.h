// Reading FIT files, the binary format of GPS watches, written from the published FIT
// protocol: a file header, then definition and data messages, then a CRC; several such
// files may follow one another (chained). Each session of the file becomes one activity.
#pragma once

#include <cstddef>
#include <cstdint>

#include "exchange/readers/activity.h"
#include "exchange/readers/file_reader.h"
#include "exchange/readers/result.h"

// The file header's ".FIT" at bytes 8 to 11.
bool IsFit(const std::uint8_t* bytes, std::size_t size);
// Hands each session to take, in file order, until take returns false. A file that fails
// (a CRC that does not match, cut short, damaged, no session) hands on nothing.
Result<> ReadFitActivities(const std::uint8_t* bytes, std::size_t size, const ActivitySink& take);
// In the table of readers: a file whose header says ".FIT", whatever its name.
bool ClaimsFit(const FileHead& head);
Result<> ReadFitFile(ClaimedFile& file);
// The CRC of the FIT protocol (CRC-16 with the polynomial 0xA001, starting from crc).
std::uint16_t FitCrc(const std::uint8_t* bytes, std::size_t size, std::uint16_t crc = 0);
