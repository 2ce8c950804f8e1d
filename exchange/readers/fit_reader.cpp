// The FIT reader. Only five messages matter to a running log: session (start, distance,
// timer time, sport), activity (the device's local time, hence its zone), lap and record
// (the distance of a session that lacks its own, the first absolute time and position for
// a session that lacks its start or its place) and any message's timestamp (the base of
// compressed timestamps). Everything else, developer fields included, is
// skipped by the sizes its definition gives.
//
// Every read is bounded by the data size of the file header, which is itself checked
// against the bytes at hand; the CRCs are checked before a message is looked at.
#include "exchange/readers/fit_reader.h"

#if defined(__x86_64__)
#include <immintrin.h>
#endif

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "exchange/readers/file_kinds.h"

namespace {

constexpr std::uint16_t MESG_SESSION = 18;
constexpr std::uint16_t MESG_LAP = 19;
constexpr std::uint16_t MESG_RECORD = 20;
constexpr std::uint16_t MESG_ACTIVITY = 34;
constexpr std::uint8_t FIELD_TIMESTAMP = 253;
constexpr std::uint8_t SESSION_START_TIME = 2, SESSION_SPORT = 5, SESSION_TIMER_TIME = 8,
                       SESSION_DISTANCE = 9, SESSION_START_LATITUDE = 3, SESSION_START_LONGITUDE = 4,
                       SESSION_ELAPSED_TIME = 7;
// A lap's fields share the session's numbers.
constexpr std::uint8_t LAP_START_TIME = 2, LAP_DISTANCE = 9;
constexpr std::uint8_t RECORD_LATITUDE = 0, RECORD_LONGITUDE = 1, RECORD_DISTANCE = 5;
// The laps a file's sessions may take their distance from; past these a hostile file's
// laps are not held (a day's ultra has a few hundred).
constexpr std::size_t LAPS_HELD = 65536;
// A position's coordinates are signed 32-bit semicircles; this one is none.
constexpr std::uint32_t INVALID_SINT32 = 0x7FFFFFFF;
constexpr std::uint8_t ACTIVITY_LOCAL_TIMESTAMP = 5;

constexpr std::uint32_t INVALID_UINT32 = 0xFFFFFFFF;
constexpr std::uint8_t INVALID_ENUM = 0xFF;
// Times below this count seconds since the device was switched on, not since the epoch.
constexpr std::uint32_t FIRST_ABSOLUTE_TIME = 0x10000000;
// FIT counts seconds from 1989-12-31 00:00:00 UTC.
constexpr std::int64_t FIT_EPOCH = 631065600;
constexpr std::uint8_t SPORT_GENERIC = 0, SPORT_RUNNING = 1;

// Why a FIT file is not read; a reading step gives a pointer to one of these, or null.
const Failure CUT_SHORT{FailureKind::CutShort, "cut short"};
const Failure BAD_CRC{FailureKind::Malformed, "FIT CRC does not match"};
const Failure DAMAGED{FailureKind::Malformed, "damaged FIT data"};
const Failure NOT_FIT{FailureKind::Malformed, "not a FIT file"};

const char* const kSportNames[] = {
    "generic",
    "running",
    "cycling",
    "transition",
    "fitness equipment",
    "swimming",
    "basketball",
    "soccer",
    "tennis",
    "american football",
    "training",
    "walking",
    "cross country skiing",
    "alpine skiing",
    "snowboarding",
    "rowing",
    "mountaineering",
    "hiking",
    "multisport",
    "paddling",
};

// The CRC a byte at a time needs one table; eight bytes at a time (the tables of a byte
// followed by 0 to 7 zero bytes) run several times faster over the 100 KB of an hour.
using CrcTables = std::array<std::array<std::uint16_t, 256>, 8>;
constexpr CrcTables MakeCrcTables() {
    CrcTables tables{};
    for (unsigned i = 0; i < 256; ++i) {
        std::uint16_t crc = static_cast<std::uint16_t>(i);
        for (int bit = 0; bit < 8; ++bit)
            crc = (crc & 1) ? static_cast<std::uint16_t>((crc >> 1) ^ 0xA001)
                            : static_cast<std::uint16_t>(crc >> 1);
        tables[0][i] = crc;
    }
    for (int k = 1; k < 8; ++k)
        for (unsigned i = 0; i < 256; ++i)
            tables[k][i] =
                static_cast<std::uint16_t>((tables[k - 1][i] >> 8) ^ tables[0][tables[k - 1][i] & 0xFF]);
    return tables;
}
constexpr CrcTables kCrc = MakeCrcTables();

std::uint16_t Le16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }
std::uint32_t Le32(const std::uint8_t* p) {
    return p[0] | p[1] << 8 | p[2] << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}
