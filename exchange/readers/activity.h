// The one record every activity file is read into, whatever its format: when the activity
// started, how far and how long it went, its sport and its name. Runs are made from these
// records (exchange/rules/activity_runs.h), so the readers know nothing of the run table.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

struct Activity {
    // The start as seconds since 1970-01-01 UTC; hasStart false when the file gives none.
    bool hasStart = false;
    std::int64_t start = 0;
    // The offset from UTC of the place where the activity started, when the file tells it
    // (a time written with +02:00, a FIT local_timestamp); otherwise the machine's zone
    // decides the calendar date.
    bool hasOffset = false;
    std::int32_t offset = 0;
    // Where the activity started, when the file tells it: the zone there dates a run whose
    // file names no offset.
    bool hasPosition = false;
    double latitude = 0, longitude = 0;
    double metres = 0;
    // The moving time: pauses between a recording's stretches (GPX track segments) are
    // left out, and pausesLeftOut says there were some.
    double seconds = 0;
    bool pausesLeftOut = false;
    // The sport as the file names it, in lower case, for the reason of a skip.
    std::string sport;
    bool isRun = true;
    // UTF-8, as the file holds it; becomes the run's notes.
    std::string name;
    // An entry of a service's own list of activities (exchange/services), which may name
    // the file of the export that holds the same activity: the file's path from the list's
    // folder ("activities/123.gpx.gz"), or the service's number of the activity, for the
    // file whose name holds it. label says where in the list it stands ("line 14").
    bool fromList = false;
    std::string reference;
    std::string activityId;
    std::string label;
};

// One sport, one word, whichever file names it: "biking" (TCX's word, and many apps') is
// what FIT calls cycling. sport is in lower case.
inline std::string SportWord(std::string sport) { return sport == "biking" ? "cycling" : sport; }

// Where a reader hands each activity as it reads it; false when no more are wanted (the
// runs found so far can no longer fit the table), and the reader stops.
using ActivitySink = std::function<bool(const Activity&)>;
