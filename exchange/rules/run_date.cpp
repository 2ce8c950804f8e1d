// The date rule of imported runs. A run abroad or near midnight must land on the day the
// runner saw on the watch, so the file's own offset wins over the machine's zone.
#include "exchange/rules/run_date.h"

#include <chrono>
#include <ctime>

#include "exchange/zones/zones.h"

namespace {
// Beyond these instants localtime_r has no sensible answer, and no run lies there.
constexpr std::int64_t EARLIEST = -31'000'000'000;  // about year 1000
constexpr std::int64_t LATEST = 32'600'000'000;     // about year 3000
}  // namespace

Result<RunDate> ActivityDate(const Activity& activity) {
    if (!activity.hasStart) return Failure{FailureKind::Refused, "no start time"};
    const Failure outOfRange{FailureKind::Refused, "date out of range"};
    if (activity.start < EARLIEST || activity.start > LATEST) return outOfRange;
    RunDate date;
    std::int32_t offset = activity.offset;
    bool zoned = activity.hasOffset;
    // A file that names no offset but says where the run started: the zone of that place.
    // Where that gives none, the machine's zone, as for a file that says nothing of where.
    if (!zoned && activity.hasPosition)
        if (const Result<std::int32_t> there =
                OffsetAtPosition(activity.latitude, activity.longitude, activity.start)) {
            offset = *there;
            zoned = true;
        }
    if (zoned) {
        using namespace std::chrono;
        const std::int64_t local = activity.start + offset;
        const sys_days days{std::chrono::days{local >= 0 ? local / 86400 : (local - 86399) / 86400}};
        const year_month_day ymd{days};
        date.year = static_cast<int>(ymd.year());
        date.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
        date.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    } else {
        const std::time_t when = static_cast<std::time_t>(activity.start);
        std::tm local{};
        if (!localtime_r(&when, &local)) return outOfRange;
        date.year = local.tm_year + 1900;
        date.month = local.tm_mon + 1;
        date.day = local.tm_mday;
    }
    if (!DayExists(date.year, date.month, date.day)) return outOfRange;
    return date;
}
