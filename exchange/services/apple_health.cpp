// Reading Apple Health's export.xml with expat. expat expands no external entity unless
// asked to (it is not here). A document that declares an entity with text of its own is
// refused at the declaration: a real export declares none, and a few bytes of references
// to such entities stand for gigabytes of text after every budget has counted the bytes.
//
// Each workout: workoutActivityType (HKWorkoutActivityTypeRunning is a run; the others
// are named by what follows the prefix: "cycling"), duration with durationUnit,
// totalDistance with totalDistanceUnit or else the sum of a WorkoutStatistics of
// HKQuantityTypeIdentifierDistanceWalkingRunning, startDate with its offset, and the route
// file its WorkoutRoute's FileReference names.
#include "exchange/services/apple_health.h"

#include <expat.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

#include "db/ascii.h"
#include "exchange/readers/file_kinds.h"
#include "exchange/readers/numbers.h"
#include "exchange/services/list_dates.h"
#include "values/distance.h"

namespace {

// Newer expat (Debian 13's) offers 64-bit positions and marks the older calls deprecated;
// Debian 12's has only the older ones. An export.xml past 4 GiB needs the wider count.
#ifdef XML_ATTR_DEPRECATED
std::int64_t CurrentByteIndex(XML_Parser parser) { return XML_GetCurrentByteIndex64(parser); }
std::uint64_t CurrentLineNumber(XML_Parser parser) { return XML_GetCurrentLineNumber64(parser); }
#else
std::int64_t CurrentByteIndex(XML_Parser parser) { return XML_GetCurrentByteIndex(parser); }
std::uint64_t CurrentLineNumber(XML_Parser parser) { return XML_GetCurrentLineNumber(parser); }
#endif

// expat holds the element being read whole; no element of a real export comes near this.
// One that does ends the reading, so that a hostile file cannot take all of memory.
constexpr XML_Index TOKEN_LIMIT = 16 << 20;
// Why a document that declares entities is not read.
constexpr char ENTITIES_REFUSED[] = "entities are not read";
constexpr std::string_view TYPE_PREFIX = "HKWorkoutActivityType";
constexpr std::string_view DISTANCE_TYPE = "HKQuantityTypeIdentifierDistanceWalkingRunning";

// Metres in one of the units Apple writes a distance in; none for a unit it is not.
std::optional<double> MetresPer(std::string_view unit) {
    if (unit == "m") return 1;
    if (unit == "km") return 1000;
    if (unit == "mi") return METRES_PER_MILE;
    if (unit == "yd") return 0.9144;
    if (unit == "ft") return 0.3048;
    if (unit == "cm") return 0.01;
    return std::nullopt;
}

// Seconds in one of the units Apple writes a duration in; none for a unit it is not.
std::optional<double> SecondsPer(std::string_view unit) {
    if (unit == "s") return 1;
    if (unit == "min") return 60;
    if (unit == "hr" || unit == "h") return 3600;
    if (unit == "ms") return 0.001;
    return std::nullopt;
}

// A figure of a workout in its unit, as the activity holds it: 0 when it has none that
// reads, as for a file that gives none.
double Measure(const char* value, const char* unit, std::optional<double> (*per)(std::string_view)) {
    if (!value || !unit) return 0;
    const Result<double> number = ParseNumber(value);
    const std::optional<double> scale = per(unit);
    if (!number || !(*number > 0) || !scale) return 0;
    return *number * *scale;
}

// Why expat stopped, in the report's words.
Failure ParseFailure(XML_Parser parser) {
    switch (XML_GetErrorCode(parser)) {
        case XML_ERROR_NO_MEMORY: return Failure{FailureKind::TooLarge, "too large"};
#if XML_MAJOR_VERSION > 2 || (XML_MAJOR_VERSION == 2 && XML_MINOR_VERSION >= 4)
        case XML_ERROR_AMPLIFICATION_LIMIT_BREACH: return Failure{FailureKind::Refused, ENTITIES_REFUSED};
#endif
        default: return Failure{FailureKind::Malformed, "not XML"};
    }
}

const char* Find(const XML_Char** attributes, const char* name) {
    for (const XML_Char** a = attributes; a[0]; a += 2)
        if (std::strcmp(a[0], name) == 0) return a[1];
    return nullptr;
}

}  // namespace

