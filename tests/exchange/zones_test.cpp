// The zone of a place from the built-in boundary table, and its offset on a day from the
// system's zone database.
#include "exchange/zones/zones.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "exchange/rules/run_date.h"
#include "tests/exchange/exchange_support.h"
#include "tests/support/scratch_folder.h"

namespace {

TEST(Zones, TheZoneOfAPlace) {
    struct Case {
        double lat, lon;
        const char* zone;  // null: none
    } cases[] = {
        {35.68, 139.76, "Asia/Tokyo"},
        {52.52, 13.40, "Europe/Berlin"},
        {40.71, -74.01, "America/New_York"},
        {-33.87, 151.21, "Australia/Sydney"},
        {38.72, -9.14, "Europe/Lisbon"},
        {90, 0, "Etc/GMT"},
        {-90, -180, "Antarctica/McMurdo"},
        {91, 0, nullptr},
        {0, 180.5, nullptr},
        {std::nan(""), 0, nullptr},
    };
    for (const Case& c : cases) {
        const Result<std::string_view> zone = ZoneAt(c.lat, c.lon);
        EXPECT_EQ(zone ? std::string(*zone) : "(none)", c.zone ? std::string(c.zone) : "(none)")
            << c.lat << "," << c.lon;
    }
}

TEST(Zones, TheOffsetOnTheDay) {
    struct Case {
        const char* zone;
        std::int64_t instant;
        bool known;
        std::int32_t offset;
    } cases[] = {
        {"Europe/Berlin", Utc(2024, 1, 15, 12, 0, 0), true, 3600},
        {"Europe/Berlin", Utc(2024, 7, 15, 12, 0, 0), true, 7200},
        {"Europe/Berlin", Utc(2024, 3, 31, 0, 59, 59), true, 3600},  // the second before summer time
        {"Europe/Berlin", Utc(2024, 3, 31, 1, 0, 0), true, 7200},
        {"Asia/Tokyo", Utc(2024, 5, 5, 23, 0, 0), true, 9 * 3600},
        {"Australia/Sydney", Utc(2024, 1, 1, 0, 0, 0), true, 11 * 3600},
        {"America/New_York", Utc(1990, 7, 1, 0, 0, 0), true, -4 * 3600},
        {"No/Such_Zone", 0, false, 0},
        {"../../etc/passwd", 0, false, 0},
        {"/etc/passwd", 0, false, 0},
    };
    for (const Case& c : cases) {
        const Result<std::int32_t> offset = ZoneOffset(c.zone, c.instant);
        EXPECT_EQ(static_cast<bool>(offset), c.known) << c.zone;
        if (c.known) {
            EXPECT_EQ(*offset, c.offset) << c.zone << " " << c.instant;
        }
    }
}

// Zone files made small, as some systems ship them ("zic -b slim"): their transitions
// stop where the closing rule takes over, and the rule gives every offset after them.
TEST(Zones, AfterTheLastTransitionTheFilesClosingRuleHolds) {
    ScratchFolder folder;
    WriteWhole(folder / "zones.zi",
               "Rule EU 1981 max - Mar lastSun 1:00u 1:00 S\n"
               "Rule EU 1996 max - Oct lastSun 1:00u 0 -\n"
               "Zone Slim/Berlin 1:00 EU CE%sT\n"
               "Rule AN 2008 max - Apr Sun>=1 2:00s 0 S\n"
               "Rule AN 2008 max - Oct Sun>=1 2:00s 1:00 D\n"
               "Zone Slim/Sydney 10:00 AN AE%sT\n"
               "Zone Slim/Kolkata 5:30 - IST\n"
               "Zone Slim/Sao_Paulo -3:00 - -03\n");
    const std::string make = "PATH=\"$PATH:/usr/sbin:/sbin\" zic -b slim -d '" + folder.path() + "' '" +
                             (folder / "zones.zi") + "'";
    ASSERT_EQ(std::system(make.c_str()), 0) << make;
    const char* before = std::getenv("TZDIR");
    const std::string kept = before ? before : "";
    setenv("TZDIR", folder.path().c_str(), 1);
    const struct {
        const char* zone;
        std::int64_t instant;
        std::int32_t offset;
    } cases[] = {
        // A winter run at 23:30 in Berlin is on that day, not the next.
        {"Slim/Berlin", Utc(2024, 1, 15, 22, 30, 0), 3600},
        {"Slim/Berlin", Utc(2024, 7, 15, 12, 0, 0), 7200},
        {"Slim/Berlin", Utc(2024, 3, 31, 0, 59, 59), 3600},
        {"Slim/Berlin", Utc(2024, 3, 31, 1, 0, 0), 7200},
        {"Slim/Berlin", Utc(2024, 10, 27, 0, 59, 59), 7200},
        {"Slim/Berlin", Utc(2024, 10, 27, 1, 0, 0), 3600},
        {"Slim/Berlin", Utc(2028, 3, 26, 1, 0, 0), 7200},  // a leap year's last Sunday of March
        {"Slim/Berlin", Utc(2100, 12, 31, 23, 0, 0), 3600},
        // South of the equator summer spans New Year.
        {"Slim/Sydney", Utc(2024, 1, 1, 0, 0, 0), 11 * 3600},
        {"Slim/Sydney", Utc(2024, 7, 1, 0, 0, 0), 10 * 3600},
        {"Slim/Sydney", Utc(2024, 4, 6, 15, 59, 59), 11 * 3600},  // 02:59:59 summer time, 7 April
        {"Slim/Sydney", Utc(2024, 4, 6, 16, 0, 0), 10 * 3600},
        {"Slim/Sydney", Utc(2024, 10, 5, 15, 59, 59), 10 * 3600},  // 01:59:59, 6 October
        {"Slim/Sydney", Utc(2024, 10, 5, 16, 0, 0), 11 * 3600},
        {"Slim/Kolkata", Utc(2024, 5, 1, 0, 0, 0), 5 * 3600 + 1800},
        {"Slim/Sao_Paulo", Utc(2024, 5, 1, 0, 0, 0), -3 * 3600},
    };
    for (const auto& c : cases) {
        const Result<std::int32_t> offset = ZoneOffset(c.zone, c.instant);
        EXPECT_TRUE(offset) << c.zone;
        if (offset) {
            EXPECT_EQ(*offset, c.offset) << c.zone << " " << c.instant;
        }
    }
    if (before)
        setenv("TZDIR", kept.c_str(), 1);
    else
        unsetenv("TZDIR");
}

// The file's offset first, else the zone of its first position, else the machine's zone.
TEST(Zones, ARunIsDatedWhereItHappened) {
    MachineZone zone("America/New_York");
    struct Case {
        bool hasOffset;
        std::int32_t offset;
        bool hasPosition;
        double lat, lon;
        const char* date;
    } cases[] = {
        {true, 2 * 3600, false, 0, 0, "05/06/2024"},
        {false, 0, true, 35.68, 139.76, "05/06/2024"},  // Tokyo, 08:00
        {false, 0, true, 21.3, -157.8, "05/05/2024"},   // Honolulu, 13:00
        {false, 0, false, 0, 0, "05/05/2024"},          // New York, 19:00
        {true, -10 * 3600, true, 35.68, 139.76, "05/05/2024"},
    };
    for (const Case& c : cases) {
        Activity a;
        a.hasStart = true;
        a.start = Utc(2024, 5, 5, 23, 0, 0);
        a.hasOffset = c.hasOffset;
        a.offset = c.offset;
        a.hasPosition = c.hasPosition;
        a.latitude = c.lat;
        a.longitude = c.lon;
        const Result<RunDate> date = ActivityDate(a);
        ASSERT_TRUE(date);
        EXPECT_EQ(date->Text(), c.date) << c.lat << "," << c.lon;
    }
}

}  // namespace
