// A runner's whole export from each service, imported as a folder or a .zip archive: every
// run once, on the day it happened where it happened, the list's rows and workouts joined
// with their files, and nothing that is not a run; every row not taken is named, and the
// other files passed over are counted by kind. The machine's zone is New York's, so a run
// dated in the wrong zone lands a day off.
#include <gtest/gtest.h>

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

// A row joins the run of its file that started when the row says; the file's other run is
// a run of its own, not lost with the join.
TEST_F(ServiceExports, ARowJoinsOneRunOfAFileOfTwo) {
    const std::string csv =
        std::string(STRAVA_HEADER) +
        StravaRow("201", "May 6, 2024, 2:00:30 PM", "Second run", "Run", 1500, 4000, "activities/201.gpx");
    const std::string track1 =
        GpxTrack("", 40.7, -74.0, "2024-05-06T12:00:00Z", "2024-05-06T12:30:00Z", 5000, "First");
    const std::string track2 =
        GpxTrack("", 40.7, -74.0, "2024-05-06T14:00:00Z", "2024-05-06T14:25:00Z", 4000, "Second");
    // Both tracks in one document.
    const std::string twoTracks =
        track1.substr(0, track1.find("</gpx>")) + track2.substr(track2.find("<trk>"));
    WriteWhole(scratch / "export.zip", MakeZip({{"activities.csv", csv}, {"activities/201.gpx", twoTracks}}));
    const ImportReport report = ImportFiles({scratch / "export.zip"}, {});
    EXPECT_EQ(TableRuns(),
              (std::vector<std::string>{"05/06/2024 3.11 1800 First", "05/06/2024 2.49 1500 Second run"}));
    EXPECT_EQ(SummarizeImport(report).counts, "2 runs imported.");
}

}  // namespace
