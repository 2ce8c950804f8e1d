// Writing the ten-year archive: each run a loop round a park at its own pace, a point a
// second, written the way a watch (FIT) or a phone (GPX, TCX) writes it, then gzip'd as the
// services hand them out. Text is formatted by hand: five thousand files of an hour's
// points each would take snprintf most of a minute.
#include "bench/ten_year_archive.h"

#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <atomic>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "tests/exchange/fit_encoder.h"

namespace {

constexpr std::int64_t FIRST_DAY = 1420070400;  // 2015-01-01 00:00:00 UTC
constexpr int DAYS = 3653;                      // to 2024-12-31, three leap days included

enum class Format { Fit, Gpx, Tcx };

// One run's parameters, each derived from its number: the start in Unix seconds, the length in
// seconds, a constant pace, the loop's starting point in degrees and a base heart rate.
struct Run {
    std::int64_t start = 0;
    int seconds = 0;
    double metresPerSecond = 0;
    double lat0 = 0, lon0 = 0;
    int heartRate = 0;
};

// Runs are spread evenly over DAYS days, and each field varies with the number modulo a small
// count, so a number always gives the same run. Starts fall from 05:00 to 18:59 UTC and last 1200
// to 4799 s. For example, number 1 starts at 14:13 on its day and lasts 1200 + 7919 % 3600 = 1919
// s.
Run RunNumber(int number, int runs) {
    Run run;
    const std::int64_t day = static_cast<std::int64_t>(number) * DAYS / runs;
    run.start = FIRST_DAY + day * 86400 + (5 + number * 37 % 14) * 3600 + number * 13 % 60 * 60;
    run.seconds = 1200 + number * 7919 % 3600;  // 20 to 80 minutes
    run.metresPerSecond = 2.6 + number % 11 * 0.07;
    run.lat0 = 48.1 + number % 7 * 0.01;
    run.lon0 = 11.5 + number % 5 * 0.01;
    run.heartRate = 135 + number % 30;
    return run;
}

// Where the runner is after i seconds: on a circle of 800 m round the park.
void Position(const Run& run, int i, double& lat, double& lon, double& metres) {
    constexpr double RADIUS = 800, METRES_PER_DEGREE = 111195;
    // The angle grows by one radian per RADIUS metres run. Latitude follows sin and longitude
    // follows 1 - cos, so the loop starts at (lat0, lon0) and returns there every 2π·RADIUS
    // metres. Longitude degrees are widened by 1/cos of the latitude, in radians.
    metres = i * run.metresPerSecond;
    const double angle = metres / RADIUS;
    lat = run.lat0 + RADIUS / METRES_PER_DEGREE * std::sin(angle);
    lon = run.lon0 +
          RADIUS / (METRES_PER_DEGREE * std::cos(run.lat0 * 0.017453292519943295)) * (1 - std::cos(angle));
}

// value with `decimals` digits after the point, as "%.Nf" writes it.
void AppendFixed(std::string& out, double value, int decimals) {
    static constexpr long long SCALE[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};
    // Rounds once to an integer count of scaled units, then writes the integer and fraction parts
    // separately; decimals must be 0 to 7, the range of SCALE. For example, 48.1234567 with 7
    // decimals becomes 481234567, written as 48, then .1234567.
    long long scaled = std::llround(value * static_cast<double>(SCALE[decimals]));
    if (scaled < 0) {
        out += '-';
        scaled = -scaled;
    }
    char digits[32];
    const auto end = std::to_chars(digits, digits + sizeof digits, scaled / SCALE[decimals]).ptr;
    out.append(digits, end);
    if (decimals == 0) return;
    out += '.';
    long long fraction = scaled % SCALE[decimals];
    // Fills the fraction from the right so leading zeros stay: a fraction of 5 with 3 decimals is
    // written 005.
    for (int d = decimals - 1; d >= 0; --d) {
        digits[d] = static_cast<char>('0' + fraction % 10);
        fraction /= 10;
    }
    out.append(digits, static_cast<std::size_t>(decimals));
}

void AppendInt(std::string& out, long long value) {
    char digits[24];
    out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}

// The times of a run's points, "2019-05-03T06:30:00Z", a second apart: runs start before
// 19:00 and last at most 80 minutes, so the date never changes during one.
class Clock {
public:
    // The date text and the second of the day are worked out once, so each point costs only a few
    // character appends.
    explicit Clock(std::int64_t start) {
        const std::time_t t = static_cast<std::time_t>(start);
        std::tm utc{};
        gmtime_r(&t, &utc);
        char text[32];
        std::snprintf(text, sizeof text, "%04d-%02d-%02dT", utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday);
        date_ = text;
        secondOfDay_ = utc.tm_hour * 3600 + utc.tm_min * 60 + utc.tm_sec;
    }
    void Append(std::string& out, int i) const {
        const int second = secondOfDay_ + i;
        // Hours, minutes and seconds of the day, two digits each. For example, second 50475 gives
        // 14:01:15.
        const int parts[] = {second / 3600, second / 60 % 60, second % 60};
        out += date_;
        for (int p = 0; p < 3; ++p) {
            if (p) out += ':';
            out += static_cast<char>('0' + parts[p] / 10);
            out += static_cast<char>('0' + parts[p] % 10);
        }
        out += 'Z';
    }

private:
    std::string date_;
    int secondOfDay_ = 0;
};

std::string Gpx(const Run& run, int number) {
    std::string text;
    // A capacity guess of about 110 bytes per point; a longer text only costs a reallocation.
    text.reserve(static_cast<std::size_t>(run.seconds) * 110 + 400);
    const Clock clock(run.start);
    text +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<gpx version=\"1.1\" creator=\"phone\" xmlns=\"http://www.topografix.com/GPX/1/1\">\n"
        " <metadata><time>";
    clock.Append(text, 0);
    text += "</time></metadata>\n <trk>\n  <name>Run ";
    AppendInt(text, number);
    text += "</name>\n  <type>running</type>\n  <trkseg>\n";
    // Inclusive bound: a run of N seconds has N + 1 points, from second 0 through second N.
    for (int i = 0; i <= run.seconds; ++i) {
        double lat, lon, metres;
        Position(run, i, lat, lon, metres);
        text += "   <trkpt lat=\"";
        AppendFixed(text, lat, 7);
        text += "\" lon=\"";
        AppendFixed(text, lon, 7);
        text += "\"><ele>";
        // Elevation drifts up to 5 m either side of 520 m, slowly, as i / 90 grows.
        AppendFixed(text, 520 + 5 * std::sin(i / 90.0), 1);
        text += "</ele><time>";
        clock.Append(text, i);
        text += "</time></trkpt>\n";
    }
    return text + "  </trkseg>\n </trk>\n</gpx>\n";
}

std::string Tcx(const Run& run) {
    std::string text;
    text.reserve(static_cast<std::size_t>(run.seconds) * 260 + 600);
    const Clock clock(run.start);
    text +=
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<TrainingCenterDatabase xmlns=\"http://www.garmin.com/xmlschemas/TrainingCenterDatabase/v2\">\n"
        " <Activities>\n  <Activity Sport=\"Running\">\n   <Id>";
    clock.Append(text, 0);
    text += "</Id>\n   <Lap StartTime=\"";
    clock.Append(text, 0);
    text += "\">\n    <TotalTimeSeconds>";
    AppendInt(text, run.seconds);
    text += "</TotalTimeSeconds>\n    <DistanceMeters>";
    // Pace times duration, which equals the last point's cumulative metres.
    AppendFixed(text, run.seconds * run.metresPerSecond, 1);
    text +=
        "</DistanceMeters>\n    <Intensity>Active</Intensity>\n    <TriggerMethod>Manual</TriggerMethod>\n"
        "    <Track>\n";
    for (int i = 0; i <= run.seconds; ++i) {
        double lat, lon, metres;
        Position(run, i, lat, lon, metres);
        text += "     <Trackpoint><Time>";
        clock.Append(text, i);
        text += "</Time><Position><LatitudeDegrees>";
        AppendFixed(text, lat, 7);
        text += "</LatitudeDegrees><LongitudeDegrees>";
        AppendFixed(text, lon, 7);
        text += "</LongitudeDegrees></Position><AltitudeMeters>";
        AppendFixed(text, 520 + 5 * std::sin(i / 90.0), 1);
        text += "</AltitudeMeters><DistanceMeters>";
        AppendFixed(text, metres, 1);
        text += "</DistanceMeters><HeartRateBpm><Value>";
        AppendInt(text, run.heartRate + i % 7);
        text += "</Value></HeartRateBpm></Trackpoint>\n";
    }
    return text + "    </Track>\n   </Lap>\n  </Activity>\n </Activities>\n</TrainingCenterDatabase>\n";
}

// As a watch writes it: file_id, a record a second (time, position, distance, altitude,
// speed, heart rate, cadence), a lap, the session and the activity.
std::string Fit(const Run& run) {
    fit::Encoder e;
    // Each Define sets the field layout (number, size in bytes, base type) of a local message
    // number and precedes any Data under that number. Data values follow the fields' order.
    e.Define(0, fit::FILE_ID, {{0, 1, fit::ENUM}, {1, 2, fit::UINT16}, {4, 4, fit::UINT32}})
        .Data(0, {4, 1, 0});
    e.Define(1, fit::RECORD,
             {{253, 4, fit::UINT32},
              {0, 4, 0x85},
              {1, 4, 0x85},
              {5, 4, fit::UINT32},
              {2, 2, fit::UINT16},
              {6, 2, fit::UINT16},
              {3, 1, 0x02},
              {4, 1, 0x02}});
    const std::uint32_t start = fit::FitTime(run.start);
    // Converts degrees to semicircles, where 180 degrees is 2^31; 48.1 degrees becomes about 573.9
    // million.
    constexpr double SEMICIRCLES = 2147483648.0 / 180;
    for (int i = 0; i <= run.seconds; ++i) {
        double lat, lon, metres;
        Position(run, i, lat, lon, metres);
        // Values per record: time, the two positions, distance in centimetres, altitude as (metres
        // + 500) × 5 (520 m gives 5100), speed in millimetres per second, heart rate, and a fixed
        // 88 for field 4.
        e.Data(1, {start + static_cast<std::uint32_t>(i),
                   static_cast<std::uint64_t>(std::llround(lat * SEMICIRCLES)),
                   static_cast<std::uint64_t>(std::llround(lon * SEMICIRCLES)),
                   static_cast<std::uint64_t>(std::llround(metres * 100)),
                   static_cast<std::uint64_t>(std::llround((520 + 5 * std::sin(i / 90.0) + 500) * 5)),
                   static_cast<std::uint64_t>(std::llround(run.metresPerSecond * 1000)),
                   static_cast<std::uint64_t>(run.heartRate + i % 7), 88});
    }
    const auto seconds = static_cast<std::uint32_t>(run.seconds);
    const auto centimetres =
        static_cast<std::uint32_t>(std::llround(run.seconds * run.metresPerSecond * 100));
    // Message 19 gets the end time, the start, the duration in milliseconds and the distance in
    // centimetres. The session below reuses the same figures.
    e.Define(2, 19, {{253, 4, fit::UINT32}, {2, 4, fit::UINT32}, {8, 4, fit::UINT32}, {9, 4, fit::UINT32}})
        .Data(2, {start + seconds, start, seconds * 1000u, centimetres});
    e.Define(3, fit::SESSION, fit::SessionFields())
        .Data(3, {start, 1, seconds * 1000u, centimetres, start + seconds});
    // Local number 0 is defined afresh here, replacing the file_id layout, which is not used
    // again.
    e.Define(0, fit::ACTIVITY, fit::ActivityFields()).Data(0, {start + seconds, start + seconds + 3600});
    return e.Bytes();
}

std::string Gzip(const std::string& bytes) {
    z_stream stream{};
    // 16 + MAX_WBITS makes zlib write a gzip header and trailer instead of a zlib wrapper.
    deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    // deflateBound is the largest output possible for this input, so the single Z_FINISH call can
    // finish in one pass; the string is then cut to total_out.
    std::string out(deflateBound(&stream, bytes.size()), '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

void Write(const std::filesystem::path& path, const std::string& bytes) {
    // Creates any missing folders first. The stream is a temporary, so the file is closed at the
    // end of the statement.
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

struct Recording {
    int run;
    Format format;
    std::string name;  // under the archive's folder
};

}  // namespace

TenYearArchive WriteTenYearArchive(const std::string& in, int files) {
    namespace fs = std::filesystem;
    TenYearArchive archive;
    archive.folder = in + "/export";
    archive.zip = in + "/export.zip";

    // One run in twenty is recorded twice (FIT and GPX); the others take the formats that
    // bring the files to 60 % FIT, 30 % GPX and 10 % TCX.
    const int runs = (files * 20 + 10) / 21;
    const auto twice = [](int run) { return run % 20 == 7; };
    int twiceCount = 0;
    for (int run = 0; run < runs; ++run) twiceCount += twice(run);
    std::vector<Format> singles;
    singles.insert(singles.end(), static_cast<std::size_t>(files / 10), Format::Tcx);
    singles.insert(singles.end(), static_cast<std::size_t>(std::max(0, files * 3 / 10 - twiceCount)),
                   Format::Gpx);
    // resize pads the rest with FIT, or cuts the list if TCX and GPX already exceed it, leaving
    // exactly one format per run not recorded twice.
    singles.resize(static_cast<std::size_t>(runs - twiceCount), Format::Fit);
    // The fixed seed repeats the same mix of formats from call to call.
    std::shuffle(singles.begin(), singles.end(), std::mt19937(2015));

    std::vector<Recording> recordings;
    std::size_t single = 0;
    for (int run = 0; run < runs; ++run) {
        const Run r = RunNumber(run, runs);
        const std::time_t t = static_cast<std::time_t>(r.start);
        std::tm utc{};
        gmtime_r(&t, &utc);
        char base[64];
        // Each name is activities/<year>/<yyyymmdd>-<hhmmss>, built from the run's UTC start; the
        // format's ending is added after it.
        std::snprintf(base, sizeof base, "activities/%04d/%04d%02d%02d-%02d%02d%02d", utc.tm_year + 1900,
                      utc.tm_year + 1900, utc.tm_mon + 1, utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec);
        if (twice(run)) {
            recordings.push_back({run, Format::Fit, std::string(base) + ".fit.gz"});
            recordings.push_back({run, Format::Gpx, std::string(base) + ".gpx.gz"});
            continue;
        }
        const Format format = singles[single++];
        const char* ending = format == Format::Fit   ? ".fit.gz"
                             : format == Format::Gpx ? ".gpx.gz"
                                                     : ".tcx.gz";
        recordings.push_back({run, format, std::string(base) + ending});
    }
    archive.runs = runs;

    // Threads take recordings one at a time from the shared counter. Each index goes to exactly
    // one thread, which alone writes that slot of sizes.
    std::atomic<std::size_t> next{0};
    std::vector<double> sizes(recordings.size());
    const auto writer = [&] {
        for (std::size_t i; (i = next++) < recordings.size();) {
            const Recording& recording = recordings[i];
            const Run run = RunNumber(recording.run, runs);
            const std::string bytes = recording.format == Format::Fit   ? Fit(run)
                                      : recording.format == Format::Gpx ? Gpx(run, recording.run)
                                                                        : Tcx(run);
            sizes[i] = static_cast<double>(bytes.size());
            Write(fs::path(archive.folder) / recording.name, Gzip(bytes));
        }
    };
    std::vector<std::thread> threads;
    // hardware_concurrency may report 0, so at least one writer runs.
    for (unsigned t = 0; t < std::max(1u, std::thread::hardware_concurrency()); ++t)
        threads.emplace_back(writer);
    for (std::thread& thread : threads) thread.join();
    for (double size : sizes) archive.unpackedBytes += size;

    // What else such an export holds: the profile, a list of gear, photos.
    std::vector<std::string> others = {"profile.json", "gear.json", "README.txt"};
    for (int i = 1; i <= 11; ++i) others.push_back("media/photo_" + std::to_string(i) + ".jpg");
    for (const std::string& name : others) {
        // Each other file is 2000 bytes plus 97 per character of its name (profile.json: 3164),
        // filled with a pattern derived from the byte's offset.
        std::string bytes(2000 + name.size() * 97, '\0');
        for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 13);
        // The profile and the gear are JSON documents, as an export's are: a list of
        // something other than activities, which the import passes over.
        if (name.ends_with(".json")) {
            bytes = "{\"items\":[";
            // Items are added until the text reaches at least that same length, then the list is
            // closed, so each JSON file ends a little longer.
            for (int i = 0; bytes.size() < 2000 + name.size() * 97; ++i)
                bytes += (i ? ",{\"id\":" : "{\"id\":") + std::to_string(i) + ",\"name\":\"item " +
                         std::to_string(i) + "\"}";
            bytes += "]}";
        }
        Write(fs::path(archive.folder) / name, bytes);
    }
    archive.otherFiles = static_cast<int>(others.size());

    for (const Recording& recording : recordings)
        archive.activityFiles.push_back(archive.folder + "/" + recording.name);
    // Only activity files are listed. Sorting the full paths puts them in order of start time,
    // with a run's FIT file just before its GPX file.
    std::sort(archive.activityFiles.begin(), archive.activityFiles.end());

    // The same files in one archive: the gzip'd ones stored as they are, the rest deflated.
    int error = 0;
    zip_t* out = zip_open(archive.zip.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!out) {
        std::fprintf(stderr, "the archive could not be made (libzip error %d)\n", error);
        // If the zip cannot be opened, the folder is still complete and the result is returned
        // without the zip.
        return archive;
    }
    std::vector<std::string> names;
    for (const Recording& recording : recordings) names.push_back(recording.name);
    names.insert(names.end(), others.begin(), others.end());
    for (const std::string& name : names) {
        const std::string path = archive.folder + "/" + name;
        // The source names the file on disk, which libzip reads at zip_close, so every file must
        // still exist then.
        zip_source_t* source = zip_source_file(out, path.c_str(), 0, -1);
        const zip_int64_t index = zip_file_add(out, name.c_str(), source, ZIP_FL_ENC_UTF_8);
        // Already gzip'd entries are stored as they are; the others keep libzip's default deflate.
        if (name.ends_with(".gz"))
            zip_set_file_compression(out, static_cast<zip_uint64_t>(index), ZIP_CM_STORE, 0);
    }
    // After a failed close the handle is still open, so zip_discard frees it without writing.
    if (zip_close(out) != 0) {
        std::fprintf(stderr, "the archive could not be written: %s\n", zip_strerror(out));
        zip_discard(out);
    }
    return archive;
}
