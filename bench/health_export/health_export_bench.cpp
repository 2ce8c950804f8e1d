// How Apple Health's export.xml is read: the file is generated for the run in a folder of
// its own under the temporary folder (1 GB by default: years of heart-rate records with 500
// workouts among them) and removed afterwards. The import reads it in a child process,
// whose peak resident memory the system reports; `xmllint --stream --noout` reads the same
// file as the yardstick of a streaming XML reader. Both are timed by the wall clock, best
// of the rounds. Then the same export packed in a zip, as a phone sends it, is read once
// from the zip: its stream must fit the import's budget of unpacked bytes however large it
// is (a real export packs 20 to 30 to 1), and give every workout.
//
//   health_export_bench [gigabytes] [rounds]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "exchange/table/import.h"

namespace {

constexpr int WORKOUTS = 500;
constexpr double PEAK_LIMIT_MB = 100;

// Writes an export of about `bytes` bytes with WORKOUTS running workouts spread through it.
void WriteExport(const std::string& path, std::uint64_t bytes) {
    std::FILE* out = std::fopen(path.c_str(), "w");
    if (!out) {
        std::perror(path.c_str());
        std::exit(1);
    }
    std::fputs(
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<!DOCTYPE HealthData [\n"
        "<!ELEMENT HealthData (ExportDate,Me,(Record|Workout)*)>\n"
        "<!ATTLIST HealthData locale CDATA #REQUIRED>\n]>\n<HealthData locale=\"en_US\">\n"
        " <ExportDate value=\"2024-06-01 10:00:00 +0200\"/>\n",
        out);
    // Each record a few seconds after the one before, with its own value, as a watch writes
    // them: the export packs about as tightly as a real one, not as one line repeated.
    const auto record = [](char* text, std::size_t size, std::uint64_t i) {
        const std::uint64_t at = i * 5;
        const int day = static_cast<int>(at / 86400 % 28) + 1,
                  month = static_cast<int>(at / 86400 / 28 % 12) + 1;
        const int year = 2015 + static_cast<int>(at / 86400 / 336 % 10);
        const int hour = static_cast<int>(at / 3600 % 24), minute = static_cast<int>(at / 60 % 60);
        const int second = static_cast<int>(at % 60);
        const unsigned value = 55 + static_cast<unsigned>((i * 7919 + i / 13) % 130);
        return std::snprintf(
            text, size,
            " <Record type=\"HKQuantityTypeIdentifierHeartRate\" sourceName=\"Runner's Watch\" "
            "sourceVersion=\"10.4\" device=\"&lt;&lt;HKDevice: 0x0&gt;, name:Watch&gt;\" unit=\"count/min\" "
            "creationDate=\"%04d-%02d-%02d %02d:%02d:%02d +0200\" startDate=\"%04d-%02d-%02d %02d:%02d:%02d "
            "+0200\" endDate=\"%04d-%02d-%02d %02d:%02d:%02d +0200\" value=\"%u\">\n"
            "  <MetadataEntry key=\"HKMetadataKeyHeartRateMotionContext\" value=\"%u\"/>\n </Record>\n",
            year, month, day, hour, minute, (second + 5) % 60, year, month, day, hour, minute, second, year,
            month, day, hour, minute, second, value, static_cast<unsigned>(i % 3));
    };
    char text[640];
    const int recordSize = record(text, sizeof text, 0);
    const std::uint64_t records = bytes / static_cast<std::uint64_t>(recordSize);
    const std::uint64_t every = records / WORKOUTS + 1;
    int workouts = 0;
    for (std::uint64_t i = 0; i < records; ++i) {
        const int size = record(text, sizeof text, i);
        std::fwrite(text, 1, static_cast<std::size_t>(size), out);
        if (i % every == every / 2 && workouts < WORKOUTS) {
            const int day = workouts % 28 + 1, month = workouts / 28 % 12 + 1, year = 2010 + workouts / 336;
            std::fprintf(out,
                         " <Workout workoutActivityType=\"HKWorkoutActivityTypeRunning\" duration=\"%d\" "
                         "durationUnit=\"min\" sourceName=\"Runner's Watch\" startDate=\"%04d-%02d-%02d "
                         "07:02:34 +0200\" endDate=\"%04d-%02d-%02d 07:32:34 +0200\">\n"
                         "  <MetadataEntry key=\"HKIndoorWorkout\" value=\"0\"/>\n"
                         "  <WorkoutStatistics type=\"HKQuantityTypeIdentifierDistanceWalkingRunning\" "
                         "startDate=\"%04d-%02d-%02d 07:02:34 +0200\" sum=\"5.%d\" unit=\"km\"/>\n"
                         " </Workout>\n",
                         25 + workouts % 10, year, month, day, year, month, day, year, month, day,
                         workouts % 10);
            ++workouts;
        }
    }
    std::fputs("</HealthData>\n", out);
    std::fclose(out);
}

struct Outcome {
    double seconds = 0;
    double cpuSeconds = 0;  // user and system: the fairer measure on a busy machine
    double peakMb = 0;
    int status = -1;
};

// Runs child() in a process of its own: its wall time, peak resident memory and status.
template <typename Child>
Outcome InChild(Child child) {
    const auto start = std::chrono::steady_clock::now();
    const pid_t pid = fork();
    if (pid == 0) _exit(child());
    int status = 0;
    rusage usage{};
    wait4(pid, &status, 0, &usage);
    Outcome outcome;
    outcome.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    outcome.peakMb = usage.ru_maxrss / 1024.0;
    outcome.cpuSeconds = static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
                         static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) / 1e6;
    outcome.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}

}  // namespace

