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
// the activity in the file's name, else by a start within two minutes. A file is joined
// with one entry at most. The joined entry takes the place of the file's activity that
// started nearest it (else the file's first run); the file's other activities stay its own
// items, runs or skipped with their reasons.
void JoinServiceLists(std::vector<SourceFileRuns>& files);
