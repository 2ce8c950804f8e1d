// Reading GPX tracks into activities.
#include "exchange/readers/gpx_reader.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/great_circle.h"
#include "exchange/readers/iso_time.h"
#include "exchange/readers/numbers.h"
#include "exchange/readers/xml_names.h"
#include "exchange/readers/xml_scan.h"

namespace {

// A point's position, when both its coordinates are numbers on the globe.
std::optional<LatLon> ReadPosition(const pugi::xml_node& point) {
    return PlaceOf(ParseNumber(Attribute(point, "lat").value()),
                   ParseNumber(Attribute(point, "lon").value()));
}

// The time of the first point whose time reads, from the front or from the back of the
// points that have one; none when no time reads. Only these two are read: the times
// between them do not count.
std::optional<IsoTime> EdgeTime(const std::vector<pugi::xml_node>& times, bool fromBack) {
    const std::size_t count = times.size();
    for (std::size_t i = 0; i < count; ++i)
        if (const Result<IsoTime> time =
                ParseIsoTime(times[fromBack ? count - 1 - i : i].child_value(), Unzoned::Utc))
            return *time;
    return std::nullopt;
}

// Where a track segment begins and ends in time: its first and its last point whose time
// reads.
struct SegmentTimes {
    IsoTime first, last;
};

// The segment's times, from the time elements of its points in order; none when none
// reads, which makes the segment one without times, not a failure of its file.
std::optional<SegmentTimes> ReadSegmentTimes(const std::vector<pugi::xml_node>& times) {
    const std::optional<IsoTime> first = EdgeTime(times, false);
    if (!first) return std::nullopt;
    return SegmentTimes{*first, *EdgeTime(times, true)};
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

// A sport in its own words in lower case, and whether it is a run.
struct NamedSport {
    std::string sport;
    bool isRun = false;
};

// The sport of one of Strava's numbers ("unknown type 99" for a number it does not use).
NamedSport StravaSport(const std::string& number) {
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
        if (code == value) return {name, code == 9 || code == 53};
    return {"unknown type " + number.substr(0, 12), false};
}

// The sport and the name of a track, from the texts of its <type> and <name>.
void NameTrack(std::string_view type, std::string_view name, Activity& activity) {
    activity.sport = SportWord(ascii::ToLower(ascii::Trim(type)));
    // A track that names no sport is taken as a run: most apps that write GPX name none.
    activity.isRun = activity.sport.empty() || activity.sport.find("run") != std::string::npos;
    // Strava's older files name the sport by its number.
    if (!activity.sport.empty() &&
        std::all_of(activity.sport.begin(), activity.sport.end(), ascii::IsDigit)) {
        NamedSport named = StravaSport(activity.sport);
        activity.sport = std::move(named.sport);
        activity.isRun = named.isRun;
    }
    activity.name = ascii::Trim(name);
    if (activity.sport.empty()) {
        activity.sport = SportOfName(activity.name);
        activity.isRun = activity.sport.empty() || activity.sport.find("run") != std::string::npos;
    }
}

// The track's start and moving time, from the times of its segments that have any.
void TimeTrack(const std::vector<SegmentTimes>& segments, Activity& activity) {
    if (segments.empty()) return;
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
}

// fileName: the name of the whole file, for a track that has none of its own.
Activity ReadTrack(const pugi::xml_node& track, std::string_view fileName) {
    Activity activity;
    NameTrack(ChildText(track, "type"), ChildText(track, "name"), activity);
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
            if (const std::optional<LatLon> place = ReadPosition(point)) {
                path.Add(place->lat, place->lon);
                if (!activity.hasPosition) {
                    activity.hasPosition = true;
                    activity.latitude = place->lat;
                    activity.longitude = place->lon;
                }
            }
            if (const pugi::xml_node time = FirstChild(point, "time")) times.push_back(time);
        }
        if (const std::optional<SegmentTimes> read = ReadSegmentTimes(times)) segments.push_back(*read);
    }
    activity.metres = path.Metres();
    TimeTrack(segments, activity);
    return activity;
}

// The tracks of a GPX document read in one pass (xml_scan.h), to the same figures as
// ReadTrack reads from pugixml's tree. Only the elements ReadGpx looks at are followed:
// gpx/metadata/name, and each trk's type, name and trkseg/trkpt (@lat, @lon, time). Any of
// these names written with a prefix gives the pass up, since which of two such elements
// counts is the tree's to say (FirstChild).
class GpxScan {
public:
    explicit GpxScan(std::vector<Activity>& tracks) : tracks_(tracks) {}

