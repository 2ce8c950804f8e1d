// Reading TCX activities: start from Activity/Id (or the first lap's StartTime), the sums
// of the laps' DistanceMeters and TotalTimeSeconds, the sport from Activity@Sport and the
// name from Activity/Notes. A multisport session holds its activities one level down, each
// with its own sport, and each is read like any other.
#include "exchange/readers/tcx_reader.h"

#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/iso_time.h"
#include "exchange/readers/numbers.h"
#include "exchange/readers/xml_names.h"
#include "exchange/readers/xml_scan.h"

namespace {

double LapNumber(const pugi::xml_node& lap, const char* name) {
    const Result<double> value = ParseNumber(ChildText(lap, name));
    return value ? *value : 0;
}

// Where the lap's first point with a position lies, for a start written in UTC only.
void FirstPosition(const pugi::xml_node& lap, Activity& activity) {
    for (pugi::xml_node track = FirstChild(lap, "Track"); track; track = NextSibling(track, "Track"))
        for (pugi::xml_node point = FirstChild(track, "Trackpoint"); point;
             point = NextSibling(point, "Trackpoint")) {
            const pugi::xml_node position = FirstChild(point, "Position");
            if (!position) continue;
            const std::optional<LatLon> place = PlaceOf(ParseNumber(ChildText(position, "LatitudeDegrees")),
                                                        ParseNumber(ChildText(position, "LongitudeDegrees")));
            if (!place) continue;
            activity.hasPosition = true;
            activity.latitude = place->lat;
            activity.longitude = place->lon;
            return;
        }
}

// The sport of an activity from its Sport attribute, whether it is a run.
void SportOfActivity(std::string_view sport, Activity& activity) {
    activity.sport = SportWord(ascii::ToLower(ascii::Trim(sport)));
    // "Other" is what the services write for a walk, a hike or anything but a run or a
    // ride: no run.
    activity.isRun = activity.sport.empty() || activity.sport == "running";
}

// The start of an activity, when one of its times read.
void SetStart(const std::optional<IsoTime>& start, Activity& activity) {
    if (start) {
        activity.hasStart = true;
        activity.start = static_cast<std::int64_t>(std::floor(start->instant));
        activity.hasOffset = start->hasOffset;
        activity.offset = start->offset;
    }
}

// The time of a TCX text, when it reads: a time that does not leaves the start to another.
std::optional<IsoTime> TimeOf(std::string_view text) {
    const Result<IsoTime> time = ParseIsoTime(text, Unzoned::Local);
    if (!time) return std::nullopt;
    return *time;
}

Activity ReadActivity(const pugi::xml_node& node) {
    Activity activity;
    SportOfActivity(Attribute(node, "Sport").value(), activity);
    activity.name = ChildText(node, "Notes");

    std::optional<IsoTime> start = TimeOf(ChildText(node, "Id"));
    for (pugi::xml_node lap = FirstChild(node, "Lap"); lap; lap = NextSibling(lap, "Lap")) {
        if (!start) start = TimeOf(Attribute(lap, "StartTime").value());
        activity.metres += LapNumber(lap, "DistanceMeters");
        activity.seconds += LapNumber(lap, "TotalTimeSeconds");
        if (!activity.hasPosition) FirstPosition(lap, activity);
    }
    SetStart(start, activity);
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

// The activities of a TCX document read in one pass (xml_scan.h), to the same figures as
// ReadTcx reads from pugixml's tree. Only the elements ReadTcx looks at are followed; any
// of the names it looks for with FirstChild written with a prefix gives the pass up.
class TcxScan {
public:
    explicit TcxScan(std::vector<Activity>& activities) : activities_(activities) {}

    xml_scan::Want Open(std::string_view name) {
        using xml_scan::Want;
        switch (in_.empty() ? Level::Document : in_.back()) {
            case Level::Document:
                return xml_scan::Named(name, "TrainingCenterDatabase") ? Enter(Level::Database)
                                                                       : Want::GiveUp;
            case Level::Database:
                if (xml_scan::Named(name, "Activities")) return Enter(Level::Activities);
                return Unless(name, {"Activities"});
            case Level::Activities:
                // Every child whose local name says what it is, as ReadTcx walks them.
                if (xml_scan::Named(LocalName(name), "Activity")) return StartActivity();
                if (xml_scan::Named(LocalName(name), "MultiSportSession")) return Enter(Level::Session);
                return Want::Skip;
            case Level::Session:
                if (xml_scan::Named(LocalName(name), "FirstSport") ||
                    xml_scan::Named(LocalName(name), "NextSport"))
                    return Enter(Level::Part);
                return Want::Skip;
            case Level::Part:
                if (xml_scan::Named(name, "Activity")) return StartActivity();
                return Unless(name, {"Activity"});
            case Level::Activity:
                if (xml_scan::Named(name, "Notes"))
                    return activity_.notesSeen++ == 0 ? EnterText(Level::Notes) : Want::Skip;
                if (xml_scan::Named(name, "Id"))
                    return activity_.idSeen++ == 0 ? EnterText(Level::Id) : Want::Skip;
                if (xml_scan::Named(name, "Lap")) {
                    lap_ = Lap{};
                    return Enter(Level::Lap);
                }
                return Unless(name, {"Notes", "Id", "Lap"});
            case Level::Lap:
                if (xml_scan::Named(name, "DistanceMeters"))
                    return lap_.distanceSeen++ == 0 ? EnterText(Level::Distance) : Want::Skip;
                if (xml_scan::Named(name, "TotalTimeSeconds"))
                    return lap_.timeSeen++ == 0 ? EnterText(Level::Time) : Want::Skip;
                // Once the activity has a position, no more of its points are looked at.
                if (xml_scan::Named(name, "Track"))
                    return activities_.back().hasPosition ? Want::Skip : Enter(Level::Track);
                return Unless(name, {"DistanceMeters", "TotalTimeSeconds", "Track"});
            case Level::Track:
                if (xml_scan::Named(name, "Trackpoint")) {
                    if (activities_.back().hasPosition) return Want::Skip;
                    point_ = Point{};
                    return Enter(Level::Trackpoint);
                }
                return Unless(name, {"Trackpoint"});
            case Level::Trackpoint:
                if (xml_scan::Named(name, "Position"))
                    return point_.positionSeen++ == 0 ? Enter(Level::Position) : Want::Skip;
                return Unless(name, {"Position"});
            case Level::Position:
                if (xml_scan::Named(name, "LatitudeDegrees"))
                    return point_.latSeen++ == 0 ? EnterText(Level::Latitude) : Want::Skip;
                if (xml_scan::Named(name, "LongitudeDegrees"))
                    return point_.lonSeen++ == 0 ? EnterText(Level::Longitude) : Want::Skip;
                return Unless(name, {"LatitudeDegrees", "LongitudeDegrees"});
            default: return Want::GiveUp;
        }
    }

    bool Attribute(std::string_view name, std::string_view value) {
        const Level level = in_.back();
        const char* sought = level == Level::Activity ? "Sport" : level == Level::Lap ? "StartTime" : nullptr;
        if (!sought) return true;
        // The first attribute of the name counts, as pugixml finds it; a value with an
        // escape would read otherwise there (these are one an activity or a lap).
        if (name != sought) return !xml_scan::PrefixedName(name, sought);
        std::string_view& into = level == Level::Activity ? activity_.sport : lap_.startTime;
        if (into.data()) return true;
        into = value;
        return !xml_scan::HasEscape(value);
    }

    void Text(std::string_view text) { text_ = text; }

    bool Close() {
        const Level level = in_.back();
        in_.pop_back();
        // Every text read here is one an activity, a lap or its first position: an escape in
        // any of them would read otherwise in the tree.
        if (!text_.empty() && xml_scan::HasEscape(text_)) return false;
        switch (level) {
            case Level::Notes: activities_.back().name = text_; break;
            case Level::Id: activity_.id = text_; break;
            case Level::Distance: lap_.distance = text_; break;
            case Level::Time: lap_.time = text_; break;
            case Level::Latitude: point_.lat = text_; break;
            case Level::Longitude: point_.lon = text_; break;
            case Level::Position: point_.hasPosition = true; break;
            case Level::Trackpoint: {
                Activity& activity = activities_.back();
                if (activity.hasPosition || !point_.hasPosition) break;
                if (const std::optional<LatLon> place =
                        PlaceOf(ParseNumberText(point_.lat), ParseNumberText(point_.lon))) {
                    activity.hasPosition = true;
                    activity.latitude = place->lat;
                    activity.longitude = place->lon;
                }
                break;
            }
            case Level::Lap: {
                Activity& activity = activities_.back();
                activity.metres += Number(lap_.distance);
                activity.seconds += Number(lap_.time);
                if (!activity_.lapStart) activity_.lapStart = TimeOf(lap_.startTime);
                break;
            }
            case Level::Activity: {
                Activity& activity = activities_.back();
                SportOfActivity(activity_.sport, activity);
                const std::optional<IsoTime> start = TimeOf(activity_.id);
                SetStart(start ? start : activity_.lapStart, activity);
                break;
            }
            default: break;
        }
        text_ = {};
        return true;
    }

private:
    enum class Level {
        Document,
        Database,
        Activities,
        Session,
        Part,
        Activity,
        Notes,
        Id,
        Lap,
        Distance,
        Time,
        Track,
        Trackpoint,
        Position,
        Latitude,
        Longitude
    };
    struct ActivityTexts {
        int notesSeen = 0, idSeen = 0;
        std::string_view sport, id;
        // The start of the first lap whose StartTime reads, for an Id that does not.
        std::optional<IsoTime> lapStart;
    };
    struct Lap {
        int distanceSeen = 0, timeSeen = 0;
        std::string_view startTime, distance, time;
    };
    struct Point {
        int positionSeen = 0, latSeen = 0, lonSeen = 0;
        bool hasPosition = false;
        std::string_view lat, lon;
    };

    xml_scan::Want StartActivity() {
        activity_ = ActivityTexts{};
        activities_.emplace_back();
        return Enter(Level::Activity);
    }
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
    static std::string_view LocalName(std::string_view name) {
        const std::size_t colon = name.rfind(':');
        return colon == std::string_view::npos ? name : name.substr(colon + 1);
    }
    static double Number(std::string_view text) {
        const Result<double> value = ParseNumberText(text);
        return value ? *value : 0;
    }

    std::vector<Activity>& activities_;
    xml_scan::Levels<Level, 16> in_;
    std::string_view text_;
    ActivityTexts activity_;
    Lap lap_;
    Point point_;
};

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

std::optional<std::vector<Activity>> ScanTcx(std::string_view text) {
    std::vector<Activity> activities;
    TcxScan scan(activities);
    if (!xml_scan::ScanSkippingAlike(text, scan)) return std::nullopt;
    return activities;
}
