// Garmin Connect's own list of a runner's activities, <user>_<n>_summarizedActivities.json
// in the export: `activityType`, `startTimeLocal` and `startTimeGmt` (milliseconds),
// `duration` (milliseconds), `distance` (centimetres), `name`, `activityId`.
#pragma once

#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/result.h"
#include "exchange/services/json_shape.h"

// Hands each activity of the list on (label "activity N", the service's number in
// activityId), wherever the list nests them: any object with an activityType and a start
// time is one. "not JSON" for a text that is not, "nested too deep" for one that nests past
// what any list does. shape.known: the text is such a list (it names its export, or holds
// an activity).
Result<> ReadGarminList(std::string_view text, const ActivitySink& take, JsonShape& shape);
// The same for a text known to be such a list.
inline Result<> ReadGarminList(std::string_view text, const ActivitySink& take) {
    JsonShape shape;
    return ReadGarminList(text, take, shape);
}