std::uint16_t Be16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] << 8 | p[1]); }
std::uint32_t Be32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) << 24 | p[1] << 16 | p[2] << 8 | p[3];
}

// Where the fields this reader wants lie in a data message of one definition; -1 when the
// definition has no such field (or one too small to hold it).
struct FitDefinition {
    bool defined = false;
    bool bigEndian = false;
    std::uint16_t global = 0;
    int length = 0;  // bytes of a data message, developer fields included
    int timestampAt = -1;
    int startAt = -1, sportAt = -1, timerAt = -1, distanceAt = -1, localTimeAt = -1, latitudeAt = -1,
        longitudeAt = -1, elapsedAt = -1;
};

struct Session {
    std::uint32_t start = INVALID_UINT32;
    std::uint32_t timer = INVALID_UINT32;
    std::uint32_t elapsed = INVALID_UINT32;
    std::uint32_t distance = INVALID_UINT32;
    std::uint8_t sport = INVALID_ENUM;
    std::uint32_t latitude = INVALID_SINT32, longitude = INVALID_SINT32;
    // The first absolute time of a record since the previous session: the session's own
    // start when its start_time is missing.
    std::uint32_t firstRecord = INVALID_UINT32;
    // The distance of the last record since the previous session that gave one.
    std::uint32_t recordDistance = INVALID_UINT32;
};

// A lap, for a session that gives no distance of its own: when it began and how far it went.
struct Lap {
    std::uint32_t time = 0;
    std::uint32_t distance = 0;
};

bool IsPosition(std::uint32_t latitude, std::uint32_t longitude) {
    return latitude != INVALID_SINT32 && longitude != INVALID_SINT32;
}

// What the first reading of one FIT file of a chain learns for the second: the device's
// zone, from the activity message that usually ends the file, and the first absolute time of
// a record anywhere in it.
struct FitFacts {
    bool hasLocalTime = false;
    std::int64_t localOffset = 0;
    std::uint32_t firstRecord = INVALID_UINT32;
    // The first record's position, for a session that names no start position: third-party
    // apps write neither a local time nor one.
    std::uint32_t firstLatitude = INVALID_SINT32, firstLongitude = INVALID_SINT32;
    int sessions = 0;
    // The laps with a distance, in the order of their times, and the sums of their distances
    // up to each (sums[i] of the laps before the i-th), so that a session's share is two
    // searches, however many sessions and laps a file has.
    std::vector<Lap> laps;
    std::vector<std::uint64_t> sums;
};

// The sessions the first reading of a chain keeps, to hand on without a second reading:
// a watch's file holds one or a few. A chain with more is read a second time instead, so
// that no more than these are ever held, however many a file has.
constexpr std::size_t KEPT_SESSIONS = 64;

// One FIT file of a chain: its definitions, timestamps and what its messages said. A file
// is read first for its facts, checking every message on the way, and its sessions are
// handed on only then, with those facts, so a damaged file hands on nothing: the few
// sessions the first reading kept, or else a second reading hands them on as they come.
class FitFile {
public:
    // The first reading: the facts of the data messages of [p, end); fails, saying why, when
    // they do not read cleanly. Its sessions go to kept while it holds fewer than
    // KEPT_SESSIONS.
    Result<> Learn(const std::uint8_t* p, const std::uint8_t* end, std::vector<Session>& kept);
    // The sessions a first reading kept, with the facts it learnt, as activities to take,
    // until it returns false (then false).
    static bool HandOnKept(const std::vector<Session>& sessions, const FitFacts& facts,
                           const ActivitySink& take);
    // The second reading, of bytes the first one passed: each session as an activity to
    // take, until it returns false (then false).
    bool HandOn(const std::uint8_t* p, const std::uint8_t* end, FitFacts facts, const ActivitySink& take);
    FitFacts& Facts() { return facts_; }

private:
    Result<> Read(const std::uint8_t* p, const std::uint8_t* end);
    Result<> Define(const std::uint8_t*& p, const std::uint8_t* end, std::uint8_t header);
    void Take(const FitDefinition& definition, const std::uint8_t* data, bool compressed, std::uint32_t time);
    // Past the records of definition d (each of the local type of header, with no
    // compressed time) that follow p at once, taken; p itself when they need all of Take.
    const std::uint8_t* PassRecords(const FitDefinition& d, std::uint8_t header, const std::uint8_t* p,
                                    const std::uint8_t* end);
    Activity ActivityOf(const Session& session) const;
    // The distance in centimetres of the laps that began within the session, 0 for none.
    std::uint64_t LapsDistance(const Session& session) const;
    std::uint32_t U32(const FitDefinition& d, const std::uint8_t* data, int at) const {
        return at < 0 ? INVALID_UINT32 : d.bigEndian ? Be32(data + at) : Le32(data + at);
    }

