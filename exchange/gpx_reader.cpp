// Reading GPX tracks into activities.
#include "exchange/gpx_reader.h"

#include <cctype>
#include <cmath>
#include <numbers>
#include <string>

#include "exchange/iso_time.h"
#include "exchange/numbers.h"
#include "exchange/xml_names.h"

namespace {

// Reads each GPX track into an Activity. The sport and name come from the track's type and name
// texts, with the name falling back to the document's metadata name. The distance is the sum of
// haversine distances between consecutive valid points within each segment. The start and duration
// come from the first and last parseable point times. ReadGpx walks the trk children in document
// order and appends one activity per track, so a track without points still yields an activity,
// with no distance added and no start.
constexpr double EARTH_RADIUS_METRES = 6371008.8;
constexpr double RADIANS_PER_DEGREE = std::numbers::pi / 180;

std::string Trimmed(const char* text) {
    std::string_view view = text;
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.front()))) view.remove_prefix(1);
    while (!view.empty() && std::isspace(static_cast<unsigned char>(view.back()))) view.remove_suffix(1);
    return std::string(view);
}

std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// A point's position, when both its coordinates are numbers on the globe.
bool ReadPosition(const pugi::xml_node& point, double& lat, double& lon) {
    // A point with a missing, non-numeric or out-of-range coordinate adds no distance and does not
    // break the chain of placed points, but its time is still read below.
    return ParseNumber(Attribute(point, "lat").value(), lat) &&
           ParseNumber(Attribute(point, "lon").value(), lon) && lat >= -90 && lat <= 90 && lon >= -180 &&
           lon <= 180;
}

Activity ReadTrack(const pugi::xml_node& track, const pugi::xml_node& gpx) {
    Activity activity;
    activity.sport = Lower(Trimmed(ChildText(track, "type")));
    // A track that names no sport is taken as a run: most apps that write GPX name none.
    activity.isRun = activity.sport.empty() || activity.sport.find("run") != std::string::npos;
    activity.name = Trimmed(ChildText(track, "name"));
    if (activity.name.empty()) activity.name = Trimmed(ChildText(FirstChild(gpx, "metadata"), "name"));

    bool timed = false;
    IsoTime first, last;
    for (pugi::xml_node segment = FirstChild(track, "trkseg"); segment;
         segment = NextSibling(segment, "trkseg")) {
        // placed starts false in each segment, so no distance is added across the gap between the
        // end of one segment and the start of the next.
        bool placed = false;
        double lat = 0, lon = 0;
        for (pugi::xml_node point = FirstChild(segment, "trkpt"); point;
             point = NextSibling(point, "trkpt")) {
            double pointLat = 0, pointLon = 0;
            if (ReadPosition(point, pointLat, pointLon)) {
                if (placed) activity.metres += GreatCircleMetres(lat, lon, pointLat, pointLon);
                placed = true;
                lat = pointLat;
                lon = pointLon;
            }
            IsoTime time;
            if (const pugi::xml_node timeNode = FirstChild(point, "time");
                timeNode && ParseIsoTime(timeNode.child_value(), time)) {
                // first is the first timed point in document order and last the latest one; times
                // are not compared, so points out of time order can give a negative span.
                if (!timed) first = time;
                last = time;
                timed = true;
            }
        }
    }
    // With no parseable time, hasStart stays unset and seconds is left as the Activity was built.
    if (!timed) return activity;
    activity.hasStart = true;
    // The start is whole seconds, rounded down (12.7 becomes 12), while seconds below keeps any
    // fraction of the span.
    activity.start = static_cast<std::int64_t>(std::floor(first.instant));
    activity.hasOffset = first.hasOffset;
    activity.offset = first.offset;
    activity.seconds = last.instant - first.instant;
    return activity;
}

}  // namespace

double GreatCircleMetres(double lat1, double lon1, double lat2, double lon2) {
    const double phi1 = lat1 * RADIANS_PER_DEGREE, phi2 = lat2 * RADIANS_PER_DEGREE;
    const double sinHalfPhi = std::sin((phi2 - phi1) / 2);
    const double sinHalfLambda = std::sin((lon2 - lon1) * RADIANS_PER_DEGREE / 2);
    double a = sinHalfPhi * sinHalfPhi + std::cos(phi1) * std::cos(phi2) * sinHalfLambda * sinHalfLambda;
    // Rounding can push a slightly outside 0..1 for nearly equal or nearly antipodal points, and
    // asin of a value above 1 is NaN. Worked number: one degree of latitude gives asin(sin 0.5°) =
    // 0.5°, so 6371008.8 × π/180 ≈ 111,195 m.
    a = std::fmin(1.0, std::fmax(0.0, a));
    return 2 * EARTH_RADIUS_METRES * std::asin(std::sqrt(a));
}

void ReadGpx(const pugi::xml_node& gpx, std::vector<Activity>& activities) {
    for (pugi::xml_node track = FirstChild(gpx, "trk"); track; track = NextSibling(track, "trk"))
        activities.push_back(ReadTrack(track, gpx));
}