    xml_scan::Want Open(std::string_view name) {
        using xml_scan::Want;
        switch (in_.empty() ? Level::Document : in_.back()) {
            case Level::Document: return xml_scan::Named(name, "gpx") ? Enter(Level::Gpx) : Want::GiveUp;
            case Level::Gpx:
                if (xml_scan::Named(name, "metadata"))
                    return metadataSeen_++ == 0 ? Enter(Level::Metadata) : Want::Skip;
                if (xml_scan::Named(name, "trk")) {
                    track_ = Track{};
                    path_.Clear();
                    tracks_.emplace_back();
                    return Enter(Level::Trk);
                }
                return Unless(name, {"metadata", "trk"});
            case Level::Metadata:
                if (xml_scan::Named(name, "name"))
                    return fileNameSeen_++ == 0 ? EnterText(Level::FileName) : Want::Skip;
                return Unless(name, {"name"});
            case Level::Trk:
                if (xml_scan::Named(name, "type"))
                    return track_.typeSeen++ == 0 ? EnterText(Level::Type) : Want::Skip;
                if (xml_scan::Named(name, "name"))
                    return track_.nameSeen++ == 0 ? EnterText(Level::Name) : Want::Skip;
                if (xml_scan::Named(name, "trkseg")) {
                    path_.Break();
                    times_.clear();
                    return Enter(Level::Trkseg);
                }
                return Unless(name, {"type", "name", "trkseg"});
            case Level::Trkseg:
                if (xml_scan::Named(name, "trkpt")) {
                    // Each apart: copying one string_view to the other would read back as
                    // one 16-byte load the two 8-byte stores just made, which the processor
                    // cannot forward and stalls on.
                    point_.lat = {};
                    point_.lon = {};
                    point_.timed = false;
                    return Enter(Level::Trkpt);
                }
                return Unless(name, {"trkpt"});
            case Level::Trkpt:
                if (xml_scan::Named(name, "time")) return point_.timed ? Want::Skip : EnterText(Level::Time);
                return Unless(name, {"time"});
            default: return Want::GiveUp;
        }
    }

    bool Attribute(std::string_view name, std::string_view value) {
        if (in_.back() != Level::Trkpt) return true;
        // The first attribute of the name counts, as pugixml finds it.
        std::string_view* into = xml_scan::Named(name, "lat")   ? &point_.lat
                                 : xml_scan::Named(name, "lon") ? &point_.lon
                                                                : nullptr;
        if (!into) return !xml_scan::PrefixedName(name, "lat") && !xml_scan::PrefixedName(name, "lon");
        if (!into->data()) *into = value;
        return true;
    }

    void Text(std::string_view text) {
        // A point's time goes straight into the segment's list from the registers it came
        // in: a copy by way of text_ is a 16-byte load of two 8-byte stores still on their
        // way (a stall of its own on every point).
        if (in_.back() == Level::Time) {
            point_.timed = true;
            times_.push_back(text);
        } else {
            text_ = text;
        }
    }

    bool Close() {
        const Level level = in_.back();
        in_.pop_back();
        switch (level) {
            case Level::FileName: fileName_ = ascii::Trim(text_); return !xml_scan::HasEscape(text_);
            case Level::Type: track_.type = text_; return !xml_scan::HasEscape(text_);
            case Level::Name: track_.name = text_; return !xml_scan::HasEscape(text_);
            case Level::Time: break;
            case Level::Trkpt: {
                // Nearly every point's coordinates are read inline by the word; the rest
                // the long way, to the same values. A number that reads holds no escape;
                // one that does not may, when the tree would read it.
                double lat, lon;
                const std::optional<LatLon> place =
                    ParseCoordinateText(point_.lat, lat) && ParseCoordinateText(point_.lon, lon)
                        ? PlaceOf(lat, lon)
                        : PlaceOf(ParseNumberText(point_.lat), ParseNumberText(point_.lon));
                if (!place && (xml_scan::HasEscape(point_.lat) || xml_scan::HasEscape(point_.lon)))
                    return false;
                if (place) {
                    path_.Add(place->lat, place->lon);
                    Activity& activity = tracks_.back();
                    if (!activity.hasPosition) {
                        activity.hasPosition = true;
                        activity.latitude = place->lat;
                        activity.longitude = place->lon;
                    }
                }
                break;
            }
            case Level::Trkseg: {
                SegmentTimes read;
                const Found found = SegmentTimesOf(read);
                if (found == Found::Escaped) return false;
                if (found == Found::Read) track_.segments.push_back(read);
                break;
            }
            case Level::Trk: {
                Activity& activity = tracks_.back();
                NameTrack(track_.type, track_.name, activity);
                activity.metres = path_.Metres();
                TimeTrack(track_.segments, activity);
                break;
            }
            default: break;
        }
        return true;
    }

