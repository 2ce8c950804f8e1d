// A runner's whole export from each service, imported as a folder or a .zip archive: every
// run once, on the day it happened where it happened, the list's rows and workouts joined
// with their files, and nothing that is not a run; every row not taken is named, every file
// of no shape Footlog reads is named, and the other files passed over are counted by kind.
// The machine's zone is New York's, so a run dated in the wrong zone lands a day off.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "exchange/table/import.h"
#include "exchange/table/summary.h"
#include "state/run_table.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/fit_encoder.h"
#include "tests/exchange/service_fixtures.h"
#include "tests/exchange/zip_support.h"
#include "tests/support/run_fill.h"
#include "tests/support/scratch_folder.h"

namespace {

using namespace services;

// A run of the table as "MM/DD/YYYY miles seconds notes", miles to two places.
std::vector<std::string> TableRuns() {
    std::vector<std::string> runs;
    for (int i = 0; i <= lastRun; ++i) {
        char miles[32];
        std::snprintf(miles, sizeof miles, "%.2f", RunTable[i].miles);
        runs.push_back(BlockText(RunTable[i].dateBlock) + " " + miles + " " +
                       std::to_string(RunTable[i].seconds) + " " + BlockText(RunTable[i].notesBlock));
    }
    return runs;
}

class ServiceExports : public testing::Test {
protected:
    void SetUp() override { ClearRuns(); }
    void TearDown() override { ClearRuns(); }
    ScratchFolder scratch;
    MachineZone zone{"America/New_York"};
};

// Strava: a row and its GPX file are one run, dated by the file's first point (Tokyo, times
// in UTC only) and named by the row; a row typed in by hand is a run of its own; a ride's
// file without a type is the ride's; an older file's numbered type is read.
TEST_F(ServiceExports, Strava) {
    const std::string csv =
        std::string(STRAVA_HEADER) +
        StravaRow("101", "May 5, 2024, 11:02:34 PM", "Tokyo Morning Run", "Run", 1800, 9999,
                  "activities/101.gpx") +
        StravaRow("102", "May 7, 2024, 10:00:00 PM", "Treadmill", "Run", 1500, 4023.4, "") +
        StravaRow("103", "May 8, 2024, 12:00:00 PM", "Commute", "Ride", 2400, 24000,
                  "activities/103.gpx.gz") +
        StravaRow("104", "May 9, 2024, 12:00:00 PM", "Dog walk", "Walk", 2400, 3000, "") +
        StravaRow("105", "May 10, 2024, 12:00:00 PM", "Old watch", "Run", 1700, 5000, "activities/105.gpx");
    const std::string zip = MakeZip({
        {"activities.csv", csv},
        {"activities/101.gpx",
         GpxTrack("", 35.68, 139.76, "2024-05-05T23:02:34Z", "2024-05-05T23:32:34Z", 5000, "Track")},
        {"activities/103.gpx.gz",
         Gzipped(GpxTrack("", 40.7, -74.0, "2024-05-08T12:00:00Z", "2024-05-08T12:40:00Z", 24000))},
        {"activities/105.gpx",
         GpxTrack("9", 40.7, -74.0, "2024-05-10T12:00:00Z", "2024-05-10T12:28:20Z", 5000)},
        {"media/a.jpg", "jpeg"},
        {"media/b.jpg", "jpeg"},
        {"profile.csv", "Athlete ID,Email Address\n1,a@b.invalid\n"},
        {"bikes.csv", "Bike Name,Bike Brand\nx,y\n"},
        {"README.txt", "hello"},
    });
    WriteWhole(scratch / "export_1.zip", zip);
    const ImportReport report = ImportFiles({scratch / "export_1.zip"}, {});
    EXPECT_EQ(TableRuns(),
              (std::vector<std::string>{"05/06/2024 3.11 1800 Tokyo Morning Run",
                                        "05/07/2024 2.50 1500 Treadmill", "05/10/2024 3.11 1700 Old watch"}));
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(
        report.sources[0].skippedLines,
        (std::vector<std::string>{"export_1.zip/activities.csv, line 4, 05/08/2024: not a run (ride)",
                                  "export_1.zip/activities.csv, line 5, 05/09/2024: not a run (walk)"}));
    EXPECT_EQ(SummarizeImport(report).counts,
              "3 runs imported, 2 skipped, 2 photos, 2 other lists, 1 other file passed over.");
}

// Garmin: an entry and its FIT file (no local time in the file) are one run on the list's
// local day; a treadmill entry with no file is a run of its own; a ride is named.
TEST_F(ServiceExports, Garmin) {
    const std::int64_t lisbon = Utc(2024, 5, 10, 23, 30, 0);   // 00:30 on the 11th in Lisbon
    const std::int64_t treadmill = Utc(2024, 5, 12, 3, 0, 0);  // 23:00 on the 11th in New York
    const std::string json = R"([{"summarizedActivitiesExport":[
        {"activityId":9000000001,"name":"Lisbon Running","activityType":"running","startTimeGmt":)" +
                             GarminMs(lisbon) + R"(,"startTimeLocal":)" + GarminMs(lisbon + 3600) +
                             R"(,"duration":1900000,"distance":600000},
        {"activityId":9000000002,"name":"Treadmill Running","activityType":"treadmill_running","startTimeGmt":)" +
                             GarminMs(treadmill) + R"(,"startTimeLocal":)" + GarminMs(treadmill - 4 * 3600) +
                             R"(,"duration":1200000,"distance":321869},
        {"activityId":9000000003,"name":"Ride","activityType":{"typeKey":"road_biking"},"startTimeGmt":)" +
                             GarminMs(lisbon + 86400) + R"(,"duration":3600000,"distance":3000000}]}])";
    const std::string fitRun =
        fit::Encoder()
            .Define(0, fit::SESSION, fit::SessionFields())
            .Data(0, {fit::FitTime(lisbon), 1, 1800000, 500000, fit::FitTime(lisbon + 1800)})
            .Bytes();
    std::filesystem::create_directories(scratch / "garmin/DI_CONNECT/DI-Connect-Fitness");
    std::filesystem::create_directories(scratch / "garmin/DI_CONNECT/DI-Connect-User");
    WriteWhole(scratch / "garmin/DI_CONNECT/DI-Connect-Fitness/runner_0_summarizedActivities.json", json);
    WriteWhole(scratch / "garmin/DI_CONNECT/DI-Connect-User/user_profile.json", "{}");
    WriteWhole(scratch / "garmin/DI_CONNECT/DI-Connect-Uploaded-Files.zip",
               MakeZip({{"runner@example.invalid_9000000001.fit", fitRun}}));
    const ImportReport report = ImportFiles({scratch / "garmin"}, {});
    EXPECT_EQ(TableRuns(), (std::vector<std::string>{"05/11/2024 3.11 1800 Lisbon Running",
                                                     "05/11/2024 2.00 1200 Treadmill Running"}));
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(
        report.sources[0].skippedLines,
        (std::vector<std::string>{"garmin/DI_CONNECT/DI-Connect-Fitness/runner_0_summarizedActivities.json, "
                                  "activity 3, 05/11/2024: not a run (road_biking)"}));
    EXPECT_EQ(SummarizeImport(report).counts, "2 runs imported, 1 skipped, 1 other list passed over.");
}

// Apple Health: a workout and its route are one run on the workout's local day; a ride's
// route is the ride's; a treadmill workout with its distance in its statistics is a run;
// a walk is named.
TEST_F(ServiceExports, AppleHealth) {
    const std::string xml = AppleExport(
        AppleWorkout("Running",
                     "duration=\"30\" durationUnit=\"min\" totalDistance=\"5.2\" totalDistanceUnit=\"km\" "
                     "startDate=\"2024-05-12 07:02:34 +0900\"",
                     AppleRoute("/workout-routes/route_2024-05-12_7.02am.gpx")) +
        AppleWorkout("Cycling",
                     "duration=\"60\" durationUnit=\"min\" totalDistance=\"14.9\" totalDistanceUnit=\"mi\" "
                     "startDate=\"2024-05-13 18:00:00 -0400\"",
                     AppleRoute("/workout-routes/route_2024-05-13_6.00pm.gpx")) +
        AppleWorkout(
            "Running", "duration=\"25\" durationUnit=\"min\" startDate=\"2024-05-14 21:00:00 -0400\"",
            "  <MetadataEntry key=\"HKIndoorWorkout\" value=\"1\"/>\n"
            "  <WorkoutStatistics type=\"HKQuantityTypeIdentifierDistanceWalkingRunning\" sum=\"4000\" "
            "unit=\"m\"/>\n") +
        AppleWorkout("Walking",
                     "duration=\"20\" durationUnit=\"min\" startDate=\"2024-05-15 08:00:00 -0400\"", ""));
    const std::string zip = MakeZip({
        {"apple_health_export/export.xml", xml},
        {"apple_health_export/export_cda.xml", "<ClinicalDocument/>"},
        {"apple_health_export/workout-routes/route_2024-05-12_7.02am.gpx",
         GpxTrack("", 35.68, 139.76, "2024-05-11T22:02:40Z", "2024-05-11T22:32:34Z", 5100, "Route")},
        {"apple_health_export/workout-routes/route_2024-05-13_6.00pm.gpx",
         GpxTrack("", 40.7, -74.0, "2024-05-13T22:00:00Z", "2024-05-13T23:00:00Z", 24000, "Route")},
        {"apple_health_export/electrocardiograms/ecg.csv", "Name,x\n"},
    });
    WriteWhole(scratch / "export.zip", zip);
    const ImportReport report = ImportFiles({scratch / "export.zip"}, {});
    EXPECT_EQ(TableRuns(), (std::vector<std::string>{"05/12/2024 3.17 1794 Route", "05/14/2024 2.49 1500 "}));
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(report.sources[0].skippedLines,
              (std::vector<std::string>{
                  "export.zip/apple_health_export/export.xml, line 13, 05/13/2024: not a run (cycling)",
                  "export.zip/apple_health_export/export.xml, line 20, 05/15/2024: not a run (walking)"}));
    EXPECT_EQ(SummarizeImport(report).counts, "2 runs imported, 2 skipped, 2 other lists passed over.");
}

// Google Fit (Takeout): TCX files only. A walk is "Other"; a run abroad with its times in
// UTC is dated where its first point lies; a treadmill run with no position keeps the
// machine's zone.
TEST_F(ServiceExports, GoogleFit) {
    auto tcx = [](const std::string& sport, const std::string& id, const std::string& position) {
        return "<TrainingCenterDatabase><Activities><Activity Sport=\"" + sport + "\"><Id>" + id +
               "</Id><Lap StartTime=\"" + id +
               "\"><TotalTimeSeconds>1800</TotalTimeSeconds><DistanceMeters>5000</DistanceMeters><Track>"
               "<Trackpoint><Time>" +
               id + "</Time>" + position +
               "</Trackpoint></Track></Lap></Activity></Activities></TrainingCenterDatabase>";
    };
    const std::string sydney =
        "<Position><LatitudeDegrees>-33.87</LatitudeDegrees><LongitudeDegrees>151.21</LongitudeDegrees></"
        "Position>";
    std::filesystem::create_directories(scratch / "Takeout/Fit/Activities");
    std::filesystem::create_directories(scratch / "Takeout/Fit/Daily activity metrics");
    WriteWhole(scratch / "Takeout/Fit/Activities/2024-05-16T20_00_00Z_Running.tcx",
               tcx("Running", "2024-05-16T20:00:00Z", sydney));  // 06:00 on the 17th in Sydney
    WriteWhole(scratch / "Takeout/Fit/Activities/2024-05-17T02_00_00Z_Running.tcx",
               tcx("Running", "2024-05-17T02:00:00Z", ""));  // 22:00 on the 16th in New York
    WriteWhole(scratch / "Takeout/Fit/Activities/2024-05-18T12_00_00Z_Walking.tcx",
               tcx("Other", "2024-05-18T12:00:00Z", ""));
    WriteWhole(scratch / "Takeout/Fit/Daily activity metrics/Daily activity metrics.csv",
               "Date,Step count\n");
    const ImportReport report = ImportFiles({scratch / "Takeout"}, {});
    EXPECT_EQ(TableRuns(), (std::vector<std::string>{"05/17/2024 3.11 1800 ", "05/16/2024 3.11 1800 "}));
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(report.sources[0].skippedLines,
              (std::vector<std::string>{
                  "Takeout/Fit/Activities/2024-05-18T12_00_00Z_Walking.tcx, 05/18/2024: not a run (other)"}));
    EXPECT_EQ(SummarizeImport(report).counts, "2 runs imported, 1 skipped, 1 other list passed over.");
}

// Polar Flow: one JSON file a session. A run typed in at the service (no samples) is dated
// on its local day by its start and offset (01:00 in Berlin is the evening before in New
// York); a triathlon gives its run leg and names the others; a walk is named; a trail run's
// duration keeps its fraction until the run is rounded. The service's other lists pass over.
TEST_F(ServiceExports, PolarFlow) {
    auto session = [](const std::string& name, const std::string& start, int offset,
                      const std::string& totals, const std::string& exercises) {
        return R"({"exportVersion":"1.6","name":")" + name + R"(","startTime":")" + start +
               R"(","timeZoneOffset":)" + std::to_string(offset) + totals + R"(,"exercises":[)" + exercises +
               "]}";
    };
    const std::string triathlonRun =
        R"({"startTime":"2024-05-06T22:30:00.000","distance":5000.0,"duration":"PT1625.5S","sport":"RUNNING",)"
        R"("samples":{"heartRate":[{"dateTime":"2024-05-06T22:30:01.000","value":141}],)"
        R"("recordedRoute":[{"dateTime":"2024-05-06T22:30:01.000","latitude":34.05,"longitude":-118.24}]}})";
    const std::string zip = MakeZip({
        {"polar-user-data-export/training-session-2024-05-07-1.json",
         session("Treadmill", "2024-05-07T01:00:00.000", 120, R"(,"distance":5000.0,"duration":"PT1800S")",
                 R"({"sport":"TREADMILL_RUNNING"})")},
        {"polar-user-data-export/training-session-2024-05-06-2.json",
         session("Sprint Triathlon", "2024-05-06T21:00:00.000", -420,
                 R"(,"distance":25750.0,"duration":"PT7200S")",
                 R"({"distance":750.0,"duration":"PT900S","sport":"SWIMMING"},)"
                 R"({"distance":20000.0,"duration":"PT3600S","sport":"CYCLING"},)" +
                     triathlonRun)},
        {"polar-user-data-export/training-session-2024-05-08-3.json",
         session("", "2024-05-08T12:00:00.000", -240, "",
                 R"({"distance":3000.0,"duration":"PT40M","sport":"WALKING"})")},
        {"polar-user-data-export/training-session-2024-05-09-4.json",
         session("Hills", "2024-05-09T07:00:00.000", -240, "",
                 R"({"distance":10000.0,"duration":"PT1H2M3.5S","sport":"TRAIL_RUNNING"})")},
        {"polar-user-data-export/account-data-2024.json", R"({"username":"runner","weight":70})"},
        {"polar-user-data-export/activity-2024-05-06.json",
         R"({"date":"2024-05-06","steps":[{"value":12}]})"},
        {"polar-user-data-export/photo.jpg", "jpeg"},
    });
    WriteWhole(scratch / "polar.zip", zip);
    const ImportReport report = ImportFiles({scratch / "polar.zip"}, {});
    EXPECT_EQ(TableRuns(),
              (std::vector<std::string>{"05/06/2024 3.11 1626 Sprint Triathlon",
                                        "05/07/2024 3.11 1800 Treadmill", "05/09/2024 6.21 3724 Hills"}));
    ASSERT_EQ(report.sources.size(), 1u);
    const std::string folder = "polar.zip/polar-user-data-export/";
    EXPECT_EQ(report.sources[0].skippedLines,
              (std::vector<std::string>{
                  folder + "training-session-2024-05-06-2.json, 05/06/2024: not a run (swimming)",
                  folder + "training-session-2024-05-06-2.json, 05/06/2024: not a run (cycling)",
                  folder + "training-session-2024-05-08-3.json, 05/08/2024: not a run (walking)"}));
    EXPECT_EQ(SummarizeImport(report).counts,
              "3 runs imported, 3 skipped, 1 photo, 2 other lists passed over.");
}

