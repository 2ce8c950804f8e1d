// How Apple Health's export.xml is read: the file is generated for the run in a folder of
// its own under the temporary folder (1 GB by default: years of heart-rate records with 500
// workouts among them) and removed afterwards. The import reads it in a child process,
// whose peak resident memory the system reports; `xmllint --stream --noout` reads the same
// file as the yardstick of a streaming XML reader. Both are timed by the wall clock, best
// of the rounds.
//
//   health_export_bench [gigabytes] [rounds]
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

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
    char record[512];
    const int recordSize = std::snprintf(
        record, sizeof record,
        " <Record type=\"HKQuantityTypeIdentifierHeartRate\" sourceName=\"Runner's Watch\" "
        "sourceVersion=\"10.4\" device=\"&lt;&lt;HKDevice: 0x0&gt;, name:Watch&gt;\" unit=\"count/min\" "
        "creationDate=\"2023-05-12 07:05:10 +0200\" startDate=\"2023-05-12 07:05:05 +0200\" "
        "endDate=\"2023-05-12 07:05:05 +0200\" value=\"143\">\n"
        "  <MetadataEntry key=\"HKMetadataKeyHeartRateMotionContext\" value=\"2\"/>\n </Record>\n");
    const std::uint64_t records = bytes / static_cast<std::uint64_t>(recordSize);
    const std::uint64_t every = records / WORKOUTS + 1;
    int workouts = 0;
    for (std::uint64_t i = 0; i < records; ++i) {
        std::fwrite(record, 1, static_cast<std::size_t>(recordSize), out);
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
    fs::remove_all(folder);

    std::printf("export.xml of %.2f GB with %d workouts, best of %d rounds\n", size, WORKOUTS, rounds);
    std::printf(
        "  footlog import: %.2f s (CPU %.2f s), %d runs, peak resident memory %.1f MB (limit %.0f MB): %s\n",
        ours.seconds, ours.cpuSeconds, runs, ours.peakMb, PEAK_LIMIT_MB,
        ours.peakMb < PEAK_LIMIT_MB ? "within" : "OVER");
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
