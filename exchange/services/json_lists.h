// The services' JSON documents (Garmin's summarizedActivities.json, Polar Flow's training
// sessions): one line of the table of readers for every .json file, since which service's
// a document is shows only in its content. Each reader of JSON says, as it reads, whether
// the document is of its kind (JsonShape); the readers are asked in turn, the one a file's
// name points to first, until one knows the document.
#pragma once

#include "exchange/readers/file_reader.h"

// In the table of readers: a .json file. A document of no shape a reader of JSON knows
// fails as NotAFormat() when it names a distance (it may hold runs), as OtherList() when it
// does not.
bool ClaimsServiceJson(const FileHead& head);
Result<> ReadServiceJson(ClaimedFile& file);
