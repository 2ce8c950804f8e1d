// The services' own lists read into activities: Strava's activities.csv, Garmin's
// summarizedActivities.json, Apple Health's export.xml (whole and in pieces), Runkeeper's
// cardioActivities.csv and Polar Flow's training sessions, and the sport rules of the files
// that come with them (TCX "Other", Strava's numbered GPX types).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exchange/services/apple_health.h"
#include "exchange/services/garmin_list.h"
#include "exchange/services/polar_session.h"
#include "exchange/services/runkeeper_list.h"
#include "exchange/services/strava_list.h"
#include "tests/exchange/exchange_support.h"
#include "tests/exchange/service_fixtures.h"

namespace {

using namespace services;

// StravaRow writes each distance twice, "5.02" km in the first Distance column and "5020.5" m in
// the second, so a run of exactly 5020.5 metres shows the second pair is read; reading the first
// would give 5020.
TEST(StravaList, RowsWithTheUnitsOfTheSecondColumnsAndTheirFiles) {
    const std::string csv =
        std::string(STRAVA_HEADER) +
        StravaRow("101", "May 6, 2024, 4:02:34 AM", "Morning Run", "Run", 1834, 5020.5,
                  "activities/101.gpx.gz") +
        StravaRow("102", "Dec 31, 2023, 11:59:59 PM", "\"Ride, long\"", "Ride", 3600, 30000, "") +
        StravaRow("103", "Jan 1, 2024, 12:00:00 AM", "Trail", "Trail Run", 60, 100, "");
    // Gather hands the reader a sink and returns what the sink took along with the reader's
    // failure text, which is empty when the list was read.
    const ActivityFile file = Gather([&](const ActivitySink& take) { return ReadStravaList(csv, take); });
    ASSERT_EQ(file.failure, "");
    ASSERT_EQ(file.activities.size(), 3u);
    const Activity& run = file.activities[0];
    EXPECT_TRUE(run.fromList);
    EXPECT_EQ(run.label, "line 2");
    EXPECT_TRUE(run.isRun);
    EXPECT_EQ(run.sport, "run");
    EXPECT_EQ(run.name, "Morning Run");
    EXPECT_EQ(run.reference, "activities/101.gpx.gz");
    // "4:02:34 AM" is taken as UTC clock time, 04:02:34 on the day written.
    EXPECT_EQ(run.start, Utc(2024, 5, 6, 4, 2, 34));
    EXPECT_FALSE(run.hasOffset);  // Strava writes UTC
    EXPECT_DOUBLE_EQ(run.metres, 5020.5);
    EXPECT_DOUBLE_EQ(run.seconds, 1834);
    EXPECT_FALSE(file.activities[1].isRun);
    // The name was written quoted because of its comma; the reader drops the quotes and keeps the
    // comma inside the field.
    EXPECT_EQ(file.activities[1].name, "Ride, long");
    // 11:59:59 PM becomes 23:59:59, and below 12:00:00 AM becomes midnight at the start of the
    // day, the two 12-hour edges.
    EXPECT_EQ(file.activities[1].start, Utc(2023, 12, 31, 23, 59, 59));
    // "Trail Run" counts as a run as well as "Run".
    EXPECT_TRUE(file.activities[2].isRun);
    EXPECT_EQ(file.activities[2].start, Utc(2024, 1, 1, 0, 0, 0));
}

// Each of these dates fails differently: a 32nd day, a month name not in English with no AM or PM,
// hour 13 with PM, and an empty field. Each still yields its row, with no start time.
TEST(StravaList, ADateOfAnotherFormIsNoStart) {
    for (const char* date :
         {"May 32, 2024, 4:02:34 AM", "Mai 6, 2024, 4:02:34", "May 6, 2024, 13:02:34 PM", ""}) {
        const std::string csv = std::string(STRAVA_HEADER) + StravaRow("1", date, "x", "Run", 60, 100, "");
        // Read is given the list's file name along with its text.
        const SourceRuns runs = Read(csv, "activities.csv");
        EXPECT_EQ(LabelledOutcomes(runs), std::vector<std::string>{"line 2: no start time "}) << date;
    }
}

// The entries sit inside an object inside the top-level array; the third element holds no activity
// fields and yields nothing, which leaves two.
TEST(GarminList, EntriesWhereverTheListNestsThem) {
    const std::int64_t start = Utc(2024, 5, 10, 23, 30, 0);
    // startTimeLocal minus startTimeGmt gives the offset, 3600 s here. The duration of 1800000.5
    // ms is 1800.0005 s, hence EXPECT_NEAR below. The distance is in centimetres: 500000 becomes
    // 5000 m.
    const std::string json =
        R"([{"summarizedActivitiesExport":[
        {"activityId":9000000001,"name":"Lisbon Running","activityType":"running",
         "startTimeGmt":)" +
        GarminMs(start) + R"(,"startTimeLocal":)" + GarminMs(start + 3600) +
        R"(,"duration":1800000.5,"distance":500000.0,"startLatitude":38.7,"startLongitude":-9.1},
        {"activityId":9000000003,"activityType":{"typeKey":"cycling"},"startTimeGmt":)" +
        GarminMs(start) +
        R"(,"duration":3600000,"distance":2000000},
        {"note":"no activity here","list":[1,2,{"x":null}]}]}])";
    const ActivityFile file = Gather([&](const ActivitySink& take) { return ReadGarminList(json, take); });
    ASSERT_EQ(file.failure, "");
    ASSERT_EQ(file.activities.size(), 2u);
    const Activity& run = file.activities[0];
    // Entries are numbered in the order they are found, starting from 1.
    EXPECT_EQ(run.label, "activity 1");
    EXPECT_TRUE(run.isRun);
    EXPECT_EQ(run.activityId, "9000000001");
    EXPECT_EQ(run.name, "Lisbon Running");
    EXPECT_EQ(run.start, start);
    EXPECT_TRUE(run.hasOffset);
    EXPECT_EQ(run.offset, 3600);
    EXPECT_NEAR(run.seconds, 1800, 0.01);
    EXPECT_DOUBLE_EQ(run.metres, 5000);
    EXPECT_TRUE(run.hasPosition);
    EXPECT_FALSE(file.activities[1].isRun);
    // An activityType given as an object is read by its typeKey.
    EXPECT_EQ(file.activities[1].sport, "cycling");
}

