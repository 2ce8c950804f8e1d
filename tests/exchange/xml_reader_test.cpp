// GPX and TCX files: tracks and activities become runs with the distances, times, sports
// and names the files give.
#include <gtest/gtest.h>

#include "exchange/readers/xml_activities.h"
#include "tests/exchange/exchange_support.h"

namespace {

// One degree along a meridian on the sphere of radius 6,371,008.8 m.
constexpr double DEGREE_METRES = 111195.080233533;  // 6,371,008.8 m x pi / 180

ActivityFile ReadXml(std::string text) {
    return Gather(
        [&](const ActivitySink& take) { return ReadXmlActivities(text.data(), text.size(), take); });
}

std::string Gpx(const std::string& tracks, const std::string& metadata = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">" +
           metadata + tracks + "</gpx>";
}

std::string Point(const char* lat, const char* lon, const char* time) {
    return std::string("<trkpt lat=\"") + lat + "\" lon=\"" + lon + "\"><ele>12.5</ele>" +
           (*time ? std::string("<time>") + time + "</time>" : "") + "</trkpt>";
}

// Two segments with a gap between them: the gap is not run.
const std::string TWO_SEGMENTS = Gpx(
    "<trk><name>Morning run</name><type>running</type>"
    "<trkseg>" +
    Point("0", "0", "2024-05-03T06:30:00Z") + Point("0.5", "0", "") +
    Point("1", "0", "2024-05-03T06:40:00Z") + "</trkseg><trkseg>" + Point("10", "0", "2024-05-03T06:50:00Z") +
    Point("11", "0", "2024-05-03T07:00:00.500Z") + "</trkseg></trk>");

// A segment is a stretch the recorder was on: the time between two is a pause, left out.
TEST(GpxReader, ATrackSumsItsSegmentsDistancesAndTimes) {
    const ActivityFile file = ReadXml(TWO_SEGMENTS);
    ASSERT_EQ(file.failure, "");
    ASSERT_EQ(file.activities.size(), 1u);
    const Activity& a = file.activities[0];
    EXPECT_NEAR(a.metres, 2 * DEGREE_METRES, 0.01);
    EXPECT_DOUBLE_EQ(a.seconds, 1200.5);
    EXPECT_TRUE(a.pausesLeftOut);
    EXPECT_EQ(a.start, Utc(2024, 5, 3, 6, 30, 0));
    EXPECT_FALSE(a.hasOffset);  // Z says nothing of where the runner was
    EXPECT_EQ(a.name, "Morning run");
    EXPECT_TRUE(a.isRun);
}

TEST(GpxReader, SportsNamesAndSkips) {
    const std::string point1 = Point("48.0", "11.0", "2024-05-03T08:30:00+02:00");
    const std::string point2 = Point("48.01", "11.0", "2024-05-03T08:40:00+02:00");
    const std::string seg = "<trkseg>" + point1 + point2 + "</trkseg>";
    const std::string text =
        Gpx("<trk><type>Trail Running</type>" + seg + "</trk>" +  // a run
                "<trk><type>Biking</type>" + seg + "</trk>" +     // not a run
                "<trk>" + seg + "</trk>" +                        // no type: a run
                "<trk><name>No clock</name><trkseg>" + Point("48.0", "11.0", "") + Point("48.1", "11.0", "") +
                "</trkseg></trk>" + "<trk><name>Läufchen → Park</name>" + seg + "</trk>" +
                // No type: a name that starts with a sport's words says it, one that does not
                // says nothing.
                "<trk><name>Walking 5/3/24 8:30 am</name>" + seg + "</trk>" +
                "<trk><name>Mountain Biking</name>" + seg + "</trk>" + "<trk><name>Morning Run</name>" + seg +
                "</trk>",
            "<metadata><name>From the metadata</name></metadata>");
    MachineZone zone("America/New_York");
    const SourceRuns runs = Read(text, "mixed.gpx");
    ASSERT_EQ(runs.read.Reason(), "");
    EXPECT_EQ(Outcomes(runs),
              (std::vector<std::string>{"ok", "not a run (cycling)", "ok", "no start time", "ok",
                                        "not a run (walking)", "not a run (mountain biking)", "ok"}));
    EXPECT_EQ(runs.items[0].run.notes, "From the metadata");
    EXPECT_EQ(runs.items[0].run.date, "05/03/2024");
    EXPECT_EQ(runs.items[0].run.seconds, 600);
    EXPECT_EQ(runs.items[4].run.notes, "L\xE4ufchen ? Park");  // Windows-1252, '?' for the arrow
}

TEST(TcxReader, LapsAddUpAndOtherSportsAreSkipped) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
        "<Activities>"
        "<Activity Sport=\"Running\"><Id>2024-05-03T22:30:00-04:00</Id>"
        "<Lap StartTime=\"2024-05-04T02:30:00Z\"><TotalTimeSeconds>600.4</TotalTimeSeconds>"
        "<DistanceMeters>2000</DistanceMeters></Lap>"
        "<Lap StartTime=\"2024-05-04T02:40:00Z\"><TotalTimeSeconds>620</TotalTimeSeconds>"
        "<DistanceMeters>2100.5</DistanceMeters></Lap>"
        "<Notes>Intervals, \"hard\"</Notes></Activity>"
        "<Activity Sport=\"Biking\"><Id>2024-05-05T10:00:00Z</Id>"
        "<Lap StartTime=\"2024-05-05T10:00:00Z\"><TotalTimeSeconds>3600</TotalTimeSeconds>"
        "<DistanceMeters>30000</DistanceMeters></Lap></Activity>"
        "<Activity Sport=\"Other\"><Id>not a time</Id>"
        "<Lap StartTime=\"2024-05-06T10:00:00+01:00\"><TotalTimeSeconds>100</TotalTimeSeconds>"
        "<DistanceMeters>300</DistanceMeters></Lap></Activity>"
        "</Activities></TrainingCenterDatabase>";
    const ActivityFile file = ReadXml(text);
    ASSERT_EQ(file.failure, "");
    ASSERT_EQ(file.activities.size(), 3u);
    EXPECT_DOUBLE_EQ(file.activities[0].metres, 4100.5);
    EXPECT_DOUBLE_EQ(file.activities[0].seconds, 1220.4);
    EXPECT_EQ(file.activities[0].offset, -4 * 3600);
    EXPECT_EQ(file.activities[0].name, "Intervals, \"hard\"");

