// Reading the two XML formats of activities: GPX (tracks of points) and TCX (activities
// of laps). The root element decides which one a file is.
#pragma once

#include <cstddef>

#include "exchange/readers/activity.h"
#include "exchange/readers/result.h"

// Hands each activity of a GPX or TCX document to take, until it returns false; or says
// why there is none ("not XML", "not a GPX or TCX file", "no activity", "too large" when
// the document's tree would take too much memory). The text is parsed where it lies and
// changed by that.
Result<> ReadXmlActivities(char* text, std::size_t size, const ActivitySink& take);
