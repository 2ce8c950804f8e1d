// Reading a Polar Flow training session with the services' JSON events, as Garmin's list
// is read: one small record per open object, nothing of the samples kept, so that a session
// of hours of heart beats costs the memory of its exercises only.
#include "exchange/services/polar_session.h"

#include <cmath>
#include <string>
#include <vector>

#include "db/ascii.h"
#include "exchange/readers/iso_time.h"
#include "exchange/services/json_events.h"
#include "exchange/services/list_dates.h"

namespace {

// No session holds more exercises: a multisport race has a handful.
constexpr std::size_t EXERCISES_LIMIT = 10000;
// The parser's error id for a number past the range of a double (1e999).
constexpr int NUMBER_OVERFLOW = 406;
// Offsets of a zone lie within a day of UTC.
constexpr double MINUTES_LIMIT = 24 * 60;

// What a session or one of its exercises says of itself.
struct Values {
    std::string start, sport, name, duration;
    bool hasOffset = false, hasDistance = false;
    double offsetMinutes = 0, distance = 0;
};

enum class Role { Other, Session, Exercises, Exercise };

struct Frame {
    bool object = false;
    Role role = Role::Other;
    std::string key;  // the last key read in this object
};

bool IsKey(std::string_view key, std::string_view known) { return ascii::EqualsIgnoringCase(key, known); }

class Reader final : public JsonEvents {
public:
    std::vector<Values> exercises;
    Values session;

    explicit Reader(JsonShape& shape) : JsonEvents(shape) {}

    bool string(string_t& value) override {
        Values* v = Own();
        if (!v) return true;
        const std::string& k = frames_.back().key;
        if (IsKey(k, "startTime")) v->start = value;
        if (IsKey(k, "sport")) v->sport = value;
        if (IsKey(k, "name")) v->name = value;
        if (IsKey(k, "duration")) v->duration = value;
        return true;
    }
    bool key(string_t& value) override {
        if (!frames_.empty()) frames_.back().key = value;
        NoteKey(value);
        return true;
    }
    bool start_object(std::size_t) override {
        Role role = Role::Other;
        if (frames_.empty()) role = Role::Session;
        if (!frames_.empty() && frames_.back().role == Role::Exercises) role = Role::Exercise;
        if (role == Role::Exercise && exercises.size() >= EXERCISES_LIMIT) {
            failure = Failure{FailureKind::TooLarge, "more exercises than a session holds"};
            return false;
        }
        if (role == Role::Exercise) exercises.emplace_back();
        return Open(true, role);
    }
    bool start_array(std::size_t) override {
        const bool list = frames_.size() == 1 && frames_.back().role == Role::Session &&
                          IsKey(frames_.back().key, "exercises");
        if (list) shape_.known = true;
        return Open(false, list ? Role::Exercises : Role::Other);
    }
    bool end_array() override {
        if (!frames_.empty()) frames_.pop_back();
        return true;
    }
    bool end_object() override {
        if (!frames_.empty()) frames_.pop_back();
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception& error) override {
        // A number too large for a double is well-formed JSON: the session fails for it,
        // in those words, not as a file of another kind.
        failure = error.id == NUMBER_OVERFLOW ? Failure{FailureKind::Refused, "a number out of range"}
                                              : Failure{FailureKind::Malformed, "not JSON"};
        return false;
    }

private:
    bool Open(bool object, Role role) {
        if (!MayOpen(frames_.size())) return false;
        Frame& frame = frames_.emplace_back();
        frame.object = object;
        frame.role = role;
        return true;
    }

    // The values of the object being read, when it is the session or an exercise.
    Values* Own() {
        if (frames_.empty() || !frames_.back().object) return nullptr;
        if (frames_.back().role == Role::Session) return &session;
        if (frames_.back().role == Role::Exercise) return &exercises.back();
        return nullptr;
    }

    bool Number(double value) override {
        Values* v = Own();
        if (!v || !std::isfinite(value)) return true;
        const std::string& k = frames_.back().key;
        if (IsKey(k, "timeZoneOffset") && std::fabs(value) <= MINUTES_LIMIT)
            v->hasOffset = true, v->offsetMinutes = value;
        if (IsKey(k, "distance")) v->hasDistance = true, v->distance = value;
        return true;
    }

    std::vector<Frame> frames_;
};

// One exercise as an activity, the session's values standing in for those it lacks.
Activity ActivityOf(const Values& exercise, const Values& session) {
    Activity a;
    a.sport = ascii::ToLower(ascii::Trim(exercise.sport.empty() ? session.sport : exercise.sport));
    for (char& c : a.sport)
        if (c == '_') c = ' ';
    // Every running sport: road, trail, treadmill, track, ultra.
    a.isRun = a.sport.find("run") != std::string::npos;
    a.name = ascii::Trim(exercise.name.empty() ? session.name : exercise.name);
    const std::string& start = exercise.start.empty() ? session.start : exercise.start;
    const Values& zoned = exercise.hasOffset ? exercise : session;
    if (const Result<IsoTime> read = ParseIsoTime(start, Unzoned::Local)) {
        const IsoTime& time = *read;
        a.hasStart = true;
        a.start = static_cast<std::int64_t>(std::floor(time.instant));
        a.hasOffset = time.hasOffset;
        a.offset = time.offset;
        // The start is the clock's time where the session was; the offset says where that was.
        if (time.hasOffset && time.offset == 0 && zoned.hasOffset) {
            a.offset = static_cast<std::int32_t>(std::lround(zoned.offsetMinutes * 60));
            a.start -= a.offset;
        }
    }
    const double metres = exercise.hasDistance ? exercise.distance : session.distance;
    if (metres > 0) a.metres = metres;
    if (const Result<double> seconds =
            ParseIsoDuration(exercise.duration.empty() ? session.duration : exercise.duration))
        a.seconds = *seconds;
    return a;
}

}  // namespace

bool IsPolarSessionName(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    if (slash != std::string_view::npos) name.remove_prefix(slash + 1);
    return name.size() >= 16 && ascii::EqualsIgnoringCase(name.substr(0, 16), "training-session") &&
           ascii::EndsWithIgnoringCase(name, ".json");
}

Result<> ReadPolarSession(std::string_view text, const ActivitySink& take, JsonShape& shape) {
    Reader reader(shape);
    TRY(ParseJsonEvents(text, reader));
    if (!shape.known) return {};
    // The session's values may follow its exercises in the text: the exercises are handed
    // on once the whole session is read.
    if (reader.exercises.size() > 1) {
        // Each leg of several stands on its own: the session's totals are of all of them.
        Values session = reader.session;
        session.hasDistance = false;
        session.distance = 0;
        session.duration.clear();
        for (const Values& exercise : reader.exercises)
            if (!take(ActivityOf(exercise, session))) return {};
        return {};
    }
    // A session of no exercises is named by what it says of itself.
    if (reader.exercises.empty()) reader.exercises.push_back(reader.session);
    for (const Values& exercise : reader.exercises)
        if (!take(ActivityOf(exercise, reader.session))) return {};
    return {};
}
