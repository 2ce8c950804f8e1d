// The limits of the runs the views can show.
#include "exchange/rules/run_limits.h"

#include <chrono>

#include "exchange/rules/run_date.h"

namespace {
constexpr std::int64_t EARLIEST_ZONE_AHEAD = 14 * 3600;
}  // namespace

int LatestToday(std::time_t now) {
    using namespace std::chrono;
    const sys_seconds instant{seconds{static_cast<std::int64_t>(now) + EARLIEST_ZONE_AHEAD}};
    const year_month_day day{floor<days>(instant)};
    return static_cast<int>(day.year()) * 10000 + static_cast<int>(static_cast<unsigned>(day.month())) * 100 +
           static_cast<int>(static_cast<unsigned>(day.day()));
}

std::string OutOfView(const RunRecord& run, int latestToday) {
    if (DateKey(run.date) > latestToday) return "date in the future";
    if (run.seconds > LONGEST_RUN_SECONDS) return "time too long";
    return "";
}
