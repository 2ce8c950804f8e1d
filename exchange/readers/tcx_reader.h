// TCX: each Activity is one activity, wherever it sits: in Activities, or in a multisport
// session's FirstSport and NextSport (a duathlon: run, bike, run). Its laps give the
// distance and the time.
#pragma once

#include <optional>
#include <pugixml.hpp>
#include <string_view>
#include <vector>

#include "exchange/readers/activity.h"

// Hands each activity of the document whose root element is TrainingCenterDatabase to take,
// in file order, until it returns false.
void ReadTcx(const pugi::xml_node& database, const ActivitySink& take);

// The activities of the TCX document in text, as ReadTcx reads them from its tree, read in
// one pass with no tree (xml_scan.h); none when the pass gives the document up, for the
// tree to read: that is no failure of the document.
std::optional<std::vector<Activity>> ScanTcx(std::string_view text);