    FitDefinition definitions_[16];
    std::uint32_t lastTimestamp_ = 0;
    FitFacts facts_;
    std::uint32_t firstRecordPending_ = INVALID_UINT32;  // since the last session
    std::uint32_t recordDistancePending_ = INVALID_UINT32;
    // The second reading: where the sessions go, and whether the taker wants more.
    const ActivitySink* take_ = nullptr;
    bool stopped_ = false;
    // The first reading: where its sessions are kept.
    std::vector<Session>* kept_ = nullptr;
};

bool IsAbsolute(std::uint32_t time) { return time >= FIRST_ABSOLUTE_TIME && time != INVALID_UINT32; }

Result<> FitFile::Define(const std::uint8_t*& p, const std::uint8_t* end, std::uint8_t header) {
    // reserved, architecture, global message number (2), number of fields
    if (end - p < 5) return DAMAGED;
    FitDefinition d;
    d.defined = true;
    if (p[1] > 1) return DAMAGED;
    d.bigEndian = p[1] == 1;
    d.global = d.bigEndian ? Be16(p + 2) : Le16(p + 2);
    const int fields = p[4];
    p += 5;
    if (end - p < 3 * fields) return DAMAGED;
    for (int i = 0; i < fields; ++i, p += 3) {
        const std::uint8_t number = p[0], size = p[1];
        const int at = d.length;
        d.length += size;
        auto want = [&](int& slot, int needed) {
            if (size >= needed) slot = at;
        };
        if (number == FIELD_TIMESTAMP) want(d.timestampAt, 4);
        if (d.global == MESG_SESSION) {
            if (number == SESSION_START_TIME) want(d.startAt, 4);
            if (number == SESSION_SPORT) want(d.sportAt, 1);
            if (number == SESSION_TIMER_TIME) want(d.timerAt, 4);
            if (number == SESSION_DISTANCE) want(d.distanceAt, 4);
            if (number == SESSION_START_LATITUDE) want(d.latitudeAt, 4);
            if (number == SESSION_START_LONGITUDE) want(d.longitudeAt, 4);
            if (number == SESSION_ELAPSED_TIME) want(d.elapsedAt, 4);
        }
        if (d.global == MESG_LAP) {
            if (number == LAP_START_TIME) want(d.startAt, 4);
            if (number == LAP_DISTANCE) want(d.distanceAt, 4);
        }
        if (d.global == MESG_RECORD) {
            if (number == RECORD_LATITUDE) want(d.latitudeAt, 4);
            if (number == RECORD_LONGITUDE) want(d.longitudeAt, 4);
            if (number == RECORD_DISTANCE) want(d.distanceAt, 4);
        }
        if (d.global == MESG_ACTIVITY && number == ACTIVITY_LOCAL_TIMESTAMP) want(d.localTimeAt, 4);
    }
    // Developer fields: only their sizes matter here.
    if (header & 0x20) {
        if (end - p < 1) return DAMAGED;
        const int devFields = *p++;
        if (end - p < 3 * devFields) return DAMAGED;
        for (int i = 0; i < devFields; ++i, p += 3) d.length += p[1];
    }
    definitions_[header & 0x0F] = d;
    return {};
}

