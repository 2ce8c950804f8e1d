// GPX and TCX documents read in one pass with no tree give exactly what pugixml's tree gives
// (activity by activity, figure by figure, or the same reason), and the pass gives up on
// every document whose reading it cannot vouch for, leaving it to the tree.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "exchange/readers/gpx_reader.h"
#include "exchange/readers/tcx_reader.h"
#include "exchange/readers/xml_activities.h"
#include "tests/exchange/exchange_support.h"

namespace {

ActivityFile ReadXml(std::string text) {
    return Gather(
        [&](const ActivitySink& take) { return ReadXmlActivities(text.data(), text.size(), take); });
}

// Every field, doubles to the bit.
void ExpectSame(const Activity& a, const Activity& b) {
    EXPECT_EQ(a.hasStart, b.hasStart);
    EXPECT_EQ(a.start, b.start);
    EXPECT_EQ(a.hasOffset, b.hasOffset);
    EXPECT_EQ(a.offset, b.offset);
    EXPECT_EQ(a.hasPosition, b.hasPosition);
    EXPECT_EQ(std::memcmp(&a.latitude, &b.latitude, sizeof(double)), 0) << a.latitude << " " << b.latitude;
    EXPECT_EQ(std::memcmp(&a.longitude, &b.longitude, sizeof(double)), 0)
        << a.longitude << " " << b.longitude;
    EXPECT_EQ(std::memcmp(&a.metres, &b.metres, sizeof(double)), 0) << a.metres << " " << b.metres;
    EXPECT_EQ(std::memcmp(&a.seconds, &b.seconds, sizeof(double)), 0) << a.seconds << " " << b.seconds;
    EXPECT_EQ(a.pausesLeftOut, b.pausesLeftOut);
    EXPECT_EQ(a.sport, b.sport);
    EXPECT_EQ(a.isRun, b.isRun);
    EXPECT_EQ(a.name, b.name);
}

// Whether the one pass takes the document, and that what ReadXmlActivities gives is what
// the tree gives.
bool TakenAlike(const std::string& text) {
    const bool taken = ScanGpx(text) || ScanTcx(text);
    const ActivityFile onePass = ReadXml(text);
    OnePassOff off;
    const ActivityFile tree = ReadXml(text);
    EXPECT_EQ(onePass.failure, tree.failure);
    EXPECT_EQ(onePass.activities.size(), tree.activities.size());
    if (onePass.activities.size() == tree.activities.size())
        for (std::size_t i = 0; i < tree.activities.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSame(onePass.activities[i], tree.activities[i]);
        }
    return taken;
}

std::string Gpx(const std::string& inside,
                const std::string& head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n") {
    return head + "<gpx version=\"1.1\" creator=\"test\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n" +
           inside + "\n</gpx>\n";
}

// A segment of points a second apart, going north from 48.1, 11.5.
std::string Segment(int points, int firstSecond = 0, const std::string& extra = "") {
    std::string text = "<trkseg>\n";
    for (int i = 0; i < points; ++i) {
        const int second = firstSecond + i;
        char point[320];
        std::snprintf(
            point, sizeof point,
            " <trkpt lat=\"%.7f\" lon=\"%.7f\"><ele>520.%d</ele><time>2024-05-03T06:%02d:%02dZ</time>%s"
            "</trkpt>\n",
            48.1 + 0.0000234 * second, 11.5 + 0.0000001 * second * second, i % 10, second / 60 % 60,
            second % 60, extra.c_str());
        text += point;
    }
    return text + "</trkseg>";
}

std::string Tcx(const std::string& activities) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<TrainingCenterDatabase "
           "xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\"><Activities>" +
           activities + "</Activities></TrainingCenterDatabase>";
}

std::string Trackpoint(const char* lat, const char* lon) {
    return std::string("<Trackpoint><Time>2024-05-03T06:30:00Z</Time><Position><LatitudeDegrees>") + lat +
           "</LatitudeDegrees><LongitudeDegrees>" + lon +
           "</LongitudeDegrees></Position><HeartRateBpm><Value>150</Value></HeartRateBpm></Trackpoint>";
}

