// TCX: each Activity is one activity; its laps give the distance and the time.
#pragma once

#include <pugixml.hpp>

#include "exchange/readers/activity.h"

// Adds the activities of the document whose root element is TrainingCenterDatabase.
void ReadTcx(const pugi::xml_node& database, std::vector<Activity>& activities);