// Runkeeper: a row and its GPX are one run; the row's type decides (a walk's GPX names its
// sport only in its track's name); a run typed in at the service is a run of its own on the
// day its clock showed; a paused run's time leaves out the pause between its track segments,
// as the runner's app does, and the report says so once. Named on its own, the list gives
// each row as it stands.
TEST_F(ServiceExports, Runkeeper) {
    const std::string csv =
        "Activity Id,Date,Type,Route Name,Distance (mi),Duration,Average Pace,Average Speed (mph),"
        "Calories Burned,Climb (ft),Average Heart Rate (bpm),Friend's Tagged,Notes,GPX File\n"
        "a1,2023-09-06 12:00:00,Walking,,2.00,40:00,20:00,3.00,200,10,,,,2023-09-06-120000.gpx\n"
        "a2,2023-09-07 01:30:00,Running,,3.10,27:30,8:52,6.76,400,0,,,Treadmill,\n"
        "a3,2023-09-08 06:30:00,Running,,6.21,1:02:03,9:59,6.00,800,50,,,,2023-09-08-063000.gpx\n";
    const double north = 5000 / 111195.0;
    char paused[1024];
    std::snprintf(
        paused, sizeof paused,
        "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\"><trk>"
        "<name>Running 9/8/23 6:30 am</name><trkseg>"
        "<trkpt lat=\"40.700000\" lon=\"-74.0\"><time>2023-09-08T10:30:00Z</time></trkpt>"
        "<trkpt lat=\"%.6f\" lon=\"-74.0\"><time>2023-09-08T11:00:00Z</time></trkpt></trkseg><trkseg>"
        "<trkpt lat=\"%.6f\" lon=\"-74.0\"><time>2023-09-08T11:06:00Z</time></trkpt>"
        "<trkpt lat=\"%.6f\" lon=\"-74.0\"><time>2023-09-08T11:38:03Z</time></trkpt>"
        "</trkseg></trk></gpx>",
        40.7 + north, 40.7 + north, 40.7 + 2 * north);
    std::filesystem::create_directories(scratch / "runkeeper");
    WriteWhole(scratch / "runkeeper/cardioActivities.csv", csv);
    WriteWhole(scratch / "runkeeper/2023-09-06-120000.gpx",
               GpxTrack("", 40.7, -74.0, "2023-09-06T16:00:00Z", "2023-09-06T16:40:00Z", 3200,
                        "Walking 9/6/23 12:00 pm"));
    WriteWhole(scratch / "runkeeper/2023-09-08-063000.gpx", paused);
    WriteWhole(scratch / "runkeeper/measurements.csv", "Date,Weight\n2023-09-01,70\n");
    const ImportReport report = ImportFiles({scratch / "runkeeper"}, {});
    EXPECT_EQ(TableRuns(), (std::vector<std::string>{"09/07/2023 3.10 1650 Treadmill",
                                                     "09/08/2023 6.21 3723 Running 9/8/23 6:30 am"}));
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(report.sources[0].skippedLines,
              (std::vector<std::string>{
                  "runkeeper/cardioActivities.csv, line 2, 09/06/2023: not a run (walking)"}));
    EXPECT_EQ(report.sources[0].notedLines,
              (std::vector<std::string>{
                  "runkeeper/2023-09-08-063000.gpx, pauses between track segments left out of the time"}));
    EXPECT_EQ(SummarizeImport(report).counts, "2 runs imported, 1 skipped, 1 other list passed over.");

    // The list alone, and the walk's file alone.
    ClearRuns();
    const ImportReport alone = ImportFiles(
        {scratch / "runkeeper/cardioActivities.csv", scratch / "runkeeper/2023-09-06-120000.gpx"}, {});
    EXPECT_EQ(TableRuns(),
              (std::vector<std::string>{"09/07/2023 3.10 1650 Treadmill", "09/08/2023 6.21 3723 "}));
    EXPECT_EQ(SummarizeImport(alone).lines,
              (std::vector<std::string>{"cardioActivities.csv, line 2, 09/06/2023: not a run (walking)",
                                        "2023-09-06-120000.gpx, 09/06/2023: not a run (walking)"}));
}