std::string Lap(const char* start, const char* metres, const char* seconds, const std::string& points = "") {
    return std::string("<Lap StartTime=\"") + start + "\"><TotalTimeSeconds>" + seconds +
           "</TotalTimeSeconds><DistanceMeters>" + metres + "</DistanceMeters><Track>" + points +
           "</Track></Lap>";
}

TEST(XmlOnePass, PlainRecordingsAreTakenAndReadAsTheTreeReadsThem) {
    const std::string run = "<trk><name> Morning run </name><type>running</type>" + Segment(90) + "</trk>";
    const std::string cases[] = {
        Gpx(run),
        // Two segments (a pause), a point without time, one off the globe, one without lat.
        Gpx("<trk><name>Paused</name>" + Segment(20) +
            "<trkseg><trkpt lat=\"48.2\" lon=\"11.5\"/><trkpt lat=\"91\" "
            "lon=\"0\"><time>2024-05-03T07:00:00Z</time>"
            "</trkpt><trkpt lon=\"11.6\"><time>bad</time></trkpt></trkseg>" +
            Segment(20, 600) + "</trk>"),
        // The file's name from its metadata, given after the track; a name of only blanks.
        Gpx("<trk><name>   </name>" + Segment(5) +
            "</trk>\n<metadata><name>From the "
            "metadata</name><name>second</name></metadata><metadata><name>x</name>"
            "</metadata>"),
        // Extensions of prefixed names, comments, CDATA, text and attributes in single
        // quotes, blanks inside tags, a byte order mark and no declaration.
        Gpx("<!-- made by hand --><trk>\n<name>Trail</name>\n<extensions><x:a><![CDATA[<b>]]></x:a>"
            "</extensions>" +
                Segment(10, 0,
                        "<extensions><gpxtpx:TrackPointExtension><gpxtpx:hr>140</gpxtpx:hr>"
                        "</gpxtpx:TrackPointExtension></extensions>") +
                "<trkseg><trkpt  lat = '48.3'\tlon='11.4' ><time >2024-05-03T08:00:00+02:00</time ></trkpt "
                "></trkseg>"
                "</trk>",
            "\xEF\xBB\xBF<!-- no declaration -->\n"),
        // Several tracks: a ride, a Strava number, a name that says the sport; an empty time.
        Gpx("<trk><type>Biking</type>" + Segment(3) + "</trk><trk><type>9</type>" + Segment(3) +
            "</trk><trk><name>Walking 5/3/24</name>" + Segment(3) +
            "</trk><trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time/></trkpt></trkseg></trk>"),
        // Numbers and times as the long way reads them: blanks, a plus, an exponent, fractions.
        Gpx("<trk><trkseg><trkpt lat=\" 48.1 \" lon=\"+11.5\"><time> 2024-05-03T06:30:00.25Z </time></trkpt>"
            "<trkpt lat=\"4.81e1\" "
            "lon=\"11.5000000000000001\"><time>2024-05-03T06:31:00,5+01:30</time></trkpt>"
            "<trkpt lat=\"48.2\" lat=\"0\" "
            "lon=\"11.5\"><time>2024-05-03T06:32:00Z</time><time>junk</time></trkpt>"
            "</trkseg></trk>"),
        Gpx(""),
        Gpx("<trk/>"),
        Tcx("<Activity Sport=\"Running\"><Id>2024-05-03T06:30:00Z</Id><Notes> Tempo </Notes>" +
            Lap("2024-05-03T06:30:00Z", "1000.5", "300",
                Trackpoint("48.1", "11.5") + Trackpoint("48.2", "11.6")) +
            Lap("2024-05-03T06:35:00Z", "999", "301.25") + "</Activity>"),
        // No Id that reads: the first lap's start that does; a first point with no position.
        Tcx("<Activity Sport=\"Biking\"><Id>soon</Id>" + Lap("never", "10", "5") +
            Lap("2024-05-03T06:35:00+02:00", "20", "6",
                "<Trackpoint><Time>2024-05-03T06:30:00Z</Time></Trackpoint>" + Trackpoint("95", "0") +
                    Trackpoint(" 47.5", "8.5 ")) +
            "<Lap/></Activity><Activity/>"),
        // A multisport session, an activity of a prefixed name.
        Tcx("<MultiSportSession><Id>2024-05-03T06:00:00Z</Id><FirstSport><Activity Sport=\"Running\">"
            "<Id>2024-05-03T06:00:00Z</Id>" +
            Lap("2024-05-03T06:00:00Z", "5000", "1500") +
            "</Activity></FirstSport><NextSport><Transition/><Activity Sport=\"Biking\">" +
            Lap("2024-05-03T06:30:00Z", "20000", "2400") + "</Activity></NextSport></MultiSportSession>" +
            "<x:Activity Sport=\"Other\"><Id>2024-05-04T06:00:00</Id></x:Activity>"),
        Tcx(""),
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 400));
        EXPECT_TRUE(TakenAlike(text));
    }
}

