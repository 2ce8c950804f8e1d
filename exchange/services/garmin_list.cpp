// Reading Garmin's summarizedActivities.json with the services' JSON events: one record per
// open object, so the memory the reader takes beside the file's bytes is that of one
// activity.
#include "exchange/services/garmin_list.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "db/ascii.h"
#include "exchange/services/json_events.h"

namespace {

// Milliseconds since 1970 that a run may have (years 1000 to 3000 and then some).
constexpr double TIME_LIMIT = 4e13;

// What a number past the range of a double is read as: a string no list writes (a raw
// control character cannot stand in JSON text), which fails the entry that holds it.
constexpr char OUT_OF_RANGE[] = "\x01";
constexpr char OUT_OF_RANGE_JSON[] = "\"\\u0001\"";

struct Frame {
    bool object = false;
    bool outOfRange = false;
    std::string key;  // the last key read in this object
    std::string type, typeKey, name, id;
    bool hasGmt = false, hasLocal = false, hasBegin = false, hasLat = false, hasLon = false;
    double gmt = 0, local = 0, begin = 0, lat = 0, lon = 0;
    double duration = -1, elapsed = -1, distance = -1;
};

class Reader final : public JsonEvents {
public:
    Reader(const ActivitySink& take, JsonShape& shape) : JsonEvents(shape), take_(take) {}