struct AppleHealthStream::State {
    XML_Parser parser = nullptr;
    ActivitySink take;
    std::optional<Failure> failure;
    bool stopped = false;  // the sink wants no more
    bool rootSeen = false;
    int depth = 0;
    int workoutDepth = 0;  // of the workout being read, 0 outside one
    Activity workout;
    double statisticsMetres = 0;
    int count = 0;
    std::int64_t fed = 0, lastEvent = 0;

    void Progress() { lastEvent = CurrentByteIndex(parser); }

    void Start(const char* name, const XML_Char** attributes) {
        Progress();
        ++depth;
        if (depth == 1) {
            rootSeen = true;
            if (std::strcmp(name, "HealthData") != 0)
                Fail(Failure{FailureKind::Malformed, "not an Apple Health export"});
            return;
        }
        if (workoutDepth == 0) {
            if (depth == 2 && std::strcmp(name, "Workout") == 0) BeginWorkout(attributes);
            return;
        }
        if (std::strcmp(name, "WorkoutStatistics") == 0) {
            const char* type = Find(attributes, "type");
            if (type && type == DISTANCE_TYPE)
                statisticsMetres = Measure(Find(attributes, "sum"), Find(attributes, "unit"), MetresPer);
        } else if (std::strcmp(name, "FileReference") == 0 && workout.reference.empty()) {
            if (const char* path = Find(attributes, "path")) {
                std::string_view reference = ascii::Trim(path);
                while (!reference.empty() && reference.front() == '/') reference.remove_prefix(1);
                workout.reference = reference;
            }
        }
    }

    void End() {
        Progress();
        if (workoutDepth != 0 && depth == workoutDepth) EndWorkout();
        --depth;
    }

    void BeginWorkout(const XML_Char** attributes) {
        workoutDepth = depth;
        workout = Activity{};
        statisticsMetres = 0;
        workout.fromList = true;
        workout.label = "line " + std::to_string(CurrentLineNumber(parser));
        std::string_view type =
            Find(attributes, "workoutActivityType") ? Find(attributes, "workoutActivityType") : "";
        workout.isRun = type == "HKWorkoutActivityTypeRunning";
        if (type.starts_with(TYPE_PREFIX)) type.remove_prefix(TYPE_PREFIX.size());
        workout.sport = ascii::ToLower(type);
        if (const char* start = Find(attributes, "startDate"))
            if (const Result<ZonedTime> time = ParseAppleTime(start)) {
                // The offset Apple writes is the place's, "+0000" included.
                workout.hasStart = workout.hasOffset = true;
                workout.start = time->instant;
                workout.offset = time->offset;
            }
        workout.seconds = Measure(Find(attributes, "duration"), Find(attributes, "durationUnit"), SecondsPer);
        // A workout without a duration lasted from its start to its end.
        if (!(workout.seconds > 0) && workout.hasStart && Find(attributes, "endDate"))
            if (const Result<ZonedTime> end = ParseAppleTime(Find(attributes, "endDate"));
                end && end->instant > workout.start)
                workout.seconds = static_cast<double>(end->instant - workout.start);
        workout.metres =
            Measure(Find(attributes, "totalDistance"), Find(attributes, "totalDistanceUnit"), MetresPer);
    }

    void EndWorkout() {
        workoutDepth = 0;
        ++count;
        if (!(workout.metres > 0)) workout.metres = statisticsMetres;
        if (!take(workout)) {
            stopped = true;
            XML_StopParser(parser, XML_FALSE);
        }
    }

    void Fail(Failure reason) {
        if (!failure) failure = std::move(reason);
        XML_StopParser(parser, XML_FALSE);
    }
};

