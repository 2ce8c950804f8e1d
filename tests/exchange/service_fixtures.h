// Small exports of each service's documented shape, made up by the tests (invented runners,
// never a real person's data): Strava's activities.csv, Garmin's summarizedActivities.json,
// Apple Health's export.xml, and the GPX route files they name.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

namespace services {

// Strava's header, with its repeated Elapsed Time and Distance columns: the first pair in
// the runner's own units (seconds, kilometres), the second in seconds and metres.
inline const char STRAVA_HEADER[] =
    "Activity ID,Activity Date,Activity Name,Activity Type,Activity Description,Elapsed Time,Distance,"
    "Max Heart Rate,Relative Effort,Commute,Activity Private Note,Activity Gear,Filename,Athlete Weight,"
    "Bike Weight,Elapsed Time,Moving Time,Distance,Max Speed\n";

// One row of Strava's list.
inline std::string StravaRow(const std::string& id, const std::string& date, const std::string& name,
                             const std::string& type, int seconds, double metres, const std::string& file) {
    char km[32], m[32];
    std::snprintf(km, sizeof km, "%.2f", metres / 1000);
    std::snprintf(m, sizeof m, "%.1f", metres);
    return id + ",\"" + date + "\"," + name + "," + type + ",," + std::to_string(seconds) + "," + km +
           ",,,false,,," + file + ",,," + std::to_string(seconds) + ".0," + std::to_string(seconds) + "," +
           m + ",3.1\n";
}

// A GPX track of two points `metresNorth` apart, from (lat, lon), the first at startIso
// (UTC), the last `seconds` later; type as the file names it, or none.
inline std::string GpxTrack(const std::string& type, double lat, double lon, const std::string& startIso,
                            const std::string& endIso, double metresNorth, const std::string& name = "") {
    char points[256];
    std::snprintf(points, sizeof points,
                  "<trkpt lat=\"%.6f\" lon=\"%.6f\"><time>%s</time></trkpt>"
                  "<trkpt lat=\"%.6f\" lon=\"%.6f\"><time>%s</time></trkpt>",
                  lat, lon, startIso.c_str(), lat + metresNorth / 111195.0, lon, endIso.c_str());
    return "<?xml version=\"1.0\"?><gpx version=\"1.1\" creator=\"test\"><trk>" +
           (name.empty() ? std::string() : "<name>" + name + "</name>") +
           (type.empty() ? std::string() : "<type>" + type + "</type>") + "<trkseg>" + points +
           "</trkseg></trk></gpx>";
}

// Apple Health's export.xml around the workouts given.
inline std::string AppleExport(const std::string& workouts) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE HealthData [\n<!ELEMENT HealthData (ExportDate,Me,(Record|Workout)*)>\n"
           "<!ATTLIST HealthData locale CDATA #REQUIRED>\n]>\n"
           "<HealthData locale=\"en_US\">\n <ExportDate value=\"2024-06-01 10:00:00 +0900\"/>\n"
           " <Me HKCharacteristicTypeIdentifierBiologicalSex=\"HKBiologicalSexNotSet\"/>\n"
           " <Record type=\"HKQuantityTypeIdentifierHeartRate\" unit=\"count/min\" value=\"61\" "
           "startDate=\"2024-05-12 07:00:00 +0900\" endDate=\"2024-05-12 07:00:00 +0900\"/>\n" +
           workouts + "</HealthData>\n";
}

// One <Workout> of Apple's list; inside holds its children.
inline std::string AppleWorkout(const std::string& type, const std::string& attributes,
                                const std::string& inside) {
    return " <Workout workoutActivityType=\"HKWorkoutActivityType" + type + "\" " + attributes + ">\n" +
           inside + " </Workout>\n";
}

inline std::string AppleRoute(const std::string& path) {
    return "  <WorkoutRoute sourceName=\"Watch\"><FileReference path=\"" + path + "\"/></WorkoutRoute>\n";
}

// Milliseconds since 1970 of a UTC time, as Garmin writes them.
inline std::string GarminMs(std::int64_t seconds) { return std::to_string(seconds * 1000); }

}  // namespace services
