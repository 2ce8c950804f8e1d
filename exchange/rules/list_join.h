// One run for an entry of a service's list and the file of the same activity in the same
// export: Strava's row and its GPX, Garmin's entry and its FIT, Apple's workout and its
// route. The file gives the distance, the time and where the run started; the list gives
// the sport (a ride's route is no run, whatever its file says), the name, and its local
// start time when it has one. An entry with no file in the export is a run of its own; a
// file with no entry is read as it stands.
#pragma once

#include <vector>

#include "exchange/parallel/source_reading.h"

// Joins, among the files of one source in walk order, each list's entries with the files
// they describe: by the file's path from the list's folder, else by the service's number of
// the activity in the file's name, else by a start within two minutes. The joined entry
// takes the file's place: the file keeps no items of its own.
void JoinServiceLists(std::vector<SourceFileRuns>& files);