// An entry's time is its duration, the time moving; the elapsed duration, pauses and all,
// stands in only for an entry without one, wherever either key comes.
TEST(GarminList, TheDurationIsTheTimeAndTheElapsedDurationOnlyItsStandIn) {
    const struct {
        const char* keys;
        double seconds;
    } cases[] = {
        {R"("duration":1800000,"elapsedDuration":2100000)", 1800},
        {R"("elapsedDuration":2100000,"duration":1800000)", 1800},
        {R"("elapsedDuration":2100000)", 2100},
        {R"("duration":0,"elapsedDuration":2100000)", 2100},
    };
    // In the fourth case a duration of 0 counts as none, so the elapsed 2100000 ms, or 2100 s, is
    // used.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.keys);
        const std::string json = R"([{"activityId":9000000001,"activityType":"running","startTimeGmt":)" +
                                 GarminMs(Utc(2024, 5, 10, 7, 0, 0)) + "," + c.keys +
                                 R"(,"distance":500000}])";
        const ActivityFile file =
            Gather([&](const ActivitySink& take) { return ReadGarminList(json, take); });
        ASSERT_EQ(file.failure, "");
        ASSERT_EQ(file.activities.size(), 1u);
        EXPECT_NEAR(file.activities[0].seconds, c.seconds, 0.01);
    }
}

// The cases are a document cut off mid-number, a lone 0xFF byte that is not UTF-8, 100000 nested
// arrays, and an empty list, which is no failure at all.
TEST(GarminList, ABrokenOrHostileListFailsWithItsReason) {
    struct Case {
        std::string json, failure;
    } cases[] = {
        {"[{\"activityType\":\"running\",\"startTimeGmt\":1", "not JSON"},
        {"{\"name\":\"\xff\"}", "not JSON"},
        {std::string(100000, '[') + std::string(100000, ']'), "nested too deep"},
        {"[]", ""},
    };
    for (const Case& c : cases) {
        const ActivityFile file =
            Gather([&](const ActivitySink& take) { return ReadGarminList(c.json, take); });
        EXPECT_EQ(file.failure, c.failure) << c.json.substr(0, 40);
        // None of the cases yields an activity, not even the empty list that reads without
        // failure.
        EXPECT_TRUE(file.activities.empty());
    }
}

