// The services' own lists among the files of an import: which reader a list's bytes go
// to. Strava's activities.csv by its header, Garmin's list as a .json file, Apple Health's
// export.xml by its root element, HealthData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/result.h"

// Reads the bytes as the list they are, handing its entries to take; nothing when they are
// no service's list (a CSV table of runs, a GPX file ...).
std::optional<Result<>> ReadServiceList(std::string_view bytes, std::string_view fileName,
                                        const ActivitySink& take);
// Whether the first bytes of a file named fileName are a service's list, for the files a
// user drops or names: a .json file, or an XML document whose root is HealthData.
bool LooksLikeServiceList(const std::uint8_t* head, std::size_t size, std::string_view fileName);