namespace {

void XMLCALL OnStart(void* data, const XML_Char* name, const XML_Char** attributes) {
    static_cast<AppleHealthStream::State*>(data)->Start(name, attributes);
}
void XMLCALL OnEnd(void* data, const XML_Char*) { static_cast<AppleHealthStream::State*>(data)->End(); }
void XMLCALL OnOther(void* data, const XML_Char*, int) {
    static_cast<AppleHealthStream::State*>(data)->Progress();
}
void XMLCALL OnEntity(void* data, const XML_Char*, int, const XML_Char* value, int, const XML_Char*,
                      const XML_Char*, const XML_Char*, const XML_Char*) {
    // An external entity is never loaded (it is left unread); one with text of its own
    // would be expanded.
    if (value)
        static_cast<AppleHealthStream::State*>(data)->Fail(Failure{FailureKind::Refused, ENTITIES_REFUSED});
}

}  // namespace

AppleHealthStream::AppleHealthStream(const ActivitySink& take) : state_(std::make_unique<State>()) {
    state_->take = take;
    state_->parser = XML_ParserCreate("UTF-8");
    if (!state_->parser) throw std::bad_alloc();
    XML_SetUserData(state_->parser, state_.get());
    XML_SetElementHandler(state_->parser, OnStart, OnEnd);
    // Every other piece of the text marks progress too, so that only a single element
    // (or comment, or declaration) too large to be real can hold expat's buffer.
    XML_SetDefaultHandlerExpand(state_->parser, OnOther);
    XML_SetCharacterDataHandler(state_->parser, OnOther);
    XML_SetEntityDeclHandler(state_->parser, OnEntity);
}

AppleHealthStream::~AppleHealthStream() {
    if (state_->parser) XML_ParserFree(state_->parser);
}

bool AppleHealthStream::Feed(std::string_view piece) {
    State& s = *state_;
    if (s.stopped || s.failure) return false;
    while (!piece.empty()) {
        const int size = static_cast<int>(std::min<std::size_t>(piece.size(), 1 << 20));
        if (XML_Parse(s.parser, piece.data(), size, XML_FALSE) == XML_STATUS_ERROR) {
            if (!s.stopped && !s.failure) s.failure = ParseFailure(s.parser);
            return false;
        }
        s.fed += size;
        piece.remove_prefix(static_cast<std::size_t>(size));
        if (s.fed - s.lastEvent > TOKEN_LIMIT) {
            s.failure = Failure{FailureKind::TooLarge, "an element too large"};
            return false;
        }
    }
    return true;
}

Result<> AppleHealthStream::Finish() {
    State& s = *state_;
    if (!s.stopped && !s.failure && XML_Parse(s.parser, "", 0, XML_TRUE) == XML_STATUS_ERROR && !s.stopped &&
        !s.failure)
        s.failure = ParseFailure(s.parser);
    if (s.stopped) return {};
    if (s.failure) return *s.failure;
    if (!s.rootSeen) return Failure{FailureKind::Malformed, "not XML"};
    return {};
}

Result<> ReadAppleHealth(std::string_view text, const ActivitySink& take) {
    AppleHealthStream stream(take);
    stream.Feed(text);
    return stream.Finish();
}

bool ClaimsAppleHealth(const FileHead& head) {
    if (!ascii::EndsWithIgnoringCase(head.name, ".xml")) return false;
    const std::string_view text = head.bytes.substr(0, 64 * 1024);
    const std::size_t at = text.find("<HealthData");
    if (at == std::string_view::npos) return false;
    const std::size_t after = at + 11;
    return after == text.size() || ascii::IsBlank(text[after]) || text[after] == '>';
}

Result<> ReadAppleHealthFile(ClaimedFile& file) { return ReadAppleHealth(file.bytes, file.take); }

std::unique_ptr<ListStream> StreamAppleHealth(const ActivitySink& take) {
    return std::make_unique<AppleHealthStream>(take);
}