// FIT files as makers and third-party apps write them: a multisport session with no total
// distance takes its own laps' (those of the other legs left out), a session whose laps give none
// its last record's; a file with no local time and no session position is dated by the zone
// of its first record's position (New Year's Day in Auckland is New Year's Eve in New York).
TEST_F(ServiceExports, FitWithoutSessionDistances) {
    using fit::UINT32;
    const std::vector<fit::Field> session = {
        {2, 4, UINT32}, {5, 1, fit::ENUM}, {7, 4, UINT32}, {8, 4, UINT32}, {253, 4, UINT32}};
    const std::vector<fit::Field> lap = {{2, 4, UINT32}, {9, 4, UINT32}, {253, 4, UINT32}};
    const std::vector<fit::Field> record = {{253, 4, UINT32}, {0, 4, 0x85}, {1, 4, 0x85}, {5, 4, UINT32}};
    constexpr std::uint64_t NO_POSITION = 0x7FFFFFFF;
    auto semicircles = [](double degrees) {
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(
            static_cast<std::int32_t>(std::lround(degrees * 2147483648.0 / 180.0))));
    };
    // Swim, ride and run in Lisbon (local time 1 hour ahead), sessions after all the laps.
    const std::int64_t t = Utc(2024, 6, 1, 23, 0, 0);
    const std::string multisport =
        fit::Encoder()
            .Define(1, fit::RECORD, record)
            .Data(1, {fit::FitTime(t), semicircles(38.7), semicircles(-9.14), 0})
            .Define(2, 19, lap)
            .Data(2, {fit::FitTime(t), 75000, fit::FitTime(t + 900)})
            .Data(2, {fit::FitTime(t + 1000), 2000000, fit::FitTime(t + 4600)})
            .Data(2, {fit::FitTime(t + 4700), 250000, fit::FitTime(t + 5900)})
            .Data(2, {fit::FitTime(t + 5900), 250000, fit::FitTime(t + 7100)})
            .Define(0, fit::SESSION, session)
            .Data(0, {fit::FitTime(t), 5, 900000, 900000, fit::FitTime(t + 900)})
            .Data(0, {fit::FitTime(t + 1000), 2, 3600000, 3600000, fit::FitTime(t + 4600)})
            .Data(0, {fit::FitTime(t + 4700), 1, 2400000, 2400000, fit::FitTime(t + 7100)})
            .Define(3, fit::ACTIVITY, fit::ActivityFields())
            .Data(3, {fit::FitTime(t + 7100), fit::FitTime(t + 7100 + 3600)})
            .Bytes();
    // A phone app's run in Auckland: no laps, no activity message, no session position.
    const std::int64_t a = Utc(2023, 12, 31, 18, 0, 0);  // 07:00 on 1 January in Auckland
    const std::string abroad =
        fit::Encoder()
            .Define(1, fit::RECORD, record)
            .Data(1, {fit::FitTime(a), NO_POSITION, NO_POSITION, 0})
            .Data(1, {fit::FitTime(a + 10), semicircles(-36.85), semicircles(174.76), 3000})
            .Data(1, {fit::FitTime(a + 1500), semicircles(-36.86), semicircles(174.77), 401000})
            .Define(0, fit::SESSION, session)
            .Data(0, {fit::FitTime(a), 1, 1500000, 1500000, fit::FitTime(a + 1500)})
            .Bytes();
    std::filesystem::create_directories(scratch / "watch");
    WriteWhole(scratch / "watch/triathlon.fit", multisport);
    WriteWhole(scratch / "watch/auckland.fit", abroad);
    const ImportReport report = ImportFiles({scratch / "watch"}, {});
    EXPECT_EQ(TableRuns(), (std::vector<std::string>{"01/01/2024 2.49 1500 ", "06/02/2024 3.11 2400 "}));
    ASSERT_EQ(report.sources.size(), 1u);
    EXPECT_EQ(report.sources[0].skippedLines,
              (std::vector<std::string>{"watch/triathlon.fit, 06/02/2024: not a run (swimming)",
                                        "watch/triathlon.fit, 06/02/2024: not a run (cycling)"}));
    EXPECT_EQ(SummarizeImport(report).counts, "2 runs imported, 2 skipped.");
}

