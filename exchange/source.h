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

#include "exchange/run_record.h"

SourceRuns ReadSource(const std::uint8_t* bytes, std::size_t size, std::string_view fileName);
// Whether a file of this name is offered to an import as an activity file (dropped files,
// the Open dialog's filter): .gpx, .tcx, .fit, .csv and .gz, in any case.
bool IsActivityFileName(std::string_view fileName);
