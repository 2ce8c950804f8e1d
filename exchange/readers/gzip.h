// Unpacking gzip files (.gpx.gz, .fit.gz ...), as the bulk exports of the big services
// hold them. The file decides: its first two bytes, not its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "exchange/readers/result.h"
#include "exchange/readers/unpacked_bytes.h"
#include "exchange/readers/work_budget.h"

bool IsGzip(const std::uint8_t* bytes, std::size_t size);
// Unpacks every member of the gzip file, or says why not ("the gzip data is damaged", "cut
// short", or "too large" when it would unpack to more than limit bytes: a small hostile file
// must not unpack into all of memory). Unpacking stops as soon as the limit is passed, or
// as soon as the meter's import may unpack no more (UNPACK_BUDGET_SPENT).
Result<std::string> Gunzip(const std::uint8_t* bytes, std::size_t size, std::size_t limit,
                           const WorkMeter& meter = {});
// Gunzip in two steps, for a reader that looks at the first bytes of a file before it keeps
// it. GunzipUncounted unpacks a file of one member whose trailer declares a size within
// limit whole at once (libdeflate), holding its memory but not yet counting what it unpacked
// against the import's budget; nothing for any other file. GunzipKept then counts those
// bytes, or unpacks the file as Gunzip does when there were none: the two give what Gunzip
// gives.
std::optional<UnpackedBytes> GunzipUncounted(const std::uint8_t* bytes, std::size_t size, std::size_t limit,
                                             const WorkMeter& meter = {});
Result<UnpackedBytes> GunzipKept(std::optional<UnpackedBytes> whole, const std::uint8_t* bytes,
                                 std::size_t size, std::size_t limit, const WorkMeter& meter = {});
// The first bytes the gzip file unpacks to, at most most of them, to tell what it holds
// before it is unpacked in full; as many as there are when it is damaged further on.
std::string GunzipHead(const std::uint8_t* bytes, std::size_t size, std::size_t most);
