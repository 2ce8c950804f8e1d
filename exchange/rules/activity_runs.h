// Turning an activity into a run of the table, or into the reason it is skipped.
#pragma once

#include "exchange/readers/activity.h"
#include "exchange/rules/run_record.h"

// number counts the activities of the file from 1, for the label of one without a date.
SourceItem RunFromActivity(const Activity& activity, int number);
// The notes of a run from a UTF-8 text: Windows-1252 ('?' for what it lacks), at most
// 254 bytes.
std::string NotesFromUtf8(const std::string& text);
