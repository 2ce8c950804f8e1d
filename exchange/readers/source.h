// Reading one source file of an import, whatever it holds: GPX, TCX, FIT or CSV, plain or
// gzip-compressed. Content decides (gzip's magic, the FIT header's ".FIT", the XML root
// element); only CSV, which has no mark of its own, is known by its name ending in .csv.
//
// This is the one entry for any bytes from outside (the fuzz target calls it): it gives a
// clean result or a reason, never reads out of bounds and never crashes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "exchange/rules/run_record.h"

SourceRuns ReadSource(const std::uint8_t* bytes, std::size_t size, std::string_view fileName);
// Whether a file is an activity file by the same rule, from its first bytes (a few
// kilobytes are enough) and its name: gzip, FIT, an XML document whose root element is gpx
// or TrainingCenterDatabase, or a name ending in .csv. A database file is none of these.
bool LooksLikeActivityFile(const std::uint8_t* head, std::size_t size, std::string_view fileName);