// A row or an entry that cannot be read is skipped with its reason; the list's others are
// read: a quote never closed (it swallows the rest of the list into one field, as in any
// CSV file) and a number past any double's range.
TEST(ServiceLists, AnEntryThatCannotBeReadFailsAlone) {
    const std::string strava = std::string(STRAVA_HEADER) +
                               StravaRow("1", "May 6, 2024, 4:02:34 AM", "Before", "Run", 1800, 5000, "") +
                               StravaRow("2", "May 7, 2024, 4:02:34 AM", "\"Open", "Run", 1800, 5000, "") +
                               "3,,Swallowed,Run,,1800,5.0\n";
    // Each entry stops right after "distance":, so the text joined after it completes that entry's
    // number.
    const std::string entry = R"({"activityType":"running","startTimeGmt":)" +
                              GarminMs(Utc(2024, 5, 6, 4, 0, 0)) + R"(,"duration":1800000,"distance":)";
    // 1e999 and -1E+400 overflow, and so does 0.5e309, which is 5e308, past a double's largest
    // value of about 1.8e308. 1e-999 underflows to zero, and the reader reports that as no
    // distance.
    const std::string garmin = "[" + entry + "500000}," + entry + "1e999}," + entry + "-1E+400}," + entry +
                               "1e-999}," + entry + "0.5e309}]";
    // A UTC machine zone dates the 04:00 UTC starts as 05/06 whatever zone the test host uses.
    MachineZone zone("UTC");
    struct Case {
        std::string text, name;
        std::vector<std::string> outcomes;
    } cases[] = {
        {strava,
         "activities.csv",
         {"line 2, 05/06/2024: ok", "line 3, 05/07/2024: quoted field not closed "}},
        {garmin,
         "runner_summarizedActivities.json",
         {"activity 1, 05/06/2024: ok", "activity 2, 05/06/2024: a number out of range ",
          "activity 3, 05/06/2024: a number out of range ", "activity 4, 05/06/2024: no distance ",
          "activity 5, 05/06/2024: a number out of range "}},
        {"[" + entry + "1e999x}]", "runner_summarizedActivities.json", {}},
    };
    for (const Case& c : cases) {
        const SourceRuns runs = Read(c.text, c.name);
        EXPECT_EQ(LabelledOutcomes(runs), c.outcomes) << c.name;
        // The file's own reason stays empty whenever any entry was read, even if other entries
        // fail.
        EXPECT_EQ(runs.read.Reason(), c.outcomes.empty() ? "not JSON" : "") << c.name;
    }
}

// Runkeeper's rows: the unit from the header, the time as the list writes it (minutes and
// seconds, or hours too), the clock's date as written.
TEST(RunkeeperList, UnitsTimesAndTheClocksDate) {
    // Bad durations such as "1:75" (seconds past 59), a lone "45", four parts and an empty field
    // all give 0 seconds. The row is still read, as the size check below requires.
    struct Case {
        std::string duration;
        double seconds;
    } cases[] = {{"45:30", 2730}, {"1:02:03", 3723}, {"0:59", 59}, {"1:75", 0},
                 {"45", 0},       {"1:2:3:4", 0},    {"", 0}};
    for (const Case& c : cases) {
        // The unit comes from the header's "(km)", so 5.5 becomes 5500 m.
        const std::string csv =
            "Activity Id,Date,Type,Distance (km),Duration,GPX File\n"
            "a,2023-09-07 01:30:00,Trail Running,5.5," +
            c.duration + ",2023-09-07-013000.gpx\n";
        const ActivityFile file =
            Gather([&](const ActivitySink& take) { return ReadRunkeeperList(csv, take); });
        ASSERT_EQ(file.activities.size(), 1u) << c.duration;
        const Activity& a = file.activities[0];
        EXPECT_DOUBLE_EQ(a.seconds, c.seconds) << c.duration;
        EXPECT_DOUBLE_EQ(a.metres, 5500);
        EXPECT_TRUE(a.isRun);
        EXPECT_EQ(a.label, "line 2");
        EXPECT_EQ(a.reference, "2023-09-07-013000.gpx");
        EXPECT_EQ(a.start, Utc(2023, 9, 7, 1, 30, 0));  // as the clock showed it
        EXPECT_TRUE(a.hasOffset);
        // An offset of zero marked as known keeps the day as written: 01:30 on the 7th is not read
        // in New York's zone as the evening of the 6th.
        EXPECT_EQ(a.offset, 0);
    }
}