void FitFile::Take(const FitDefinition& d, const std::uint8_t* data, bool compressed, std::uint32_t time) {
    if (!compressed) {
        time = U32(d, data, d.timestampAt);
        if (time != INVALID_UINT32) lastTimestamp_ = time;
    }
    switch (d.global) {
        case MESG_RECORD: {
            if (IsAbsolute(time)) {
                if (facts_.firstRecord == INVALID_UINT32) facts_.firstRecord = time;
                if (firstRecordPending_ == INVALID_UINT32) firstRecordPending_ = time;
            }
            const std::uint32_t distance = U32(d, data, d.distanceAt);
            if (distance != INVALID_UINT32) recordDistancePending_ = distance;
            // Only the first record with a position gives one: the others' are not read.
            if (take_ || facts_.firstLatitude != INVALID_SINT32) return;
            const std::uint32_t latitude = d.latitudeAt < 0 ? INVALID_SINT32 : U32(d, data, d.latitudeAt);
            const std::uint32_t longitude = d.longitudeAt < 0 ? INVALID_SINT32 : U32(d, data, d.longitudeAt);
            if (IsPosition(latitude, longitude)) {
                facts_.firstLatitude = latitude;
                facts_.firstLongitude = longitude;
            }
            return;
        }
        case MESG_LAP: {
            if (take_) return;
            const std::uint32_t distance = U32(d, data, d.distanceAt);
            std::uint32_t start = U32(d, data, d.startAt);
            if (!IsAbsolute(start)) start = time;
            if (distance != INVALID_UINT32 && IsAbsolute(start) && facts_.laps.size() < LAPS_HELD)
                facts_.laps.push_back({start, distance});
            return;
        }
        case MESG_SESSION: {
            Session s;
            s.start = U32(d, data, d.startAt);
            s.timer = U32(d, data, d.timerAt);
            s.elapsed = U32(d, data, d.elapsedAt);
            s.distance = U32(d, data, d.distanceAt);
            s.sport = d.sportAt < 0 ? INVALID_ENUM : data[d.sportAt];
            s.latitude = d.latitudeAt < 0 ? INVALID_SINT32 : U32(d, data, d.latitudeAt);
            s.longitude = d.longitudeAt < 0 ? INVALID_SINT32 : U32(d, data, d.longitudeAt);
            s.firstRecord = firstRecordPending_;
            firstRecordPending_ = INVALID_UINT32;
            s.recordDistance = recordDistancePending_;
            recordDistancePending_ = INVALID_UINT32;
            ++facts_.sessions;
            if (take_ && !stopped_ && !(*take_)(ActivityOf(s))) stopped_ = true;
            if (kept_ && kept_->size() < KEPT_SESSIONS) kept_->push_back(s);
            return;
        }
        case MESG_ACTIVITY: {
            // The zone learnt by the first reading, from the last activity message, holds
            // for every session of the file.
            if (take_) return;
            const std::uint32_t local = U32(d, data, d.localTimeAt);
            if (local != INVALID_UINT32 && IsAbsolute(time)) {
                facts_.hasLocalTime = true;
                facts_.localOffset = static_cast<std::int64_t>(local) - time;
            }
            return;
        }
    }
}

Result<> FitFile::Learn(const std::uint8_t* p, const std::uint8_t* end, std::vector<Session>& kept) {
    kept_ = &kept;
    Result<> read = Read(p, end);
    std::vector<Lap>& laps = facts_.laps;
    std::stable_sort(laps.begin(), laps.end(), [](const Lap& a, const Lap& b) { return a.time < b.time; });
    facts_.sums.assign(1, 0);
    for (const Lap& lap : laps) facts_.sums.push_back(facts_.sums.back() + lap.distance);
    return read;
}

bool FitFile::HandOnKept(const std::vector<Session>& sessions, const FitFacts& facts,
                         const ActivitySink& take) {
    FitFile fit;
    fit.facts_ = facts;
    for (const Session& session : sessions)
        if (!take(fit.ActivityOf(session))) return false;
    return true;
}

bool FitFile::HandOn(const std::uint8_t* p, const std::uint8_t* end, FitFacts facts,
                     const ActivitySink& take) {
    facts_ = std::move(facts);
    take_ = &take;
    // The first reading found these bytes clean: this one fails no differently.
    static_cast<void>(Read(p, end));
    return !stopped_;
}

