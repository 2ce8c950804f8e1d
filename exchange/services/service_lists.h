// The services' own lists among the files of an import: which reader a list's bytes go
// to. Strava's activities.csv and Runkeeper's cardioActivities.csv by their headers,
// Garmin's list and Polar's training sessions as .json files, by their content, Apple
// Health's export.xml by its root element, HealthData.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/result.h"

// Reads the bytes as the list they are, handing its entries to take; nothing when they are
// no service's list (a CSV table of runs, a GPX file ...). A JSON document of no shape read
// here fails as NOT_A_FORMAT, or as OTHER_LIST when it names no distance at all.
std::optional<Result<>> ReadServiceList(std::string_view bytes, std::string_view fileName,
                                        const ActivitySink& take);
// Whether the first bytes of a file named fileName are a service's list, for the files a
// user drops or names: a .json file, or an XML document whose root is HealthData.
bool LooksLikeServiceList(const std::uint8_t* head, std::size_t size, std::string_view fileName);