// A session's own values may follow its exercises in the text; a document of another
// shape is no session, and says whether it names a distance.
TEST(PolarSession, ValuesWhereverTheyStandAndOtherShapes) {
    // The session's values come after its exercises. Its start is 07:02:34.500 at an offset of 540
    // minutes, which is 22:02:34 UTC on the 11th with the fraction dropped, and PT30M is 1800 s.
    const std::string session =
        R"({"exercises":[{"sport":"ROAD_RUNNING"}],"duration":"PT30M","distance":5000,)"
        R"("timeZoneOffset":540,"startTime":"2024-05-12T07:02:34.500","name":"Tokyo"})";
    JsonShape shape;
    const ActivityFile file =
        Gather([&](const ActivitySink& take) { return ReadPolarSession(session, take, shape); });
    EXPECT_TRUE(shape.known);
    ASSERT_EQ(file.activities.size(), 1u);
    const Activity& a = file.activities[0];
    // The sport is written in lower case, with the underscore as a space.
    EXPECT_EQ(a.sport, "road running");
    EXPECT_TRUE(a.isRun);
    EXPECT_EQ(a.start, Utc(2024, 5, 11, 22, 2, 34));
    EXPECT_EQ(a.offset, 9 * 3600);
    EXPECT_DOUBLE_EQ(a.seconds, 1800);
    EXPECT_DOUBLE_EQ(a.metres, 5000);
    EXPECT_EQ(a.name, "Tokyo");

    // The cases are an object of another kind that has a "Distance" key, an exercises value that
    // is an object, not an array, and a top-level array; all three are unknown shapes. Text cut
    // off after "exercises" is known but not JSON, and a distance past range is known, names a
    // distance, and fails.
    struct Case {
        std::string json, failure;
        bool known, distance;
    } cases[] = {
        {R"({"type":"FeatureCollection","properties":{"Distance":3}})", "", false, true},
        {R"({"exercises":{"sport":"RUNNING"}})", "", false, false},
        {R"([{"exercises":[]}])", "", false, false},
        {R"({"exercises":[{"sport":"RUNNING",)", "not JSON", true, false},
        {R"({"exercises":[{"sport":"RUNNING","distance":1e999}]})", "a number out of range", true, true},
    };
    for (const Case& c : cases) {
        JsonShape other;
        const ActivityFile got =
            Gather([&](const ActivitySink& take) { return ReadPolarSession(c.json, take, other); });
        EXPECT_EQ(got.failure, c.failure) << c.json;
        // No case yields an activity, whether it fails or is merely of another shape.
        EXPECT_TRUE(got.activities.empty()) << c.json;
        EXPECT_EQ(other.known, c.known) << c.json;
        EXPECT_EQ(other.mentionsDistance, c.distance) << c.json;
    }
}

// The first workout has both a totalDistance of 5.2 km and a statistic of 9 km. The second has no
// totalDistance, only an energy statistic and a distance one. The third is a ride with its
// duration in hours.
const std::string APPLE = AppleExport(
    AppleWorkout("Running",
                 "duration=\"30\" durationUnit=\"min\" totalDistance=\"5.2\" totalDistanceUnit=\"km\" "
                 "startDate=\"2024-05-12 07:02:34 +0900\" endDate=\"2024-05-12 07:32:34 +0900\"",
                 "  <WorkoutStatistics type=\"HKQuantityTypeIdentifierDistanceWalkingRunning\" sum=\"9\" "
                 "unit=\"km\"/>\n" +
                     AppleRoute("/workout-routes/route_1.gpx")) +
    AppleWorkout("Running", "duration=\"1500\" durationUnit=\"s\" startDate=\"2024-05-13 18:00:00 +0000\"",
                 "  <MetadataEntry key=\"HKIndoorWorkout\" value=\"1\"/>\n"
                 "  <WorkoutStatistics type=\"HKQuantityTypeIdentifierActiveEnergyBurned\" sum=\"300\" "
                 "unit=\"kcal\"/>\n"
                 "  <WorkoutStatistics type=\"HKQuantityTypeIdentifierDistanceWalkingRunning\" sum=\"3.1\" "
                 "unit=\"mi\"/>\n") +
    AppleWorkout("Cycling",
                 "duration=\"1\" durationUnit=\"hr\" totalDistance=\"24000\" totalDistanceUnit=\"m\" "
                 "startDate=\"2024-05-14 06:00:00 -0400\"",
                 AppleRoute("/workout-routes/route_2.gpx")));