Result<> FitFile::Read(const std::uint8_t* p, const std::uint8_t* end) {
    while (p < end && !stopped_) {
        const std::uint8_t header = *p++;
        if (header & 0x80) {
            // Compressed timestamp: a data message of local type 0 to 3 whose time is the
            // last timestamp with its low five bits replaced, rolling over when they fall.
            const FitDefinition& d = definitions_[(header >> 5) & 0x03];
            if (!d.defined || end - p < d.length) return DAMAGED;
            const std::uint32_t offset = header & 0x1F;
            std::uint32_t time = (lastTimestamp_ & ~0x1Fu) + offset;
            if (offset < (lastTimestamp_ & 0x1Fu)) time += 0x20;
            lastTimestamp_ = time;
            Take(d, p, true, time);
            p += d.length;
            continue;
        }
        if (header & 0x40) {
            TRY(Define(p, end, header));
            continue;
        }
        const FitDefinition& d = definitions_[header & 0x0F];
        if (!d.defined || end - p < d.length) return DAMAGED;
        Take(d, p, false, 0);
        p += d.length;
        if (d.global == MESG_RECORD) p = PassRecords(d, header, p, end);
    }
    return {};
}

const std::uint8_t* FitFile::PassRecords(const FitDefinition& d, std::uint8_t header, const std::uint8_t* p,
                                         const std::uint8_t* end) {
    // Once the first record's time and position are known (or not wanted), a record only
    // moves the last time and distance on: what Take would do with it, and no more.
    const bool settled = facts_.firstRecord != INVALID_UINT32 && firstRecordPending_ != INVALID_UINT32 &&
                         (take_ || facts_.firstLatitude != INVALID_SINT32);
    if (!settled) return p;
    while (end - p > d.length && *p == header) {
        const std::uint8_t* data = p + 1;
        if (const std::uint32_t time = U32(d, data, d.timestampAt); time != INVALID_UINT32)
            lastTimestamp_ = time;
        if (const std::uint32_t distance = U32(d, data, d.distanceAt); distance != INVALID_UINT32)
            recordDistancePending_ = distance;
        p = data + d.length;
    }
    return p;
}

Activity FitFile::ActivityOf(const Session& s) const {
    Activity a;
    // An invalid or relative start is no date: the first absolute time of the session's
    // records, or of the file's, stands in for it.
    std::uint32_t start = s.start;
    if (!IsAbsolute(start)) start = s.firstRecord;
    if (!IsAbsolute(start)) start = facts_.firstRecord;
    if (IsAbsolute(start)) {
        a.hasStart = true;
        a.start = FIT_EPOCH + start;
    }
    // The device's zone: never more than a day away from UTC; anything else is noise.
    a.hasOffset = facts_.hasLocalTime && facts_.localOffset >= -86400 && facts_.localOffset <= 86400;
    if (a.hasOffset) a.offset = static_cast<std::int32_t>(facts_.localOffset);
    // Some makers write a multisport session's distance only in its laps and records.
    if (s.distance != INVALID_UINT32)
        a.metres = s.distance / 100.0;
    else if (const std::uint64_t laps = LapsDistance(s); laps > 0)
        a.metres = static_cast<double>(laps) / 100.0;
    else if (s.recordDistance != INVALID_UINT32)
        a.metres = s.recordDistance / 100.0;
    // Where the session started, for a file that names no zone; else its first record's.
    const bool own = IsPosition(s.latitude, s.longitude);
    if (own || IsPosition(facts_.firstLatitude, facts_.firstLongitude)) {
        constexpr double DEGREES_PER_SEMICIRCLE = 180.0 / 2147483648.0;
        const double lat =
            static_cast<std::int32_t>(own ? s.latitude : facts_.firstLatitude) * DEGREES_PER_SEMICIRCLE;
        const double lon =
            static_cast<std::int32_t>(own ? s.longitude : facts_.firstLongitude) * DEGREES_PER_SEMICIRCLE;
        if (lat >= -90 && lat <= 90 && lon >= -180 && lon <= 180) {
            a.hasPosition = true;
            a.latitude = lat;
            a.longitude = lon;
        }
    }
    if (s.timer != INVALID_UINT32) a.seconds = s.timer / 1000.0;
    // A session that names no sport is taken as generic, which counts as a run.
    const std::uint8_t sport = s.sport == INVALID_ENUM ? SPORT_GENERIC : s.sport;
    a.isRun = sport == SPORT_GENERIC || sport == SPORT_RUNNING;
    a.sport = sport < std::size(kSportNames) ? kSportNames[sport] : "sport " + std::to_string(sport);
    return a;
}