    // The file's name for the tracks that have none of their own, once it is known.
    void NameTracks() {
        for (Activity& activity : tracks_)
            if (activity.name.empty()) activity.name = fileName_;
    }

private:
    enum class Level { Document, Gpx, Metadata, FileName, Trk, Type, Name, Trkseg, Trkpt, Time };
    struct Track {
        int typeSeen = 0, nameSeen = 0;
        std::string_view type, name;
        std::vector<SegmentTimes> segments;
    };
    struct Point {
        std::string_view lat, lon;
        bool timed = false;
    };

    xml_scan::Want Enter(Level level) {
        if (in_.full()) return xml_scan::Want::GiveUp;
        in_.push_back(level);
        return xml_scan::Want::Children;
    }
    xml_scan::Want EnterText(Level level) {
        if (in_.full()) return xml_scan::Want::GiveUp;
        in_.push_back(level);
        return xml_scan::Want::Text;
    }
    // What the scan makes of a segment's times: read, none readable, or a time passed over
    // as unreadable that holds an escape (which the tree reads as what it stands for), so the
    // tree must read the file.
    enum class Found { Read, None, Escaped };
    // The segment's times as ReadSegmentTimes reads them from the tree.
    Found SegmentTimesOf(SegmentTimes& segment) const {
        auto edge = [&](bool fromBack, IsoTime& time) {
            for (std::size_t i = 0; i < times_.size(); ++i) {
                const std::string_view text = times_[fromBack ? times_.size() - 1 - i : i];
                if (const Result<IsoTime> read = ParseIsoTime(text, Unzoned::Utc)) {
                    time = *read;
                    return Found::Read;
                }
                if (xml_scan::HasEscape(text)) return Found::Escaped;
            }
            return Found::None;
        };
        const Found first = edge(false, segment.first);
        return first != Found::Read ? first : edge(true, segment.last);
    }

    // Skip an element of another name; give up on one that has a looked-for name behind a
    // prefix.
    // Written into each caller: every element passed over asks it.
    [[gnu::always_inline]] static xml_scan::Want Unless(std::string_view name,
                                                        std::initializer_list<std::string_view> sought) {
        return xml_scan::HasPrefix(name) ? UnlessPrefixed(name, sought) : xml_scan::Want::Skip;
    }
    static xml_scan::Want UnlessPrefixed(std::string_view name,
                                         std::initializer_list<std::string_view> sought) {
        for (std::string_view local : sought)
            if (xml_scan::PrefixedName(name, local)) return xml_scan::Want::GiveUp;
        return xml_scan::Want::Skip;
    }

    std::vector<Activity>& tracks_;
    xml_scan::Levels<Level, 8> in_;
    int metadataSeen_ = 0, fileNameSeen_ = 0;
    std::string_view fileName_, text_;
    Track track_;
    Point point_;
    PathLength path_;
    std::vector<std::string_view> times_;
};

}  // namespace

void ReadGpx(const pugi::xml_node& gpx, const ActivitySink& take) {
    // Looked up once: a file may hold a million tracks, each a child of gpx to pass over.
    const std::string_view fileName = ascii::Trim(ChildText(FirstChild(gpx, "metadata"), "name"));
    for (pugi::xml_node track = FirstChild(gpx, "trk"); track; track = NextSibling(track, "trk"))
        if (!take(ReadTrack(track, fileName))) return;
}

std::optional<std::vector<Activity>> ScanGpx(std::string_view text) {
    std::vector<Activity> tracks;
    GpxScan scan(tracks);
    if (!xml_scan::Scan(text, scan)) return std::nullopt;
    scan.NameTracks();
    return tracks;
}
