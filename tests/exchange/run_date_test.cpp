// The date of an imported run: the day where it started, by the file's own offset when it
// gives one, else by the machine's zone; and the ISO 8601 times it is read from.
#include "exchange/rules/run_date.h"

#include <gtest/gtest.h>

#include "exchange/readers/iso_time.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"

namespace {

TEST(IsoTime, FormsThatRead) {
    const double at = static_cast<double>(Utc(2024, 5, 3, 6, 30, 0));
    const struct {
        const char* text;
        Unzoned unzoned;
        double instant;
        bool hasOffset;
        int offset;
    } cases[] = {
        {"2024-05-03T06:30:00Z", Unzoned::Local, at, false, 0},
        {"2024-05-03T06:30:00.250Z", Unzoned::Local, at + 0.25, false, 0},
        {"  2024-05-03T06:30:00z\n", Unzoned::Local, at, false, 0},
        // Every zero offset is UTC, as Z is: it names no place.
        {"2024-05-03T06:30:00+00:00", Unzoned::Local, at, false, 0},
        {"2024-05-03T06:30:00-00:00", Unzoned::Local, at, false, 0},
        {"2024-05-03T06:30:00+0000", Unzoned::Local, at, false, 0},
        {"2024-05-03T06:30:00+00", Unzoned::Utc, at, false, 0},
        {"2024-05-03T08:30:00+02:00", Unzoned::Utc, at, true, 7200},
        {"2024-05-03T08:30:00.5+0200", Unzoned::Local, at + 0.5, true, 7200},
        {"2024-05-03T01:00:00-05:30", Unzoned::Utc, at, true, -19800},
        {"2024-05-03T08:30:00+02", Unzoned::Local, at, true, 7200},
        // No zone: UTC where the format says so (GPX), else the local time as written (TCX).
        {"2024-05-03T06:30:00", Unzoned::Utc, at, false, 0},
        {"2024-05-03 06:30:00", Unzoned::Local, at, true, 0},
        {"2024-02-29T06:30:00Z", Unzoned::Local, static_cast<double>(Utc(2024, 2, 29, 6, 30, 0)), false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const Result<IsoTime> time = ParseIsoTime(c.text, c.unzoned);
        ASSERT_TRUE(time);
        EXPECT_DOUBLE_EQ(time->instant, c.instant);
        EXPECT_EQ(time->hasOffset, c.hasOffset);
        EXPECT_EQ(time->offset, c.offset);
    }
}

TEST(IsoTime, FormsThatDoNot) {
    for (const char* text :
         {"", "2024-05-03", "2024-05-03T06:30Z", "2023-02-29T06:30:00Z", "2024-13-01T00:00:00Z",
          "2024-05-03T24:00:00Z", "2024-05-03T06:30:00+25:00", "2024-05-03T06:30:00Zjunk",
          "2024-05-03T06:30:00.Z", "24-05-03T06:30:00Z", "2024-05-03T06:30:00+2"}) {
        for (Unzoned unzoned : {Unzoned::Utc, Unzoned::Local}) {
            EXPECT_FALSE(ParseIsoTime(text, unzoned)) << text;
        }
    }
}

std::string DateOf(const Activity& activity) {
    const Result<RunDate> date = ActivityDate(activity);
    return date ? date->Text() : "none";
}

TEST(RunDate, TheMachinesZoneUnlessTheFileGivesAnOffset) {
    const std::int64_t lateUtc = Utc(2024, 5, 4, 3, 30, 0);
    const struct {
        const char* zone;
        bool hasOffset;
        int offset;
        const char* date;
    } cases[] = {
        {"America/New_York", false, 0, "05/03/2024"},  // 23:30 the evening before
        {"UTC", false, 0, "05/04/2024"},
        {"Asia/Tokyo", false, 0, "05/04/2024"},
        {"America/New_York", true, 7200, "05/04/2024"},  // the file's offset wins
        {"UTC", true, -14400, "05/03/2024"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.zone) + " " + std::to_string(c.offset));
        MachineZone zone(c.zone);
        Activity a;
        a.hasStart = true;
        a.start = lateUtc;
        a.hasOffset = c.hasOffset;
        a.offset = c.offset;
        EXPECT_EQ(DateOf(a), c.date);
    }
}

TEST(RunDate, NoStartOrAYearOutOfReachIsNoDate) {
    Activity a;
    EXPECT_EQ(DateOf(a), "none");
    a.hasStart = true;
    a.hasOffset = true;
    a.start = Utc(999, 12, 31, 12, 0, 0);
    EXPECT_EQ(DateOf(a), "none");
    a.start = Utc(3001, 1, 1, 12, 0, 0);
    EXPECT_EQ(DateOf(a), "none");
    a.start = INT64_MIN;
    EXPECT_EQ(DateOf(a), "none");
    a.start = Utc(1000, 1, 1, 0, 0, 0);
    EXPECT_EQ(DateOf(a), "01/01/1000");
}

// Whole files: a GPX time with its offset, and a FIT file whose activity message gives the
// device's local time, both win over TZ; a time in UTC goes by the zone where the run
// started (New York's here).
TEST(RunDate, FilesAtNightInNewYork) {
    MachineZone zone("America/New_York");
    const std::string points =
        "<trkpt lat=\"40.7\" lon=\"-74\"><time>TIME</time></trkpt>"
        "<trkpt lat=\"40.8\" lon=\"-74\"><time>2024-05-04T04:30:00Z</time></trkpt>";
    auto gpx = [&](const std::string& time) {
        std::string text = "<gpx><trk><trkseg>" + points + "</trkseg></trk></gpx>";
        text.replace(text.find("TIME"), 4, time);
        return Read(text, "night.gpx").items.at(0).run.date;
    };
    EXPECT_EQ(gpx("2024-05-04T03:30:00Z"), "05/03/2024");
    EXPECT_EQ(gpx("2024-05-04T05:30:00+02:00"), "05/04/2024");
    // The same instant written in UTC in other ways, or with no zone (GPX times are UTC),
    // falls on the same day.
    EXPECT_EQ(gpx("2024-05-04T03:30:00+00:00"), "05/03/2024");
    EXPECT_EQ(gpx("2024-05-04T03:30:00-00:00"), "05/03/2024");
    EXPECT_EQ(gpx("2024-05-04T03:30:00+0000"), "05/03/2024");
    EXPECT_EQ(gpx("2024-05-04T03:30:00"), "05/03/2024");

    // A TCX time without a zone is the device's local time, as written.
    auto tcx = [&](const std::string& time) {
        const std::string text =
            "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>" + time +
            "</Id><Lap><TotalTimeSeconds>1500</TotalTimeSeconds><DistanceMeters>5000</DistanceMeters></Lap>"
            "</Activity></Activities></TrainingCenterDatabase>";
        return Read(text, "night.tcx").items.at(0).run.date;
    };
    EXPECT_EQ(tcx("2024-05-04T03:30:00"), "05/04/2024");
    EXPECT_EQ(tcx("2024-05-04T03:30:00Z"), "05/03/2024");
    EXPECT_EQ(tcx("2024-05-04T03:30:00+00:00"), "05/03/2024");

    const std::int64_t start = Utc(2024, 5, 4, 3, 30, 0);
    auto fitFile = [&](bool localTime) {
        fit::Encoder e;
        e.Define(0, fit::SESSION, fit::SessionFields()).Data(0, {fit::FitTime(start), 1, 1500000, 500000});
        e.Define(1, fit::ACTIVITY, fit::ActivityFields());
        e.Data(1, {fit::FitTime(start + 1500), localTime ? fit::FitTime(start + 1500 + 7200) : 0xFFFFFFFFu});
        return Read(e.Bytes(), "night.fit").items.at(0).run.date;
    };
    EXPECT_EQ(fitFile(false), "05/03/2024");
    EXPECT_EQ(fitFile(true), "05/04/2024");
}

}  // namespace