    MachineZone zone("UTC");
    const SourceRuns runs = Read(text, "week.tcx");
    EXPECT_EQ(Outcomes(runs), (std::vector<std::string>{"ok", "not a run (cycling)", "not a run (other)"}));
    // The Id's offset decides the day, not the machine's zone (it would say 05/04).
    EXPECT_EQ(runs.items[0].run.date, "05/03/2024");
    EXPECT_EQ(runs.items[0].run.seconds, 1220);
    // Without a usable Id the first lap's start stands in.
    EXPECT_EQ(runs.items[2].date, "05/06/2024");
}

std::string TcxActivity(const char* sport, const char* id, const char* seconds, const char* metres) {
    return std::string("<Activity Sport=\"") + sport + "\"><Id>" + id + "</Id><Lap StartTime=\"" + id +
           "\"><TotalTimeSeconds>" + seconds + "</TotalTimeSeconds><DistanceMeters>" + metres +
           "</DistanceMeters></Lap></Activity>";
}

// A duathlon as a watch writes it to the TCX schema: a multisport session whose first
// sport and next sports each hold an activity (the second after a transition), beside
// plain activities. Each is one activity, in file order, under the sport rule.
TEST(TcxReader, TheActivitiesOfAMultisportSession) {
    const std::string text =
        "<?xml version=\"1.0\"?>\n"
        "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">"
        "<Activities>" +
        TcxActivity("Running", "2024-05-04T07:00:00Z", "1500", "5000") +
        "<MultiSportSession><Id>2024-05-05T08:00:00Z</Id>"
        "<FirstSport>" +
        TcxActivity("Running", "2024-05-05T08:00:00Z", "1200", "5000") +
        "</FirstSport>"
        "<NextSport><Transition><TotalTimeSeconds>60</TotalTimeSeconds></Transition>" +
        TcxActivity("Biking", "2024-05-05T08:21:00Z", "2400", "20000") +
        "</NextSport>"
        "<NextSport>" +
        TcxActivity("Running", "2024-05-05T09:02:00Z", "720", "2500") +
        "</NextSport><Notes>Spring duathlon</Notes></MultiSportSession>"
        "</Activities></TrainingCenterDatabase>";
    const ActivityFile file = ReadXml(text);
    ASSERT_EQ(file.failure, "");
    ASSERT_EQ(file.activities.size(), 4u);
    std::vector<double> metres;
    for (const Activity& a : file.activities) metres.push_back(a.metres);
    EXPECT_EQ(metres, (std::vector<double>{5000, 5000, 20000, 2500}));
    EXPECT_EQ(file.activities[3].start, Utc(2024, 5, 5, 9, 2, 0));

    MachineZone zone("UTC");
    EXPECT_EQ(Outcomes(Read(text, "duathlon.tcx")),
              (std::vector<std::string>{"ok", "ok", "not a run (cycling)", "ok"}));
}

