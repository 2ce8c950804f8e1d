// Reading TCX activities: start from Activity/Id (or the first lap's StartTime), the sums
// of the laps' DistanceMeters and TotalTimeSeconds, the sport from Activity@Sport and the
// name from Activity/Notes. A multisport session holds its activities one level down, each
// with its own sport, and each is read like any other.
#include "exchange/readers/tcx_reader.h"

#include <cmath>
#include <string>

#include "db/ascii.h"
#include "exchange/readers/iso_time.h"
#include "exchange/readers/numbers.h"
#include "exchange/readers/xml_names.h"

namespace {

double LapNumber(const pugi::xml_node& lap, const char* name) {
    double value = 0;
    return ParseNumber(ChildText(lap, name), value) ? value : 0;
}

// Where the lap's first point with a position lies, for a start written in UTC only.
void FirstPosition(const pugi::xml_node& lap, Activity& activity) {
    for (pugi::xml_node track = FirstChild(lap, "Track"); track; track = NextSibling(track, "Track"))
        for (pugi::xml_node point = FirstChild(track, "Trackpoint"); point;
             point = NextSibling(point, "Trackpoint")) {
            const pugi::xml_node position = FirstChild(point, "Position");
            double lat = 0, lon = 0;
            if (!position || !ParseNumber(ChildText(position, "LatitudeDegrees"), lat) ||
                !ParseNumber(ChildText(position, "LongitudeDegrees"), lon) || !(lat >= -90 && lat <= 90) ||
                !(lon >= -180 && lon <= 180))
                continue;
            activity.hasPosition = true;
            activity.latitude = lat;
            activity.longitude = lon;
            return;
        }
}

Activity ReadActivity(const pugi::xml_node& node) {
    Activity activity;
    activity.sport = SportWord(ascii::ToLower(ascii::Trim(Attribute(node, "Sport").value())));
    // "Other" is what the services write for a walk, a hike or anything but a run or a
    // ride: no run.
    activity.isRun = activity.sport.empty() || activity.sport == "running";
    activity.name = ChildText(node, "Notes");

    IsoTime start;
    bool started = ParseIsoTime(ChildText(node, "Id"), start, Unzoned::Local);
    for (pugi::xml_node lap = FirstChild(node, "Lap"); lap; lap = NextSibling(lap, "Lap")) {
        if (!started) started = ParseIsoTime(Attribute(lap, "StartTime").value(), start, Unzoned::Local);
        activity.metres += LapNumber(lap, "DistanceMeters");
        activity.seconds += LapNumber(lap, "TotalTimeSeconds");
        if (!activity.hasPosition) FirstPosition(lap, activity);
    }
    if (started) {
        activity.hasStart = true;
        activity.start = static_cast<std::int64_t>(std::floor(start.instant));
        activity.hasOffset = start.hasOffset;
        activity.offset = start.offset;
    }
    return activity;
}

// The activities of a multisport session: the one of FirstSport, then those of each
// NextSport (which may also hold a Transition, not an activity).
bool ReadMultiSport(const pugi::xml_node& session, const ActivitySink& take) {
    for (pugi::xml_node part = session.first_child(); part; part = part.next_sibling()) {
        if (part.type() != pugi::node_element) continue;
        const std::string_view name = LocalName(part);
        if (name != "FirstSport" && name != "NextSport") continue;
        for (pugi::xml_node node = FirstChild(part, "Activity"); node; node = NextSibling(node, "Activity"))
            if (!take(ReadActivity(node))) return false;
    }
    return true;
}

}  // namespace

void ReadTcx(const pugi::xml_node& database, const ActivitySink& take) {
    for (pugi::xml_node list = FirstChild(database, "Activities"); list;
         list = NextSibling(list, "Activities")) {
        for (pugi::xml_node node = list.first_child(); node; node = node.next_sibling()) {
            if (node.type() != pugi::node_element) continue;
            const std::string_view name = LocalName(node);
            if (name == "Activity" && !take(ReadActivity(node))) return;
            if (name == "MultiSportSession" && !ReadMultiSport(node, take)) return;
        }
    }
}
