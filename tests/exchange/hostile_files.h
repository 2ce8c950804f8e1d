// Hostile import sources, shared by the test that imports each under a memory limit and the
// benchmark that keeps their figures: gzip bombs of every format, a CSV line of fifty
// million commas, a million-row CSV, 200,000 TCX activities, a document of tiny elements,
// a million tracks of another sport. Each is made in a file, and imported in a child
// process whose memory can be limited and measured without touching the test's own.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "exchange/rules/source_runs.h"
#include "exchange/table/import.h"
#include "state/run_table.h"
#include "tests/exchange/exchange_support.h"

namespace hostile {

// Bytes written to a file piece by piece, so that no test holds a whole hostile file.
using Writer = std::function<void(std::ofstream&)>;

struct File {
    const char* what;
    const char* name;
    Writer write;
    // What the import makes of it (see Outcome below).
    const char* outcome;
};

// Writes piece times over, a MiB or so at a time.
inline void Repeat(std::ofstream& out, const std::string& piece, std::size_t times) {
    const std::size_t perBlock = std::max<std::size_t>(1, (1 << 20) / std::max<std::size_t>(1, piece.size()));
    std::string block;
    for (std::size_t i = 0; i < perBlock; ++i) block += piece;
    for (; times >= perBlock; times -= perBlock) out << block;
    for (; times > 0; --times) out << piece;
}

// A gzip file whose head unpacks to `head` and then to `mebibytes` MiB of filler: members
// of one packed MiB each, one after another, as concatenated .gz files are.
inline Writer Bomb(std::string head, char filler, int mebibytes) {
    return [head, filler, mebibytes](std::ofstream& out) {
        out << Gzipped(head);
        const std::string member = Gzipped(std::string(1 << 20, filler));
        Repeat(out, member, static_cast<std::size_t>(mebibytes));
    };
}

inline Writer Plain(std::string head, std::string piece, std::size_t times, std::string tail) {
    return [=](std::ofstream& out) {
        out << head;
        Repeat(out, piece, times);
        out << tail;
    };
}

// A FIT file header that announces 70 MiB of data.
inline std::string FitHead() {
    std::string head = {14, 0x20, 0x08, 0x08, 0, 0, 0x60, 0x04, '.', 'F', 'I', 'T', 0, 0};
    return head;
}

// The activities of a TCX file, each a run of its own (each a second longer than the last).
inline Writer TcxActivities(int count) {
    return [count](std::ofstream& out) {
        out << "<TrainingCenterDatabase><Activities>";
        for (int i = 0; i < count; ++i)
            out << "<Activity Sport=\"Running\"><Id>2024-05-03T06:30:00Z</Id><Lap><TotalTimeSeconds>"
                << 1000 + i << "</TotalTimeSeconds><DistanceMeters>5000</DistanceMeters></Lap></Activity>";
        out << "</Activities></TrainingCenterDatabase>";
    };
}

// One track of the given number of points a metre apart; only the last point is an hour on.
inline Writer LongTrack(int points) {
    return [points](std::ofstream& out) {
        out << "<gpx><trk><trkseg>";
        for (int i = 0; i < points; ++i)
            out << "<trkpt lat=\"48.10000" << (i % 2 ? "00" : "90")
                << "\" lon=\"11.1000000\"><time>2024-05-03T0" << (i + 1 == points ? "7" : "6")
                << ":30:00Z</time></trkpt>\n";
        out << "</trkseg></trk></gpx>";
    };
}

inline std::vector<File> Files() {
    const std::string csvHeader = "date,miles,seconds\n";
    return {
        {"a gzip bomb of GPX", "bomb.gpx.gz", Bomb("<gpx><trk><name>", 'x', 70), "too large"},
        {"a gzip bomb of TCX", "bomb.tcx.gz", Bomb("<TrainingCenterDatabase><Activities><Activity>", ' ', 70),
         "too large"},
        {"a gzip bomb of FIT", "bomb.fit.gz", Bomb(FitHead(), '\0', 70), "too large"},
        {"a gzip bomb of CSV commas", "bomb.csv.gz", Bomb(csvHeader, ',', 250), "too large"},
        {"a CSV line of 50 MB of commas", "commas.csv", Plain(csvHeader, ",", 50'000'000, "\n"),
         "0 imported, 1 skipped"},
        {"a CSV header of 50 MB of commas", "header.csv", Plain("", ",", 50'000'000, "\n2024-05-03\n"),
         "the header names no date column"},
        // Past the runs every database could hold, the file is where the import stops.
        {"a CSV of a million rows", "million.csv", Plain(csvHeader, "2024-05-03,3.1,1500\n", 1'000'000, ""),
         TOO_MANY_RUNS_READ},
        {"200,000 TCX activities", "many.tcx", TcxActivities(200'000), TOO_MANY_RUNS_READ},
        {"a document of 16 million tiny elements", "tiny.gpx", Plain("<gpx>", "<a/>", 16'000'000, "</gpx>"),
         "too large"},
        {"a million tracks of another sport", "rides.gpx",
         Plain("<gpx>", "<trk><type>cycling</type></trk>", 1'000'000, "</gpx>"),
         "0 imported, 1000000 skipped"},
        {"a file of more than 64 MiB", "huge.gpx", Plain("<gpx>", std::string(1 << 20, ' '), 65, "</gpx>"),
         "too large"},
        {"a track of 400,000 points", "long.gpx", LongTrack(400'000), "1 imported, 0 skipped"},
    };
}

// What an import made of one source: "too many", "no memory", the file's failure, or
// "N imported, M skipped".
inline std::string Outcome(const ImportReport& report) {
    if (report.outcome == ImportOutcome::TooMany) return "too many";
    if (report.outcome == ImportOutcome::NoMemory) return "no memory";
    if (report.sources.size() == 1 && !report.sources[0].failure.empty()) return report.sources[0].failure;
    return std::to_string(report.imported) + " imported, " + std::to_string(report.skipped) + " skipped";
}

// A field of /proc/self/status in kB ("VmRSS", "VmHWM", "VmSize").
inline long StatusKb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line))
        if (line.compare(0, key.size(), key) == 0) return std::stol(line.substr(key.size()));
    return -1;
}

struct ChildImport {
    bool exited = false;  // ended by itself, not by a signal
    std::string outcome;
    long peakKb = 0;        // the most memory the import added to what the process held before
    double seconds = 0;     // by the wall clock
    double cpuSeconds = 0;  // of the process's own time
    // Why the source, or the first of its files that failed, could not be read; empty when
    // all were.
    std::string failure;
};

// Imports the file at path into an empty table in a child process whose address space may
// grow by at most limitBytes (0: no limit), and tells what happened there.
inline ChildImport ImportInChild(const std::string& path, std::size_t limitBytes) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return {};
    const pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        FreeRunTable();
        lastRun = -1;
        const long before = StatusKb("VmRSS");
        if (limitBytes > 0) {
            const rlim_t limit = static_cast<rlim_t>(StatusKb("VmSize")) * 1024 + limitBytes;
            const rlimit bound{limit, limit};
            setrlimit(RLIMIT_AS, &bound);
        }
        timespec t0{}, t1{}, c0{}, c1{};
        clock_gettime(CLOCK_MONOTONIC, &t0);
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c0);
        const ImportReport report = ImportFiles({path}, {});
        const std::string outcome = Outcome(report);
        std::string failure;
        if (report.sources.size() == 1)
            failure = !report.sources[0].failure.empty()      ? report.sources[0].failure
                      : report.sources[0].failedLines.empty() ? ""
                                                              : report.sources[0].failedLines[0];
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &c1);
        clock_gettime(CLOCK_MONOTONIC, &t1);
        const auto seconds = [](const timespec& a, const timespec& b) {
            return static_cast<double>(b.tv_sec - a.tv_sec) +
                   static_cast<double>(b.tv_nsec - a.tv_nsec) / 1e9;
        };
        char line[1024];
        const int n =
            std::min<int>(sizeof line - 1, std::snprintf(line, sizeof line, "%ld %.6f %.6f %.400s\n%.400s",
                                                         StatusKb("VmHWM") - before, seconds(t0, t1),
                                                         seconds(c0, c1), outcome.c_str(), failure.c_str()));
        if (n > 0 && write(pipeEnds[1], line, static_cast<std::size_t>(n)) != n) _exit(2);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
        said.append(buffer, static_cast<std::size_t>(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    ChildImport result;
    result.exited = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    char outcome[400] = {};
    if (std::sscanf(said.c_str(), "%ld %lf %lf %399[^\n]", &result.peakKb, &result.seconds,
                    &result.cpuSeconds, outcome) == 4)
        result.outcome = outcome;
    if (const std::size_t end = said.find('\n'); end != std::string::npos)
        result.failure = said.substr(end + 1);
    return result;
}

}  // namespace hostile