// One sport has one word whatever format names it: TCX's Biking is FIT's cycling.
TEST(TcxReader, SportsInTheWordsOfTheOtherFormats) {
    const struct {
        const char* sport;
        const char* word;
        bool isRun;
    } cases[] = {
        {"Running", "running", true},   {"Biking", "cycling", false},    {"Other", "other", false},
        {" biking ", "cycling", false}, {"Swimming", "swimming", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.sport);
        const ActivityFile file = ReadXml("<TrainingCenterDatabase><Activities>" +
                                          TcxActivity(c.sport, "2024-05-04T07:00:00Z", "1500", "5000") +
                                          "</Activities></TrainingCenterDatabase>");
        ASSERT_EQ(file.activities.size(), 1u);
        EXPECT_EQ(file.activities[0].sport, c.word);
        EXPECT_EQ(file.activities[0].isRun, c.isRun);
    }
}

TEST(XmlActivities, FilesThatHoldNoActivity) {
    const struct {
        std::string text;
        const char* failure;
    } cases[] = {
        {"this is not XML", "not XML"},
        {"<gpx><trk><trkseg></trk></gpx>", "not XML"},
        {"<?xml version=\"1.0\"?><kml></kml>", "not a format Footlog reads"},
        {Gpx("", "<metadata><name>empty</name></metadata>"), "no activity"},
        {"<TrainingCenterDatabase><Courses/></TrainingCenterDatabase>", "no activity"},
        {"", "not XML"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        const ActivityFile file = ReadXml(c.text);
        EXPECT_EQ(file.failure, c.failure);
        EXPECT_TRUE(file.activities.empty());
    }
}

// Elements written with a namespace prefix read like unprefixed ones.
TEST(XmlActivities, PrefixedElementsRead) {
    const std::string text =
        "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:trk><g:trkseg>"
        "<g:trkpt lat=\"0\" lon=\"0\"><g:time>2024-05-03T06:30:00Z</g:time></g:trkpt>"
        "<g:trkpt lat=\"1\" lon=\"0\"><g:time>2024-05-03T06:40:00Z</g:time></g:trkpt>"
        "</g:trkseg></g:trk></g:gpx>";
    const ActivityFile file = ReadXml(text);
    ASSERT_EQ(file.activities.size(), 1u);
    EXPECT_NEAR(file.activities[0].metres, DEGREE_METRES, 0.01);
    EXPECT_DOUBLE_EQ(file.activities[0].seconds, 600);
}

}  // namespace