std::uint64_t FitFile::LapsDistance(const Session& s) const {
    if (!IsAbsolute(s.start)) return 0;
    const std::uint32_t span = s.elapsed != INVALID_UINT32 ? s.elapsed : s.timer;
    if (span == INVALID_UINT32) return 0;
    // The session's time, a second more for the rounding of its milliseconds.
    const std::uint64_t last = std::uint64_t{s.start} + span / 1000 + 1;
    const std::vector<Lap>& laps = facts_.laps;
    const auto from = std::lower_bound(laps.begin(), laps.end(), s.start,
                                       [](const Lap& lap, std::uint32_t time) { return lap.time < time; });
    const auto to = std::upper_bound(laps.begin(), laps.end(), last,
                                     [](std::uint64_t time, const Lap& lap) { return time < lap.time; });
    if (to <= from) return 0;
    return facts_.sums[to - laps.begin()] - facts_.sums[from - laps.begin()];
}

// Each FIT file of a chain, its header and (when check) CRCs checked, handed to visit(file,
// data begin, data end) until that returns false. Fails, saying why, when a file of the chain
// is not whole. A chain walked once with its CRCs checked need not have them checked again.
template <typename Visit>
Result<> WalkChain(const std::uint8_t* bytes, std::size_t size, bool check, Visit&& visit) {
    std::size_t pos = 0;
    while (pos < size) {
        const std::size_t rest = size - pos;
        const std::uint8_t* file = bytes + pos;
        if (rest < 12) return CUT_SHORT;
        const std::size_t headerSize = file[0];
        if (headerSize < 12 || std::memcmp(file + 8, ".FIT", 4) != 0) return pos == 0 ? NOT_FIT : DAMAGED;
        const std::size_t dataSize = Le32(file + 4);
        if (rest < headerSize || rest - headerSize < dataSize || rest - headerSize - dataSize < 2)
            return CUT_SHORT;
        // A header CRC of 0 means the writer did not compute one.
        if (check && headerSize >= 14 && Le16(file + 12) != 0 && Le16(file + 12) != FitCrc(file, 12))
            return BAD_CRC;
        const std::size_t crcAt = headerSize + dataSize;
        if (check && FitCrc(file, crcAt) != Le16(file + crcAt)) return BAD_CRC;
        if (!visit(file + headerSize, file + crcAt)) return {};
        pos += crcAt + 2;
    }
    return {};
}

// The CRC's polynomial x^16 + x^15 + x^2 + 1, written with its x^16.
constexpr std::uint32_t CRC_POLYNOMIAL = 0x18005;

// x^n modulo the polynomial, as a bit mask of its coefficients (bit e for x^e).
constexpr std::uint32_t PowerModulo(int n) {
    std::uint32_t r = 1;
    for (int i = 0; i < n; ++i) {
        r <<= 1;
        if (r & 0x10000) r ^= CRC_POLYNOMIAL;
    }
    return r;
}

// A remainder laid out for a carry-less multiply with the bytes of the message as they come
// (the CRC takes each byte's low bit first): the coefficient of x^e in bit 63 - e.
constexpr std::uint64_t Reflected63(std::uint32_t remainder) {
    std::uint64_t r = 0;
    for (int e = 0; e < 16; ++e)
        if (remainder & (1u << e)) r |= std::uint64_t{1} << (63 - e);
    return r;
}

#if defined(__x86_64__)
// The CRC of sixteen bytes and more at a time with the processor's carry-less multiply:
// sixteen bytes are folded onto the next sixteen (times x^128, modulo the polynomial, which
// leaves their CRC as it was) until fewer than sixteen are left, and the CRC of the sixteen
// bytes that stand for all of them is taken with the tables. A product of two halves laid out
// as above stands one degree higher among the bytes, so x^191 and x^127 multiply the first
// half by x^192 and the second by x^128.
[[gnu::target("pclmul")]] std::size_t FoldCrc(const std::uint8_t* bytes, std::size_t size,
                                              std::uint8_t (&folded)[16], std::uint16_t crc) {
    const __m128i constants = _mm_set_epi64x(static_cast<long long>(Reflected63(PowerModulo(127))),
                                             static_cast<long long>(Reflected63(PowerModulo(191))));
    // The CRC so far stands in the message's first two bytes.
    __m128i value =
        _mm_xor_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes)), _mm_cvtsi32_si128(crc));
    std::size_t i = 16;
    for (; i + 16 <= size; i += 16) {
        const __m128i next = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
        value = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(value, constants, 0x00),
                                            _mm_clmulepi64_si128(value, constants, 0x11)),
                              next);
    }
    _mm_storeu_si128(reinterpret_cast<__m128i*>(folded), value);
    return i;
}