// A JSON file of no shape Footlog reads (a route as GeoJSON) named directly fails with that
// reason; inside an export it is named, as are an XML document and a CSV table of another
// kind that names a distance, while a list that names none, and a service's known list of
// daily totals, pass over.
TEST_F(ServiceExports, AFileOfNoKnownShapeIsNamed) {
    const std::string geojson =
        R"({"type":"FeatureCollection","features":[{"type":"Feature","properties":{"distance":5012.5},)"
        R"("geometry":{"type":"LineString","coordinates":[[174.76,-36.85],[174.77,-36.86]]}}]})";
    WriteWhole(scratch / "route.json", geojson);
    const ImportReport named = ImportFiles({scratch / "route.json"}, {});
    EXPECT_EQ(named.failed, 1);
    EXPECT_EQ(SummarizeImport(named).lines,
              (std::vector<std::string>{"route.json: not a format Footlog reads"}));

    WriteWhole(scratch / "export.zip", MakeZip({{"routes/route.json.gz", Gzipped(geojson)},
                                                {"routes/route.xml", "<kml><Document/></kml>"},
                                                {"profile.json", R"({"name":"runner"})"},
                                                {"laps.csv", "Lap,Distance,Pace\n1,1000,4:30\n"},
                                                {"Daily activity metrics/2024-05-03.csv",
                                                 "Date,Step count,Distance (m)\n2024-05-03,9000,6800\n"},
                                                {"run.tcx", RunTcx("2024-05-03", 5000, 1800)}}));
    const ImportReport inside = ImportFiles({scratch / "export.zip"}, {});
    EXPECT_EQ(TableRuns(), (std::vector<std::string>{"05/03/2024 3.11 1800 "}));
    EXPECT_EQ(SummarizeImport(inside).counts,
              "1 run imported, 3 files could not be read, 2 other lists passed over.");
    EXPECT_EQ(SummarizeImport(inside).lines,
              (std::vector<std::string>{"export.zip/laps.csv: not a format Footlog reads",
                                        "export.zip/routes/route.json.gz: not a format Footlog reads",
                                        "export.zip/routes/route.xml: not a format Footlog reads"}));
}

