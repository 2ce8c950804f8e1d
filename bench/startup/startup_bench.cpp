// The cold-start bench: starts Footlog (through its probe) and a bare Qt 6 program by turns,
// each in a new process on the offscreen platform, and times each from the start of the
// process to its end after the first painted frame of its main window. Prints the medians
// of the wall time and of the peak resident memory (from the kernel's accounting of the
// ended child) and Footlog's ratios to the bare program.
//
// The clock of a shared machine wanders; the instructions of a start hardly do (a tenth of a
// percent). The same two probes are what a profiler that counts them is run on, from the
// build folder:
//
//   export QT_QPA_PLATFORM=offscreen
//   valgrind --tool=callgrind bench/startup/startup_bare_probe
//   valgrind --tool=callgrind bench/startup/startup_footlog_probe ../examples/sample.flg
//
// bench/startup/count_instructions, run from the source folder, counts each probe three times
// and prints the medians side by side, split into the steps of a start (loading, the window,
// showing it, the first paint, the end). STARTUP_PROBE_GRAB=FILE.png in a probe's environment
// saves its first frame, to show that a change to the start leaves the frame's pixels as they
// were.
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <string>
#include <vector>

extern char** environ;

namespace {

constexpr int DEFAULT_STARTS = 41;
constexpr double TIME_TARGET = 1.05;
constexpr double MEMORY_TARGET = 1.2;

struct Start {
    double wallMs;
    double cpuMs;
    double peakMiB;
};

struct Program {
    const char* name;
    std::vector<std::string> argv;
    std::vector<Start> starts;
};

double Seconds(const timespec& t) { return static_cast<double>(t.tv_sec) + t.tv_nsec / 1e9; }
double Ms(const timeval& t) { return static_cast<double>(t.tv_sec) * 1e3 + t.tv_usec / 1e3; }

// The children see this process's environment with the offscreen platform named, so no
// display is needed and both draw the same way.
std::vector<char*> ChildEnvironment(std::vector<std::string>& storage) {
    for (char** e = environ; *e; ++e)
        if (std::strncmp(*e, "QT_QPA_PLATFORM=", 16) != 0) storage.emplace_back(*e);
    storage.emplace_back("QT_QPA_PLATFORM=offscreen");
    std::vector<char*> env;
    for (auto& s : storage) env.push_back(s.data());
    env.push_back(nullptr);
    return env;
}

// What a child says goes to a file of its own, shown only when the child fails: Qt's
// notes on the offscreen platform would bury the figures.
struct ChildOutput {
    char path[64] = "/tmp/footlog-startup-XXXXXX";
    int fd = -1;
    ChildOutput() { fd = mkstemp(path); }
    ~ChildOutput() {
        if (fd < 0) return;
        close(fd);
        unlink(path);
    }
    void Show() const {
        if (fd < 0) return;
        char buffer[4096];
        ssize_t n = 0;
        for (off_t at = 0; (n = pread(fd, buffer, sizeof buffer, at)) > 0; at += n)
            std::fwrite(buffer, 1, static_cast<size_t>(n), stderr);
    }
};

bool RunOnce(Program& program, char** env, bool keep) {
    std::vector<char*> argv;
    for (auto& a : program.argv) argv.push_back(a.data());
    argv.push_back(nullptr);

    ChildOutput output;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    if (output.fd >= 0) {
        posix_spawn_file_actions_adddup2(&actions, output.fd, STDOUT_FILENO);
        posix_spawn_file_actions_adddup2(&actions, output.fd, STDERR_FILENO);
    }

    timespec begin{}, end{};
    clock_gettime(CLOCK_MONOTONIC, &begin);
    pid_t pid = 0;
    const int error = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), env);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0) {
        std::fprintf(stderr, "startup bench: cannot start %s: %s\n", argv[0], std::strerror(error));
        return false;
    }
    int status = 0;
    rusage usage{};
    while (wait4(pid, &status, 0, &usage) < 0) {
        if (errno == EINTR) continue;
        std::fprintf(stderr, "startup bench: lost %s: %s\n", argv[0], std::strerror(errno));
        return false;
    }
    clock_gettime(CLOCK_MONOTONIC, &end);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "startup bench: %s did not end cleanly (status %d); it said:\n", program.name,
                     status);
        output.Show();
        return false;
    }
    if (keep)
        program.starts.push_back({(Seconds(end) - Seconds(begin)) * 1e3,
                                  Ms(usage.ru_utime) + Ms(usage.ru_stime),
                                  static_cast<double>(usage.ru_maxrss) / 1024.0});  // ru_maxrss is in KiB
    return true;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Summary {
    double wall, wallMin, wallMax, cpu, peak;
};

