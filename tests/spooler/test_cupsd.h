// A CUPS daemon of the test's own: its own folder for configuration, spool, logs and the
// socket it listens on, and one queue whose cups-pdf backend writes each printed job as a
// PDF file into the folder. libcups (and so the layer) is pointed at it while it lives.
//
// It needs root: cups-pdf runs only as root, and cupsd hands jobs to the user lp. cups-pdf
// reads its settings only from /etc/cups, so a file of the daemon's own is put there (named
// after this process) and removed again.
#pragma once

#include <cups/cups.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

extern char** environ;

class TestCupsd {
public:
    static constexpr const char* QUEUE = "footlog";

    // Why the daemon cannot run here, or "" when it can.
    static std::string WhyNot() {
        if (geteuid() != 0) return "needs root to run a cupsd with the cups-pdf backend (CI runs as root)";
        for (const char* needed : {CUPSD, CUPS_PDF, PPD, LPADMIN, CUPSREJECT, LPSTAT})
            if (access(needed, F_OK) != 0)
                return std::string("missing ") + needed +
                       " (Debian cups, cups-client, printer-driver-cups-pdf)";
        return "";
    }

    TestCupsd() : instance_("footlog-test-" + std::to_string(getpid())) {
        // Filters run as lp and must reach the spool and the temporary folder.
        chmod(folder_.path().c_str(), 0755);
        for (const char* sub : {"spool", "cache", "state", "log", "out", "pdf-spool", "ppd", "ssl"})
            std::filesystem::create_directory(folder_ / sub);
        std::filesystem::create_directory(folder_ / "tmp");
        chmod((folder_ / "tmp").c_str(), 01777);
        WriteWhole(folder_ / "cupsd.conf", "Listen " + Socket() +
                                               "\nLogLevel warn\nBrowsing No\nWebInterface No\n"
                                               "DefaultAuthType None\n"
                                               "<Policy default>\n  <Limit All>\n    Order deny,allow\n"
                                               "  </Limit>\n</Policy>\n");
        WriteWhole(folder_ / "cups-files.conf",
                   "ServerRoot " + folder_.path() + "\nRequestRoot " + (folder_ / "spool") + "\nTempDir " +
                       (folder_ / "tmp") + "\nCacheDir " + (folder_ / "cache") + "\nStateDir " +
                       (folder_ / "state") + "\nAccessLog " + (folder_ / "log/access_log") + "\nErrorLog " +
                       (folder_ / "log/error_log") + "\nPageLog " + (folder_ / "log/page_log") + "\n");
        WriteWhole(PdfConfig(), "Out " + (folder_ / "out") + "\nAnonDirName " + (folder_ / "out") +
                                    "\nSpool " + (folder_ / "pdf-spool") + "\nLog " + (folder_ / "log") +
                                    "\n");
        cupsSetServer(Socket().c_str());
    }
    ~TestCupsd() {
        Stop();
        cupsSetServer(nullptr);
        std::filesystem::remove(PdfConfig());
    }
    TestCupsd(const TestCupsd&) = delete;
    TestCupsd& operator=(const TestCupsd&) = delete;