// Named directly, each list is a source of runs of its own.
TEST_F(ServiceExports, AListNamedDirectly) {
    WriteWhole(scratch / "activities.csv",
               std::string(STRAVA_HEADER) +
                   StravaRow("1", "May 6, 2024, 4:02:34 PM", "Run", "Run", 1800, 5000, "x.gpx"));
    WriteWhole(scratch / "export.xml",
               AppleExport(AppleWorkout("Running",
                                        "duration=\"30\" durationUnit=\"min\" totalDistance=\"5\" "
                                        "totalDistanceUnit=\"km\" startDate=\"2024-05-07 07:00:00 +0200\"",
                                        "")));
    WriteWhole(scratch / "runner_0_summarizedActivities.json",
               R"([{"activityType":"running","startTimeGmt":)" + GarminMs(Utc(2024, 5, 8, 12, 0, 0)) +
                   R"(,"duration":1800000,"distance":500000}])");
    const ImportReport report = ImportFiles(
        {scratch / "activities.csv", scratch / "export.xml", scratch / "runner_0_summarizedActivities.json"},
        {});
    EXPECT_EQ(TableRuns(), (std::vector<std::string>{"05/06/2024 3.11 1800 Run", "05/07/2024 3.11 1800 ",
                                                     "05/08/2024 3.11 1800 "}));
    EXPECT_EQ(report.failed, 0);
}

}  // namespace