// Whether the processor multiplies without carries: asked once.
bool CanFoldCrc() {
    static const bool can = __builtin_cpu_supports("pclmul");
    return can;
}

// Fewer bytes than these are not worth the folding's set-up.
constexpr std::size_t FOLDED_CRC_LEAST = 64;
#endif

}  // namespace

std::uint16_t FitCrc(const std::uint8_t* bytes, std::size_t size, std::uint16_t crc) {
#if defined(__x86_64__)
    if (size >= FOLDED_CRC_LEAST && CanFoldCrc()) {
        std::uint8_t folded[16];
        const std::size_t done = FoldCrc(bytes, size, folded, crc);
        return FitCrc(bytes + done, size - done, FitCrc(folded, sizeof folded, 0));
    }
#endif
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        const std::uint8_t* p = bytes + i;
        const unsigned x = crc ^ (p[0] | p[1] << 8);
        crc = static_cast<std::uint16_t>(kCrc[7][x & 0xFF] ^ kCrc[6][x >> 8] ^ kCrc[5][p[2]] ^ kCrc[4][p[3]] ^
                                         kCrc[3][p[4]] ^ kCrc[2][p[5]] ^ kCrc[1][p[6]] ^ kCrc[0][p[7]]);
    }
    for (; i < size; ++i) crc = static_cast<std::uint16_t>((crc >> 8) ^ kCrc[0][(crc ^ bytes[i]) & 0xFF]);
    return crc;
}

bool IsFit(const std::uint8_t* bytes, std::size_t size) {
    return size >= 12 && bytes[0] >= 12 && std::memcmp(bytes + 8, ".FIT", 4) == 0;
}

bool ClaimsFit(const FileHead& head) {
    return IsFit(reinterpret_cast<const std::uint8_t*>(head.bytes.data()), head.bytes.size());
}

Result<> ReadFitFile(ClaimedFile& file) {
    return ReadFitActivities(reinterpret_cast<const std::uint8_t*>(file.bytes.data()), file.bytes.size(),
                             file.take);
}

Result<> ReadFitActivities(const std::uint8_t* bytes, std::size_t size, const ActivitySink& take) {
    // First every file of the chain is read for its facts, so that a damaged file anywhere
    // fails the whole before any session is handed on.
    std::vector<FitFacts> facts;
    std::vector<std::vector<Session>> kept;
    std::size_t sessions = 0;
    Result<> learnt;
    Result<> walked = WalkChain(bytes, size, true, [&](const std::uint8_t* begin, const std::uint8_t* end) {
        FitFile fit;
        learnt = fit.Learn(begin, end, kept.emplace_back());
        sessions += static_cast<std::size_t>(fit.Facts().sessions);
        facts.push_back(std::move(fit.Facts()));
        // Past the sessions kept, none is kept: the second reading hands them on.
        if (sessions > KEPT_SESSIONS) kept.back().clear();
        return static_cast<bool>(learnt);
    });
    if (!walked) return walked;
    if (!learnt) return learnt;
    if (sessions == 0) return Failure{FailureKind::NoActivity, "no activity"};
    if (sessions <= KEPT_SESSIONS) {
        for (std::size_t i = 0; i < facts.size(); ++i)
            if (!FitFile::HandOnKept(kept[i], facts[i], take)) break;
        return {};
    }
    std::size_t index = 0;
    // The first walk found the chain whole: this one fails no differently.
    static_cast<void>(WalkChain(bytes, size, false, [&](const std::uint8_t* begin, const std::uint8_t* end) {
        FitFile fit;
        return fit.HandOn(begin, end, std::move(facts[index++]), take);
    }));
    return {};
}