Summary Summarize(const Program& program) {
    std::vector<double> wall, cpu, peak;
    for (const Start& s : program.starts) {
        wall.push_back(s.wallMs);
        cpu.push_back(s.cpuMs);
        peak.push_back(s.peakMiB);
    }
    return {Median(wall), *std::min_element(wall.begin(), wall.end()),
            *std::max_element(wall.begin(), wall.end()), Median(cpu), Median(peak)};
}

// The median of Footlog's figure over the bare program's, start by start: the two starts of
// a turn ran close together, so this shows less of the machine's other load.
Start PairedRatio(const Program& bare, const Program& footlog) {
    std::vector<double> wall, cpu, peak;
    for (size_t i = 0; i < bare.starts.size() && i < footlog.starts.size(); ++i) {
        wall.push_back(footlog.starts[i].wallMs / bare.starts[i].wallMs);
        cpu.push_back(footlog.starts[i].cpuMs / bare.starts[i].cpuMs);
        peak.push_back(footlog.starts[i].peakMiB / bare.starts[i].peakMiB);
    }
    return {Median(wall), Median(cpu), Median(peak)};
}

}  // namespace

int main(int argc, char** argv) {
    int starts = DEFAULT_STARTS;
    if (argc > 1) starts = std::atoi(argv[1]);
    if (starts < 1 || starts > 1000) {
        std::fprintf(stderr, "usage: %s [starts of each program, 1 to 1000; default %d]\n", argv[0],
                     DEFAULT_STARTS);
        return 2;
    }

    Program bare{"bare Qt 6", {BARE_PROBE}, {}};
    Program footlog{"Footlog", {FOOTLOG_PROBE, SAMPLE_DATABASE}, {}};
    std::vector<std::string> storage;
    std::vector<char*> env = ChildEnvironment(storage);

    // One start of each first, not counted, so both find the libraries, fonts and file in
    // the page cache; then the two take turns, so a busy moment of the machine falls on both.
    if (!RunOnce(bare, env.data(), false) || !RunOnce(footlog, env.data(), false)) return 1;
    for (int i = 0; i < starts; ++i) {
        Program& first = i % 2 ? footlog : bare;
        Program& second = i % 2 ? bare : footlog;
        if (!RunOnce(first, env.data(), true) || !RunOnce(second, env.data(), true)) return 1;
    }

    const Summary b = Summarize(bare), f = Summarize(footlog);
    std::printf("Cold start to the first painted frame of the main window, then quit (offscreen;\n");
    std::printf("new process each time, taking turns; median of %d starts each)\n\n", starts);
    std::printf("%-16s %12s %17s %12s %15s\n", "", "wall ms", "(min - max)", "cpu ms", "peak RSS MiB");
    for (const auto& [name, s] : {std::pair{bare.name, b}, std::pair{footlog.name, f}})
        std::printf("%-16s %12.1f %8.1f - %6.1f %12.1f %15.1f\n", name, s.wall, s.wallMin, s.wallMax, s.cpu,
                    s.peak);
    std::printf("%-16s %11.2fx %17s %11.2fx %14.2fx\n", "Footlog / bare", f.wall / b.wall, "", f.cpu / b.cpu,
                f.peak / b.peak);
    const Start paired = PairedRatio(bare, footlog);
    std::printf("%-16s %11.2fx %17s %11.2fx %14.2fx\n", "  turn by turn", paired.wallMs, "", paired.cpuMs,
                paired.peakMiB);
    std::printf("%-16s %11.2fx %17s %12s %14.2fx\n", "target", TIME_TARGET, "", "", MEMORY_TARGET);
    return 0;
}
