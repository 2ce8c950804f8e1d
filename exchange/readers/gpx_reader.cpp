// Reading GPX tracks into activities.
#include "exchange/readers/gpx_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/great_circle.h"
#include "exchange/readers/iso_time.h"
#include "exchange/readers/numbers.h"
#include "exchange/readers/xml_names.h"

namespace {

// A point's position, when both its coordinates are numbers on the globe.
bool ReadPosition(const pugi::xml_node& point, double& lat, double& lon) {
    return ParseNumber(Attribute(point, "lat").value(), lat) &&
           ParseNumber(Attribute(point, "lon").value(), lon) && lat >= -90 && lat <= 90 && lon >= -180 &&
           lon <= 180;
}

// The time of the first point whose time reads, from the front or from the back of the
// points of [begin, end) that have one. Only these two are read: the times between them do
// not count.
bool EdgeTime(const std::vector<pugi::xml_node>& times, std::size_t begin, std::size_t end, bool fromBack,
              IsoTime& time) {
    for (std::size_t i = 0; i < end - begin; ++i)
        if (ParseIsoTime(times[fromBack ? end - 1 - i : begin + i].child_value(), time, Unzoned::Utc))
            return true;
    return false;
}

// Where a track segment begins and ends in time: its first and its last point whose time
// reads.
struct SegmentTimes {
    IsoTime first, last;
};

// The segment's times, from the time elements of its points in order; false when none reads.
bool ReadSegmentTimes(const std::vector<pugi::xml_node>& times, SegmentTimes& segment) {
    return EdgeTime(times, 0, times.size(), false, segment.first) &&
           EdgeTime(times, 0, times.size(), true, segment.last);
}

// The sport a track's name begins with, as apps that write no <type> name their tracks
// ("Walking 9/6/23 12:00 pm", "Mountain Biking 9/6/23"): its first words while they are a
// sport's. Empty when the first is not ("Morning Run" names no sport).
std::string SportOfName(std::string_view name) {
    static constexpr std::string_view SPORT_WORDS[] = {
        "running",  "run",      "jogging",    "walking",    "walk",          "hiking",   "hike",
        "cycling",  "biking",   "bike",       "ride",       "mountain",      "swimming", "swim",
        "rowing",   "skating",  "skiing",     "downhill",   "cross-country", "nordic",   "snowboarding",
        "paddling", "kayaking", "elliptical", "wheelchair", "spinning",      "other"};
    std::string sport;
    std::size_t at = 0;
    while (at < name.size()) {
        while (at < name.size() && ascii::IsBlank(name[at])) ++at;
        std::size_t end = at;
        while (end < name.size() && !ascii::IsBlank(name[end])) ++end;
        const std::string word = ascii::ToLower(name.substr(at, end - at));
        if (std::find(std::begin(SPORT_WORDS), std::end(SPORT_WORDS), word) == std::end(SPORT_WORDS)) break;
        sport += (sport.empty() ? "" : " ") + word;
        at = end;
    }
    return SportWord(sport);
}

// The sport of one of Strava's numbers, in its own words in lower case ("unknown type 99"
// for a number it does not use); whether it is a run.
bool StravaSport(const std::string& number, std::string& sport) {
    static constexpr std::pair<int, const char*> SPORTS[] = {{1, "ride"},
                                                             {2, "alpine ski"},
                                                             {3, "backcountry ski"},
                                                             {4, "hike"},
                                                             {5, "ice skate"},
                                                             {6, "inline skate"},
                                                             {7, "nordic ski"},
                                                             {8, "roller ski"},
                                                             {9, "run"},
                                                             {10, "walk"},
                                                             {11, "workout"},
                                                             {12, "snowboard"},
                                                             {13, "snowshoe"},
                                                             {14, "kitesurf"},
                                                             {15, "windsurf"},
                                                             {16, "swim"},
                                                             {17, "virtual ride"},
                                                             {18, "e-bike ride"},
                                                             {19, "velomobile"},
                                                             {21, "canoe"},
                                                             {22, "kayaking"},
                                                             {23, "rowing"},
                                                             {24, "stand up paddling"},
                                                             {25, "surf"},
                                                             {26, "crossfit"},
                                                             {27, "elliptical"},
                                                             {28, "rock climb"},
                                                             {29, "stair-stepper"},
                                                             {30, "weight training"},
                                                             {31, "yoga"},
                                                             {51, "handcycle"},
                                                             {52, "wheelchair"},
                                                             {53, "virtual run"}};
    const std::string_view digits = number.size() > 3 ? std::string_view("999") : std::string_view(number);
    int value = 0;
    for (char c : digits) value = value * 10 + (c - '0');
    for (const auto& [code, name] : SPORTS)
        if (code == value) {
            sport = name;
            return code == 9 || code == 53;
        }
    sport = "unknown type " + number.substr(0, 12);
    return false;
}

// fileName: the name of the whole file, for a track that has none of its own.
Activity ReadTrack(const pugi::xml_node& track, std::string_view fileName) {
    Activity activity;
    activity.sport = SportWord(ascii::ToLower(ascii::Trim(ChildText(track, "type"))));
    // A track that names no sport is taken as a run: most apps that write GPX name none.
    activity.isRun = activity.sport.empty() || activity.sport.find("run") != std::string::npos;
    // Strava's older files name the sport by its number.
    if (!activity.sport.empty() && std::all_of(activity.sport.begin(), activity.sport.end(), ascii::IsDigit))
        activity.isRun = StravaSport(activity.sport, activity.sport);
    activity.name = ascii::Trim(ChildText(track, "name"));
    if (activity.sport.empty()) {
        activity.sport = SportOfName(activity.name);
        activity.isRun = activity.sport.empty() || activity.sport.find("run") != std::string::npos;
    }
    if (activity.name.empty()) activity.name = fileName;

    PathLength path;
    // The time elements of the segment being read, and the times of the segments read that
    // have any, in order.
    std::vector<pugi::xml_node> times;
    std::vector<SegmentTimes> segments;
    for (pugi::xml_node segment = FirstChild(track, "trkseg"); segment;
         segment = NextSibling(segment, "trkseg")) {
        path.Break();
        times.clear();
        // Once a point has the plain name, so have all that follow (NextSibling): the
        // rest are found without asking each point's name again.
        bool plain = false;
        for (pugi::xml_node point = FirstChild(segment, "trkpt"); point;
             point = plain ? point.next_sibling("trkpt") : NextSibling(point, "trkpt")) {
            if (!plain) plain = std::strcmp(point.name(), "trkpt") == 0;
            double lat = 0, lon = 0;
            if (ReadPosition(point, lat, lon)) {
                path.Add(lat, lon);
                if (!activity.hasPosition) {
                    activity.hasPosition = true;
                    activity.latitude = lat;
                    activity.longitude = lon;
                }
            }
            if (const pugi::xml_node time = FirstChild(point, "time")) times.push_back(time);
        }
        if (SegmentTimes read; ReadSegmentTimes(times, read)) segments.push_back(read);
    }
    activity.metres = path.Metres();
    if (segments.empty()) return activity;
    // The track starts at its first time that reads. A segment is a stretch the recorder
    // was on and the time between two is a pause: the moving time is the sum of the
    // segments' own.
    const IsoTime& first = segments.front().first;
    activity.hasStart = true;
    activity.start = static_cast<std::int64_t>(std::floor(first.instant));
    activity.hasOffset = first.hasOffset;
    activity.offset = first.offset;
    for (const SegmentTimes& segment : segments)
        activity.seconds += segment.last.instant - segment.first.instant;
    // Whole seconds of pause, not the fractions of a point's time.
    activity.pausesLeftOut = segments.back().last.instant - first.instant - activity.seconds >= 1;
    return activity;
}

}  // namespace

void ReadGpx(const pugi::xml_node& gpx, const ActivitySink& take) {
    // Looked up once: a file may hold a million tracks, each a child of gpx to pass over.
    const std::string_view fileName = ascii::Trim(ChildText(FirstChild(gpx, "metadata"), "name"));
    for (pugi::xml_node track = FirstChild(gpx, "trk"); track; track = NextSibling(track, "trk"))
        if (!take(ReadTrack(track, fileName))) return;
}