TEST(XmlOnePass, WhatThePassCannotVouchForIsLeftToTheTree) {
    const std::string point = "<trkpt lat=\"48.1\" lon=\"11.5\"><time>2024-05-03T06:30:00Z</time></trkpt>";
    const std::string seg = "<trkseg>" + point + "</trkseg>";
    const std::string cases[] = {
        // Values whose reading needs the tree: an escape, CDATA, a comment or an element
        // inside a value that is read.
        Gpx("<trk><trkseg><trkpt lat=\"4&#56;.1\" lon=\"11.5\"/></trkseg></trk>"),
        Gpx("<trk><name><![CDATA[Run]]></name>" + seg + "</trk>"),
        Gpx("<trk><trkseg><trkpt lat=\"1\" "
            "lon=\"2\"><time>2024-05-03T06:30:00Z<!--x--></time></trkpt></trkseg></trk>"),
        Gpx("<trk><trkseg><trkpt lat=\"1\" "
            "lon=\"2\"><time><b/>2024-05-03T06:30:00Z</time></trkpt></trkseg></trk>"),
        Gpx("<trk><name>Tom &amp; Jerry</name>" + seg + "</trk>"),
        Gpx("<trk><trkseg><trkpt lat=\"1\" lon=\"2\"><time>2024-05-03T06:30:0&#48;Z</time></trkpt>" + point +
            "</trkseg></trk>"),
        Tcx("<Activity><Notes>Fast &amp; far</Notes></Activity>"),
        Tcx("<Activity><Lap><DistanceMeters>1&#48;</DistanceMeters></Lap></Activity>"),
        // Looked-for names with a prefix: which one counts is the tree's to say.
        Gpx("<trk><trkseg><g:trkpt lat=\"1\" lon=\"2\"/>" + point + "</trkseg></trk>"),
        Gpx("<trk><trkseg><trkpt g:lat=\"1\" lon=\"2\"/></trkseg></trk>"),
        Gpx("<trk><g:name>Prefixed</g:name>" + seg + "</trk>"),
        "<g:gpx xmlns:g=\"http://www.topografix.com/GPX/1/1\"><g:trk>" + seg + "</g:trk></g:gpx>",
        Tcx("<Activity><g:Lap><DistanceMeters>5</DistanceMeters></g:Lap></Activity>"),
        // Other encodings, a doctype, instructions inside the root, names beyond ASCII.
        Gpx("<trk><name>L\xE4ufchen</name>" + seg + "</trk>",
            "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?>"),
        Gpx("<trk>" + seg + "</trk>", "<!DOCTYPE gpx [<!ENTITY a \"b\">]>"),
        Gpx("<trk><?pi x?>" + seg + "</trk>"),
        Gpx("<trk><Höhe>1</Höhe>" + seg + "</trk>"),
        // Faults of form, each of which pugixml judges.
        Gpx("<trk>" + seg + "</trkk>"),
        Gpx("<trk>" + seg),
        Gpx("<trk><trkseg><trkpt lat=\"1\"lon=\"2\"/></trkseg></trk>"),
        Gpx("<trk><trkseg><trkpt lat=\"1\" lon=\"2\"/ ></trkseg></trk>"),
        Gpx("<trk><trkseg><trkpt lat=1 lon=\"2\"/></trkseg></trk>"),
        Gpx("<trk><!-- open </trk>"),
        Gpx("<trk>" + seg + "</trk>") + "<gpx/>",
        Gpx("<trk>" + seg + "</trk>") + "trailing text",
        "leading text" + Gpx("<trk>" + seg + "</trk>", ""),
        std::string("<gpx><trk>") + seg + "</trk>" + std::string(1, '\0') + "</gpx>",
        "<kml><Document/></kml>",
        "<gpx",
        "",
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text.substr(0, 400));
        EXPECT_FALSE(TakenAlike(text));
    }
}