    // Starts the daemon and waits (a while at most) until it answers; adds the queue the
    // first time.
    bool Start() {
        const std::string log = folder_ / "log/cupsd.out";
        std::vector<std::string> args = {
            CUPSD, "-f", "-c", folder_ / "cupsd.conf", "-s", folder_ / "cups-files.conf"};
        pid_ = Spawn(args, log);
        if (pid_ <= 0 || !WaitUntilAnswering()) return false;
        if (queueAdded_) return true;
        queueAdded_ =
            Run({LPADMIN, "-h", Socket(), "-p", QUEUE, "-v", "cups-pdf:/" + instance_, "-P", PPD, "-E"});
        return queueAdded_;
    }
    void Stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        kill(pid_, SIGCONT);  // a frozen daemon takes the signal once it runs again
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = 0;
    }
    bool RejectJobs() { return Run({CUPSREJECT, "-h", Socket(), QUEUE}); }
    // Another queue beside the test's own, printing the same way.
    bool AddQueue(const std::string& name) {
        return Run({LPADMIN, "-h", Socket(), "-p", name, "-v", "cups-pdf:/" + instance_, "-P", PPD, "-E"});
    }
    // Stops the daemon where it is, as a debugger or a stalled disk would: connections are
    // still taken into the socket's backlog, and nothing is answered until it is thawed.
    bool Freeze() { return pid_ > 0 && kill(pid_, SIGSTOP) == 0; }
    bool Thaw() { return pid_ > 0 && kill(pid_, SIGCONT) == 0; }
    pid_t Pid() const { return pid_; }
    std::string Server() const { return Socket(); }
    // The jobs not yet done, as lpstat -o lists them (empty when there are none).
    std::string Listed() const {
        const std::string out = folder_ / "log/lpstat.out";
        std::filesystem::remove(out);
        pid_t pid = Spawn({LPSTAT, "-h", Socket(), "-o"}, out);
        int status = 0;
        if (pid <= 0 || waitpid(pid, &status, 0) != pid) return "(lpstat did not run)";
        return ReadWhole(out);
    }

    // Every job the daemon knows of on the queue, finished ones included.
    struct Job {
        int id;
        std::string title;
        ipp_jstate_t state;
    };
    std::vector<Job> Jobs() const {
        cups_job_t* jobs = nullptr;
        const int count = cupsGetJobs2(CUPS_HTTP_DEFAULT, &jobs, QUEUE, 0, CUPS_WHICHJOBS_ALL);
        std::vector<Job> out;
        for (int i = 0; i < count; ++i) out.push_back({jobs[i].id, jobs[i].title, jobs[i].state});
        cupsFreeJobs(count, jobs);
        return out;
    }
    // Polls the daemon until every job has ended (printed, cancelled or aborted), a minute
    // at most.
    bool WaitForJobsToEnd() const {
        return PollUntil(std::chrono::seconds(60), [&] {
            for (const Job& job : Jobs())
                if (job.state < IPP_JSTATE_CANCELED) return false;
            return true;
        });
    }
    // The PDF files the queue has written.
    std::vector<std::string> Printed() const {
        std::vector<std::string> files;
        for (const auto& entry : std::filesystem::directory_iterator(folder_ / "out"))
            if (entry.path().extension() == ".pdf") files.push_back(entry.path());
        return files;
    }
    std::string Log() const {
        return ReadWhole(folder_ / "log/error_log") + ReadWhole(folder_ / "log/cupsd.out");
    }

private:
    static constexpr const char* CUPSD = "/usr/sbin/cupsd";
    static constexpr const char* CUPS_PDF = "/usr/lib/cups/backend/cups-pdf";
    static constexpr const char* PPD = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";
    static constexpr const char* LPADMIN = "/usr/sbin/lpadmin";
    static constexpr const char* CUPSREJECT = "/usr/sbin/cupsreject";
    static constexpr const char* LPSTAT = "/usr/bin/lpstat";

    std::string Socket() const { return folder_ / "cups.sock"; }
    std::string PdfConfig() const { return "/etc/cups/cups-pdf-" + instance_ + ".conf"; }

    template <typename Done>
    static bool PollUntil(std::chrono::seconds limit, Done done) {
        const auto deadline = std::chrono::steady_clock::now() + limit;
        while (!done()) {
            if (std::chrono::steady_clock::now() >= deadline) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        return true;
    }
    bool WaitUntilAnswering() const {
        return PollUntil(std::chrono::seconds(30), [&] {
            http_t* http = httpConnect2(Socket().c_str(), 0, nullptr, AF_UNSPEC, HTTP_ENCRYPTION_NEVER, 1,
                                        1000, nullptr);
            if (!http) return false;
            httpClose(http);
            return true;
        });
    }
    static pid_t Spawn(const std::vector<std::string>& args, const std::string& output) {
        std::vector<char*> argv;
        for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        posix_spawn_file_actions_addopen(&files, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0644);
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        pid_t pid = 0;
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = 0;
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }
    bool Run(const std::vector<std::string>& args) const {
        pid_t pid = Spawn(args, folder_ / "log/commands.out");
        int status = 0;
        return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

    ScratchFolder folder_;
    std::string instance_;
    pid_t pid_ = 0;
    bool queueAdded_ = false;
};