int main(int argc, char** argv) {
    const double gigabytes = argc > 1 ? std::atof(argv[1]) : 1.0;
    const int rounds = argc > 2 ? std::atoi(argv[2]) : 2;
    namespace fs = std::filesystem;
    const fs::path folder = fs::temp_directory_path() / ("footlog-health-export-" + std::to_string(getpid()));
    fs::create_directories(folder);
    const std::string path = (folder / "export.xml").string();
    WriteExport(path, static_cast<std::uint64_t>(gigabytes * 1e9));
    const double size = static_cast<double>(fs::file_size(path)) / 1e9;

    Outcome ours, theirs;
    int runs = -1;
    for (int round = 0; round < rounds; ++round) {
        int pipeEnds[2];
        if (pipe(pipeEnds) != 0) return 1;
        const Outcome o = InChild([&] {
            close(pipeEnds[0]);
            ReadingOptions how;
            how.workers = 1;
            const ImportRead read = ReadImport({path}, how);
            int found = 0;
            for (const SourceRead& source : read.sources)
                for (const SourceFileRuns& file : source.files)
                    for (const SourceItem& item : file.runs.items) found += item.reason.empty();
            const ssize_t written = write(pipeEnds[1], &found, sizeof found);
            return written == sizeof found ? 0 : 1;
        });
        close(pipeEnds[1]);
        if (read(pipeEnds[0], &runs, sizeof runs) != sizeof runs) runs = -1;
        close(pipeEnds[0]);
        if (round == 0 || o.seconds < ours.seconds) ours.seconds = o.seconds;
        if (round == 0 || o.cpuSeconds < ours.cpuSeconds) ours.cpuSeconds = o.cpuSeconds;
        ours.peakMb = std::max(ours.peakMb, o.peakMb);
        const Outcome x = InChild([&] {
            const int devNull = open("/dev/null", O_WRONLY);
            dup2(devNull, 1);
            dup2(devNull, 2);
            execlp("xmllint", "xmllint", "--stream", "--noout", path.c_str(), static_cast<char*>(nullptr));
            return 127;
        });
        if (round == 0 || x.seconds < theirs.seconds) theirs = x;
    }

    // The same export packed, read once from the zip.
    const std::string zipPath = (folder / "export.zip").string();
    {
        int code = 0;
        zip_t* archive = zip_open(zipPath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
        zip_source_t* source = archive ? zip_source_file(archive, path.c_str(), 0, -1) : nullptr;
        if (!source || zip_file_add(archive, "apple_health_export/export.xml", source, 0) < 0 ||
            zip_close(archive) != 0) {
            std::fprintf(stderr, "cannot pack %s\n", zipPath.c_str());
            return 1;
        }
    }
    const double packedSize = static_cast<double>(fs::file_size(zipPath)) / 1e9;
    fs::remove(path);
    int zipRuns = -1;
    int zipPipe[2];
    if (pipe(zipPipe) != 0) return 1;
    const Outcome packed = InChild([&] {
        close(zipPipe[0]);
        ReadingOptions how;
        how.workers = 1;
        const ImportRead read = ReadImport({zipPath}, how);
        int found = 0;
        for (const SourceRead& source : read.sources)
            for (const SourceFileRuns& file : source.files)
                for (const SourceItem& item : file.runs.items) found += item.reason.empty();
        const ssize_t written = write(zipPipe[1], &found, sizeof found);
        return written == sizeof found ? 0 : 1;
    });
    close(zipPipe[1]);
    if (read(zipPipe[0], &zipRuns, sizeof zipRuns) != sizeof zipRuns) zipRuns = -1;
    close(zipPipe[0]);
    fs::remove_all(folder);

    std::printf("export.xml of %.2f GB with %d workouts, best of %d rounds\n", size, WORKOUTS, rounds);
    std::printf(
        "  footlog import: %.2f s (CPU %.2f s), %d runs, peak resident memory %.1f MB (limit %.0f MB): %s\n",
        ours.seconds, ours.cpuSeconds, runs, ours.peakMb, PEAK_LIMIT_MB,
        ours.peakMb < PEAK_LIMIT_MB ? "within" : "OVER");
    std::printf(
        "  from a zip of %.3f GB (%.0f to 1): %.2f s (CPU %.2f s), %d runs, peak resident memory %.1f MB: "
        "%s\n",
        packedSize, size / packedSize, packed.seconds, packed.cpuSeconds, zipRuns, packed.peakMb,
        zipRuns == WORKOUTS ? "every workout" : "WORKOUTS LOST");
    if (zipRuns != WORKOUTS) return 1;
    if (theirs.status != 0) {
        std::printf("  xmllint --stream: not run (status %d; Debian package libxml2-utils)\n", theirs.status);
        return runs == WORKOUTS && ours.peakMb < PEAK_LIMIT_MB ? 0 : 1;
    }
    std::printf("  xmllint --stream --noout: %.2f s (CPU %.2f s), peak resident memory %.1f MB\n",
                theirs.seconds, theirs.cpuSeconds, theirs.peakMb);
    std::printf("  ratio xmllint time / footlog time: %.2fx wall, %.2fx CPU (at least 1.00x wanted)\n",
                theirs.seconds / ours.seconds, theirs.cpuSeconds / ours.cpuSeconds);
    return runs == WORKOUTS && ours.peakMb < PEAK_LIMIT_MB && theirs.seconds >= ours.seconds ? 0 : 1;
}