// The points after an activity's first position are only checked for form, mostly by
// comparing their tags with those of the point before: a point written otherwise, or one
// that only begins like the one before, is walked tag by tag, and a fault in it is found
// however alike the points before it were.
TEST(XmlOnePass, PointsPassedOverAreCheckedForFormHoweverAlike) {
    std::string alike;
    for (int i = 0; i < 5; ++i) alike += Trackpoint("48.1", "11.5");
    const auto activity = [&](const std::string& points, const std::string& laterLap = "") {
        return Tcx("<Activity Sport=\"Running\"><Id>2024-05-03T06:30:00Z</Id>" +
                   Lap("2024-05-03T06:30:00Z", "1000", "300", alike + points) + laterLap + "</Activity>");
    };
    const struct {
        std::string text;
        bool taken;
    } cases[] = {
        {activity(alike), true},
        // Text between tags where the points before had none, and none where they had some.
        {activity("<Trackpoint> <Time>x</Time>\n</Trackpoint>" + alike), true},
        {activity(
             "<Trackpoint><Time>2024-05-03T06:30:00Z</Time><Position><LatitudeDegrees>1</LatitudeDegrees>"
             "<LongitudeDegrees>2</LongitudeDegrees></Position><HeartRateBpm><Value></Value>"
             "</HeartRateBpm></Trackpoint>" +
             alike),
         true},
        // Other elements, a comment, attributes, an empty point; a later lap's whole track.
        {activity("<Trackpoint><Cadence a='1' b=\"2\"/><!-- x --><Extensions><x:TPX><x:Speed>2</x:Speed>"
                  "</x:TPX></Extensions></Trackpoint><Trackpoint/>" +
                  alike),
         true},
        {activity("", Lap("2024-05-03T06:40:00Z", "500", "100", alike + alike)), true},
        // Faults that begin like a good point: an end tag of another name, an element
        // closed by the name of the points before it, a point alike to its last end tag's
        // last letter, a point cut short, a NUL in a text.
        {activity("<Trackpoint><Time>2024-05-03T06:30:00Z</Time><Position><LatitudeDegrees>48.1"
                  "</LatitudeDegree></Position></Trackpoint>"),
         false},
        {activity("<Other>" + Trackpoint("48.1", "11.5").substr(12)), false},
        {activity(Trackpoint("48.1", "11.5").substr(0, Trackpoint("48.1", "11.5").size() - 2) + "x>"), false},
        {activity(alike.substr(0, alike.size() / 5 - 3)), false},
        {activity(alike.substr(0, alike.size() / 5 - 14)), false},
        {activity("<Trackpoint><Time>2024-05-03T06:30:00Z</Time><Position><LatitudeDegrees>4" +
                  std::string(1, '\0') + "8.1</LatitudeDegrees></Position></Trackpoint>"),
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(c.text.size() > 700 ? c.text.size() - 700 : 0));
        EXPECT_EQ(TakenAlike(c.text), c.taken);
    }
}

// A document nested deeper than the pass follows is the tree's.
TEST(XmlOnePass, DeepNestingIsLeftToTheTree) {
    std::string deep;
    for (int i = 0; i < 5000; ++i) deep += "<a>";
    for (int i = 0; i < 5000; ++i) deep += "</a>";
    EXPECT_FALSE(TakenAlike(Gpx("<trk><extensions>" + deep + "</extensions>" + Segment(3) + "</trk>")));
    deep.clear();
    for (int i = 0; i < 1000; ++i) deep += "<a>";
    for (int i = 0; i < 1000; ++i) deep += "</a>";
    EXPECT_TRUE(TakenAlike(Gpx("<trk><extensions>" + deep + "</extensions>" + Segment(3) + "</trk>")));
}

}  // namespace
