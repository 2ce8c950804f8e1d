// Reading the two XML formats of activities: GPX (tracks of points) and TCX (activities
// of laps). The root element decides which one a file is.
#pragma once

#include <cstddef>

#include "exchange/readers/activity.h"

// "not XML", "no activity", or the activities of a GPX or TCX document.
ActivityFile ReadXmlActivities(const char* text, std::size_t size);