    bool string(string_t& value) override {
        if (frames_.empty()) return true;
        Frame& f = frames_.back();
        if (value == OUT_OF_RANGE) {
            f.outOfRange = true;
            return true;
        }
        if (!f.object) return true;
        if (f.key == "activityType") f.type = value;
        if (f.key == "typeKey") f.typeKey = value;
        if (f.key == "name") f.name = value;
        if (f.key == "activityId") f.id = value;
        return true;
    }
    bool key(string_t& value) override {
        if (!frames_.empty()) frames_.back().key = value;
        if (value == "summarizedActivitiesExport") shape_.known = true;
        NoteKey(value);
        return true;
    }
    bool start_object(std::size_t) override { return Open(true); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override {
        if (frames_.empty()) return true;
        const bool outOfRange = frames_.back().outOfRange;
        frames_.pop_back();
        if (!frames_.empty() && outOfRange) frames_.back().outOfRange = true;
        return true;
    }
    bool end_object() override {
        if (frames_.empty()) return true;
        Frame done = std::move(frames_.back());
        frames_.pop_back();
        // A number out of range anywhere inside an entry fails that entry.
        if (!frames_.empty() && done.outOfRange) frames_.back().outOfRange = true;
        // {"activityType": {"typeKey": "running"}}, as some lists write the type.
        if (!frames_.empty() && frames_.back().object &&
            (frames_.back().key == "activityType" || frames_.back().key == "activityTypeDTO") &&
            !done.typeKey.empty()) {
            frames_.back().type = done.typeKey;
            return true;
        }
        if (done.type.empty() || !(done.hasGmt || done.hasBegin || done.hasLocal)) return true;
        shape_.known = true;
        if (!take_(ActivityOf(done))) {
            stopped = true;
            return false;
        }
        return true;
    }

private:
    bool Open(bool object) {
        if (!MayOpen(frames_.size())) return false;
        frames_.emplace_back().object = object;
        return true;
    }

    bool Number(double value) override {
        if (frames_.empty() || !frames_.back().object || !std::isfinite(value)) return true;
        Frame& f = frames_.back();
        const std::string& k = f.key;
        if (k == "startTimeGmt") f.hasGmt = true, f.gmt = value;
        if (k == "startTimeLocal") f.hasLocal = true, f.local = value;
        if (k == "beginTimestamp") f.hasBegin = true, f.begin = value;
        if (k == "duration") f.duration = value;
        if (k == "elapsedDuration") f.elapsed = value;
        if (k == "distance") f.distance = value;
        if (k == "startLatitude") f.hasLat = true, f.lat = value;
        if (k == "startLongitude") f.hasLon = true, f.lon = value;
        if (k == "activityId" && value >= 0 && value < 1e18 && value == std::floor(value))
            f.id = std::to_string(static_cast<std::int64_t>(value));
        return true;
    }

    Activity ActivityOf(const Frame& f) {
        Activity a;
        a.fromList = true;
        a.label = "activity " + std::to_string(++count_);
        a.sport = ascii::ToLower(ascii::Trim(f.type));
        a.isRun = a.sport.find("run") != std::string::npos;
        a.name = ascii::Trim(f.name);
        a.activityId = f.id;
        if (f.outOfRange) a.refused = "a number out of range";
        const bool hasUtc = f.hasGmt || f.hasBegin;
        const double utc = f.hasGmt ? f.gmt : f.begin;
        if (hasUtc && std::fabs(utc) < TIME_LIMIT) {
            a.hasStart = true;
            a.start = static_cast<std::int64_t>(std::floor(utc / 1000));
            // The local start is written as if the clock's time were UTC: the difference
            // is the offset where the run was.
            if (f.hasLocal && std::fabs(f.local) < TIME_LIMIT) {
                const double offset = std::round((f.local - utc) / 1000);
                if (std::fabs(offset) <= 86400) {
                    a.hasOffset = true;
                    a.offset = static_cast<std::int32_t>(offset);
                }
            }
        }
        const double ms = f.duration > 0 ? f.duration : f.elapsed;
        if (ms > 0) a.seconds = ms / 1000;
        if (f.distance > 0) a.metres = f.distance / 100;
        if (f.hasLat && f.hasLon && f.lat >= -90 && f.lat <= 90 && f.lon >= -180 && f.lon <= 180 &&
            !(f.lat == 0 && f.lon == 0)) {
            a.hasPosition = true;
            a.latitude = f.lat;
            a.longitude = f.lon;
        }
        return a;
    }

    const ActivitySink& take_;
    std::vector<Frame> frames_;
    int count_ = 0;
};

// Whether the token is a number whole, too large for a double (not one too small, which
// the parser reads as 0). Read as the parser does, whatever the user's locale.
bool Overflows(std::string_view token) {
    double value = 0;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    if (error != std::errc::result_out_of_range || end != token.data() + token.size()) return false;
    std::string_view mantissa = token.substr(0, token.find_first_of("eE"));
    std::int64_t exponent = 0;
    if (mantissa.size() < token.size()) {
        std::string_view digits = token.substr(mantissa.size() + 1);
        const bool negative = digits.starts_with('-');
        if (negative || digits.starts_with('+')) digits.remove_prefix(1);
        for (char c : digits) exponent = std::min<std::int64_t>(exponent * 10 + (c - '0'), 1'000'000'000);
        if (negative) exponent = -exponent;
    }
    if (mantissa.starts_with('-')) mantissa.remove_prefix(1);
    const std::size_t point = std::min(mantissa.find('.'), mantissa.size());
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string_view::npos) return false;
    // The power of ten of the first digit that is not 0, plus one.
    const std::int64_t lead = first < point ? static_cast<std::int64_t>(point - first)
                                            : -static_cast<std::int64_t>(first - point - 1);
    return lead + exponent > 0;
}

// The JSON text with each number too large for a double (1e999) made a string that fails
// its entry (the parser would fail the whole list at the first); empty when it holds none.
// One pass, outside strings.
std::string MarkNumbersOutOfRange(std::string_view text) {
    std::string marked;
    std::size_t copied = 0;
    for (std::size_t i = 0; i < text.size();) {
        const char c = text[i];
        if (c == '"') {
            for (++i; i < text.size() && text[i] != '"'; ++i)
                if (text[i] == '\\') ++i;
            ++i;
            continue;
        }
        if (c != '-' && !ascii::IsDigit(c)) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        bool exponent = false;
        while (i < text.size() && (ascii::IsDigit(text[i]) || text[i] == '-' || text[i] == '+' ||
                                   text[i] == '.' || text[i] == 'e' || text[i] == 'E')) {
            exponent = exponent || text[i] == 'e' || text[i] == 'E';
            ++i;
        }
        // Only an exponent, or more digits than any double has, can reach past the range.
        if (!exponent && i - start < 300) continue;
        if (!Overflows(text.substr(start, i - start))) continue;
        marked.append(text.substr(copied, start - copied));
        marked += OUT_OF_RANGE_JSON;
        copied = i;
    }
    if (copied > 0) marked.append(text.substr(copied));
    return marked;
}

}  // namespace

Result<> ReadGarminList(std::string_view text, const ActivitySink& take, JsonShape& shape) {
    Reader reader(take, shape);
    // A copy of the text in which each number out of range is a string its entry is failed
    // by, when there is any such number.
    const std::string marked = MarkNumbersOutOfRange(text);
    if (!marked.empty()) text = marked;
    return ParseJsonEvents(text, reader);
}