TEST(AppleHealth, RunningWorkoutsWithTheirDistancesUnitsAndOffsets) {
    const ActivityFile file = Gather([&](const ActivitySink& take) { return ReadAppleHealth(APPLE, take); });
    ASSERT_EQ(file.failure, "");
    ASSERT_EQ(file.activities.size(), 3u);
    const Activity& outdoor = file.activities[0];
    EXPECT_TRUE(outdoor.isRun);
    EXPECT_EQ(outdoor.label, "line 10");
    // 07:02:34 at +0900 is 22:02:34 UTC the day before.
    EXPECT_EQ(outdoor.start, Utc(2024, 5, 11, 22, 2, 34));
    EXPECT_TRUE(outdoor.hasOffset);
    EXPECT_EQ(outdoor.offset, 9 * 3600);
    EXPECT_DOUBLE_EQ(outdoor.metres, 5200);  // totalDistance, where the workout has it
    EXPECT_DOUBLE_EQ(outdoor.seconds, 1800);
    // The route's path is kept without its leading slash.
    EXPECT_EQ(outdoor.reference, "workout-routes/route_1.gpx");
    const Activity& treadmill = file.activities[1];
    EXPECT_TRUE(treadmill.isRun);
    // The distance comes from the DistanceWalkingRunning statistic, not the energy one: 3.1 mi ×
    // 1609.344 m.
    EXPECT_NEAR(treadmill.metres, 3.1 * 1609.344, 1e-6);  // from its statistics
    EXPECT_DOUBLE_EQ(treadmill.seconds, 1500);
    EXPECT_TRUE(treadmill.hasOffset);  // "+0000" is where the runner was too
    EXPECT_EQ(treadmill.offset, 0);
    EXPECT_EQ(treadmill.reference, "");
    const Activity& ride = file.activities[2];
    EXPECT_FALSE(ride.isRun);
    EXPECT_EQ(ride.sport, "cycling");
    EXPECT_DOUBLE_EQ(ride.metres, 24000);
    EXPECT_DOUBLE_EQ(ride.seconds, 3600);
    // -0400 becomes -14400 seconds.
    EXPECT_EQ(ride.offset, -4 * 3600);
}

// The stream reads the same whatever pieces the text comes in.
TEST(AppleHealth, InPiecesAsWhole) {
    // A piece of 1 byte splits every tag, attribute and line break across calls; the largest
    // piece, 4096 bytes, takes the whole export in one call.
    for (std::size_t piece : {1u, 7u, 100u, 4096u}) {
        std::vector<Activity> got;
        AppleHealthStream stream([&](const Activity& a) {
            got.push_back(a);
            return true;
        });
        for (std::size_t at = 0; at < APPLE.size(); at += piece)
            ASSERT_TRUE(stream.Feed(std::string_view(APPLE).substr(at, piece)));
        ASSERT_TRUE(stream.Finish()) << piece;
        ASSERT_EQ(got.size(), 3u);
        EXPECT_EQ(got[0].label, "line 10");
        EXPECT_DOUBLE_EQ(got[1].metres, 3.1 * 1609.344);
    }
}

TEST(AppleHealth, ABrokenOrHostileExportFailsWithItsReason) {
    // Each entity is ten of the one before: a is 10 characters and g is 10^7, so the body's ten
    // g's would be 10^8 characters. The reader refuses entities instead of expanding them.
    const std::string laughs =
        "<?xml version=\"1.0\"?><!DOCTYPE HealthData [<!ENTITY a \"aaaaaaaaaa\">"
        "<!ENTITY b \"&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;\"><!ENTITY c \"&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;\">"
        "<!ENTITY d \"&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;\"><!ENTITY e \"&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;\">"
        "<!ENTITY f \"&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;\"><!ENTITY g \"&f;&f;&f;&f;&f;&f;&f;&f;&f;&f;\">]>"
        "<HealthData>&g;&g;&g;&g;&g;&g;&g;&g;&g;&g;</HealthData>";
    struct Case {
        std::string xml, failure;
    } cases[] = {
        {APPLE.substr(0, APPLE.size() / 2), "not XML"},
        {"<gpx/>", "not an Apple Health export"},
        {laughs, "entities are not read"},
        // One entity, a sport: small, but each workout would hold its text many times over.
        {"<!DOCTYPE HealthData [<!ENTITY s \"HKWorkoutActivityTypeRunning\">]><HealthData>"
         "<Workout workoutActivityType=\"&s;\" duration=\"30\" durationUnit=\"min\"/></HealthData>",
         "entities are not read"},
        {"<!DOCTYPE HealthData [<!ENTITY % p \"<!ENTITY x 'y'>\"> %p;]><HealthData/>",
         "entities are not read"},
        {"<HealthData><Workout a=\"" + std::string(17 << 20, 'x') + "\"/></HealthData>",
         "an element too large"},
    };
    for (const Case& c : cases) {
        const ActivityFile file =
            Gather([&](const ActivitySink& take) { return ReadAppleHealth(c.xml, take); });
        EXPECT_EQ(file.failure, c.failure) << c.xml.substr(0, 40);
    }
}

