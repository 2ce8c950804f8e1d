// TCX: each Activity is one activity, wherever it sits: in Activities, or in a multisport
// session's FirstSport and NextSport (a duathlon: run, bike, run). Its laps give the
// distance and the time.
#pragma once

#include <pugixml.hpp>

#include "exchange/readers/activity.h"

// Hands each activity of the document whose root element is TrainingCenterDatabase to take,
// in file order, until it returns false.
void ReadTcx(const pugi::xml_node& database, const ActivitySink& take);
