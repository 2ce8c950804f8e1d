// Polar Flow's account export: a zip of training-session-*.json files, one a training
// session. A session names its local `startTime` without a zone and its `timeZoneOffset`
// in minutes, its `distance` in metres and its `duration` as ISO 8601 ("PT2710.374S"); its
// `exercises` each name their `sport` ("RUNNING", "TREADMILL_RUNNING", "CYCLING") and may
// give their own start, distance and duration: a triathlon is one session of several
// exercises. A session typed in at the service has no samples and no route.
#pragma once

#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/result.h"
#include "exchange/services/json_shape.h"

// Hands each exercise of the session on, in its order, as an activity of its own: its
// values, else the session's where it has none (a session of one exercise often gives them
// only once). "not JSON", "nested too deep", or a shape that is no session (shape.known false).
Result<> ReadPolarSession(std::string_view text, const ActivitySink& take, JsonShape& shape);

// Whether a file's name is one of the session files of the export.
bool IsPolarSessionName(std::string_view name);