// The element limit is one element's: an export of millions of small records, far past
// the limit in all, is read to its last workout, whole or in pieces.
TEST(AppleHealth, AnExportFarLargerThanTheElementLimitIsReadWhole) {
    // Small step records are added until they reach at least 20 MiB (20 << 20 bytes), and they are
    // placed between the two workouts.
    std::string records;
    const std::string record =
        "  <Record type=\"HKQuantityTypeIdentifierStepCount\" unit=\"count\" value=\"12\" "
        "startDate=\"2024-05-12 07:00:00 +0000\"/>\n";
    while (records.size() < (std::size_t{20} << 20)) records += record;
    const std::string xml =
        AppleExport(AppleWorkout("Running",
                                 "duration=\"30\" durationUnit=\"min\" totalDistance=\"5.2\" "
                                 "totalDistanceUnit=\"km\" startDate=\"2024-05-12 07:02:34 +0900\"",
                                 "") +
                    records +
                    AppleWorkout("Running",
                                 "duration=\"20\" durationUnit=\"min\" totalDistance=\"4\" "
                                 "totalDistanceUnit=\"km\" startDate=\"2024-05-13 07:02:34 +0900\"",
                                 ""));
    const ActivityFile whole = Gather([&](const ActivitySink& take) { return ReadAppleHealth(xml, take); });
    EXPECT_EQ(whole.failure, "");
    ASSERT_EQ(whole.activities.size(), 2u);
    // A distance of 4 km read from the workout after the records shows reading went on past them.
    EXPECT_DOUBLE_EQ(whole.activities[1].metres, 4000);

    std::size_t got = 0;
    AppleHealthStream stream([&](const Activity&) {
        ++got;
        return true;
    });
    // The stream is fed in 64 KiB pieces.
    for (std::size_t at = 0; at < xml.size(); at += 65536)
        ASSERT_TRUE(stream.Feed(std::string_view(xml).substr(at, 65536)));
    EXPECT_TRUE(stream.Finish());
    EXPECT_EQ(got, 2u);
}

// The sport a file names: Strava's numbers, TCX's "Other" (a walk or a hike at the services).
TEST(FileSports, NumberedGpxTypesAndTcxOther) {
    // Strava's numbered types 9 and 53 are runs, 1 is a ride, and an unknown 99 is named by its
    // number. A file with no type is read as a run, and TCX's "Other" is not a run.
    struct Case {
        std::string file, name;
        std::vector<std::string> outcomes;
    } cases[] = {
        {GpxTrack("9", 35.68, 139.76, "2024-05-03T06:00:00Z", "2024-05-03T06:30:00Z", 5000), "a.gpx", {"ok"}},
        {GpxTrack("53", 35.68, 139.76, "2024-05-03T06:00:00Z", "2024-05-03T06:30:00Z", 5000),
         "a.gpx",
         {"ok"}},
        {GpxTrack("1", 35.68, 139.76, "2024-05-03T06:00:00Z", "2024-05-03T06:30:00Z", 5000),
         "a.gpx",
         {"not a run (ride)"}},
        {GpxTrack("99", 35.68, 139.76, "2024-05-03T06:00:00Z", "2024-05-03T06:30:00Z", 5000),
         "a.gpx",
         {"not a run (unknown type 99)"}},
        {GpxTrack("", 35.68, 139.76, "2024-05-03T06:00:00Z", "2024-05-03T06:30:00Z", 5000), "a.gpx", {"ok"}},
        {"<TrainingCenterDatabase><Activities><Activity Sport=\"Other\"><Id>2024-05-03T06:30:00Z</Id>"
         "<Lap><TotalTimeSeconds>1500</TotalTimeSeconds><DistanceMeters>3000</DistanceMeters></Lap>"
         "</Activity></Activities></TrainingCenterDatabase>",
         "walk.tcx",
         {"not a run (other)"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Outcomes(Read(c.file, c.name)), c.outcomes) << c.file.substr(60, 40);
}

}  // namespace
