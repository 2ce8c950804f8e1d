// Handing one job to the CUPS spooler: create the job, held; send its PDF document; and let
// it go to print only once the spooler has acknowledged the whole document. Qt's own
// hand-over (cupsPrintFile inside QPrinter) neither says whether the spooler took the job nor
// lets the application answer while it waits, so the layer talks to the spooler itself.
//
// The conversation runs on a thread of its own. The program's thread waits for its news a
// slice at a time, asking the job's abort procedure (which keeps the progress dialog and the
// main window answering) between slices, and it alone decides when to stop waiting: when the
// user stops the job, or when the spooler has kept one step waiting beyond its patience.
//
// A job the program stops waiting for is withdrawn. The job's thread does that after the
// program has moved on, and waits for the spooler to take the withdrawal even when the
// spooler has fallen silent, since a silent spooler may come back and would then print
// whatever it holds. Until it is let go, the job is held by the spooler, so a document that
// arrived whole but was never acknowledged is not printed meanwhile either. The program does
// not end while a job's thread is still at it: at quit it waits for the withdrawal, telling
// the user when that takes more than a moment, for a bounded time.
#include "platform/print/cups_spooler.h"

#include <QApplication>
#include <QLabel>
#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/layer.h"
#include "platform/print/cups_library.h"

namespace layer {

namespace {

using Clock = SpoolerClock;
using std::chrono::milliseconds;

constexpr milliseconds DEFAULT_PATIENCE{30000};
// How often the program's thread looks at the job and asks the abort procedure.
constexpr milliseconds LOOK_SLICE{50};
// How long the job's thread keeps at a withdrawal (or at learning which job the spooler made)
// after the program has moved on: long enough for a spooler that was held up (a stopped
// daemon, a stalled disk) to come back, short of keeping a thread for the rest of the session.
constexpr milliseconds WITHDRAWAL_PATIENCE{10 * 60 * 1000};
// How long the program, when it ends, waits for jobs still being withdrawn, and how long before
// it tells the user that it does.
constexpr milliseconds WAIT_AT_EXIT{60000};
constexpr milliseconds QUIET_WAIT_AT_EXIT{500};
// The document goes out in pieces, each a step of its own.
constexpr std::size_t PIECE_BYTES = 64 * 1024;

void RunHandOverStep(scripted::HandOverMoment moment) {
    auto& steps = Script().handOverSteps;
    auto found = steps.find(moment);
    if (found == steps.end()) return;
    auto step = std::move(found->second);
    steps.erase(found);
    if (step) step();
}

// What the job's thread and the program's thread know of one job.
class HandOver {
public:
    // ---- told by the job's thread
    void BeginStep() {
        std::lock_guard<std::mutex> hold(lock_);
        stepBegan_ = Clock::now();
        Tell();
    }
    // The spooler has made the job. Waits until the program has looked at it (the moment
    // when a test acts, and the abort procedure is asked); false when it stopped the job.
    bool Created() {
        std::unique_lock<std::mutex> hold(lock_);
        created_ = true;
        Tell();
        news_.wait(hold, [&] { return lookedAtCreation_ || stopped_; });
        stepBegan_ = Clock::now();
        return !stopped_;
    }
    // How it went; once the program has stopped waiting nobody reads it.
    void Report(Spooled outcome) {
        std::lock_guard<std::mutex> hold(lock_);
        if (!outcome_) outcome_ = outcome;
        Tell();
    }
    // After Done: waits for the program's word; false when the user stopped the job at the
    // same moment, which then withdraws it as well.
    bool Kept() {
        std::unique_lock<std::mutex> hold(lock_);
        news_.wait(hold, [&] { return kept_ || stopped_; });
        return !stopped_;
    }
    bool Stopped() {
        std::lock_guard<std::mutex> hold(lock_);
        return stopped_;
    }

    // ---- for the program's thread
    struct View {
        bool created = false;
        std::optional<Spooled> outcome;
        std::optional<Clock::time_point> stepBegan;  // none until the job's thread has begun
    };
    // Waits at most `slice` for news.
    View Look(milliseconds slice) {
        std::unique_lock<std::mutex> hold(lock_);
        news_.wait_for(hold, slice, [&] { return told_ != seen_; });
        seen_ = told_;
        return {created_, outcome_, stepBegan_};
    }
    void LookedAtCreation() { Say(lookedAtCreation_); }
    void Stop() { Say(stopped_); }
    void Keep() { Say(kept_); }

private:
    void Tell() {
        ++told_;
        news_.notify_all();
    }
    void Say(bool& what) {
        std::lock_guard<std::mutex> hold(lock_);
        what = true;
        news_.notify_all();
    }

    std::mutex lock_;
    std::condition_variable news_;
    long told_ = 0, seen_ = 0;
    std::optional<Clock::time_point> stepBegan_;
    bool created_ = false;
    std::optional<Spooled> outcome_;
    bool lookedAtCreation_ = false, stopped_ = false, kept_ = false;
};

// The jobs' threads still running: the program waits for them before it ends, since a job
// whose withdrawal dies with the program stays with the spooler, held, with its document.
class JobThreads {
public:
    void Began() {
        std::lock_guard<std::mutex> hold(lock_);
        ++running_;
    }
    void Ended() {
        std::lock_guard<std::mutex> hold(lock_);
        --running_;
        ended_.notify_all();
    }
    // Waits at most `slice`; true when none runs.
    bool AllEnded(milliseconds slice) {
        std::unique_lock<std::mutex> hold(lock_);
        return ended_.wait_for(hold, slice, [&] { return running_ == 0; });
    }

private:
    std::mutex lock_;
    std::condition_variable ended_;
    int running_ = 0;
};

// Never destroyed: a job's thread may still end while the program's statics are torn down.
JobThreads& RunningJobs() {
    static auto* const threads = new JobThreads;
    return *threads;
}

// Counts a job's thread as running for as long as it lives.
struct RunningJob {
    RunningJob() = default;
    ~RunningJob() { RunningJobs().Ended(); }
    RunningJob(const RunningJob&) = delete;
    RunningJob& operator=(const RunningJob&) = delete;
};

using Options = std::vector<std::pair<std::string, std::string>>;

std::atomic<int> withdrawalsSent{0};

struct Job {
    const CupsLibrary* cups;
    SpoolerAddress address;
    SpoolRequest request;
    std::string pdf;
};

// The time the user chose in the print dialog to hold the job until ("night", "12:00" ...),
// taken out of the options: the job is held anyway until its document is in.
std::string TakeHold(Options& options) {
    std::string hold;
    std::erase_if(options, [&](const auto& option) {
        if (option.first != "job-hold-until") return false;
        hold = option.second;
        return true;
    });
    return hold;
}

// Create-Job; the job's number, or 0 when the spooler did not make it.
int CreateJob(const CupsLibrary& cups, SpoolerLine& line, const SpoolRequest& request,
              const Options& options) {
    ipp_t* ask = line.Request(IPP_OP_CREATE_JOB, request.printer);
    cups.ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, request.title.c_str());
    std::vector<cups_option_t> encoded;
    for (const auto& [name, value] : options)
        encoded.push_back({const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
    const int count = static_cast<int>(encoded.size());
    cups.cupsEncodeOptions2(ask, count, encoded.empty() ? nullptr : encoded.data(), IPP_TAG_OPERATION);
    cups.cupsEncodeOptions2(ask, count, encoded.empty() ? nullptr : encoded.data(), IPP_TAG_JOB);
    cups.ippAddString(ask, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr, "indefinite");

    ipp_t* answer = line.Ask(ask, ("/printers/" + request.printer).c_str());
    int jobId = 0;
    if (Accepted(cups, answer))
        if (ipp_attribute_t* id = cups.ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER))
            jobId = cups.ippGetInteger(id, 0);
    cups.ippDelete(answer);
    return jobId;
}

// Send-Document with the whole PDF; true only when the spooler acknowledged it.
bool SendDocument(const Job& job, SpoolerLine& line, int jobId, HandOver& handOver) {
    const CupsLibrary& cups = *job.cups;
    const char* printer = job.request.printer.c_str();
    handOver.BeginStep();
    if (cups.cupsStartDocument(line.http(), printer, jobId, job.request.title.c_str(), CUPS_FORMAT_PDF, 1) !=
        HTTP_STATUS_CONTINUE)
        return false;
    // A job stopped meanwhile sends no more of its document.
    for (std::size_t at = 0; at < job.pdf.size(); at += PIECE_BYTES) {
        if (handOver.Stopped()) return false;
        handOver.BeginStep();
        const std::size_t piece = std::min(PIECE_BYTES, job.pdf.size() - at);
        if (cups.cupsWriteRequestData(line.http(), job.pdf.data() + at, piece) != HTTP_STATUS_CONTINUE)
            return false;
    }
    if (handOver.Stopped()) return false;
    // The answer to this very request, not libcups' last status, which may still be the
    // answer to Create-Job when this one never came.
    handOver.BeginStep();
    ipp_t* answer = cups.cupsGetResponse(line.http(), ("/printers/" + job.request.printer).c_str());
    const bool accepted = Accepted(cups, answer);
    cups.ippDelete(answer);
    return accepted;
}

// Lets the job go: to print now, or at the time the user chose.
bool LetGo(const Job& job, SpoolerLine& line, int jobId, const std::string& hold, HandOver& handOver) {
    if (handOver.Stopped()) return false;
    handOver.BeginStep();
    ipp_t* ask = line.Request(IPP_OP_SET_JOB_ATTRIBUTES, job.request.printer, jobId);
    job.cups->ippAddString(ask, IPP_TAG_JOB, IPP_TAG_KEYWORD, "job-hold-until", nullptr,
                           hold.empty() ? "no-hold" : hold.c_str());
    return line.AskAccepted(ask, "/jobs/");
}

// Cancels the job and takes it off the spooler's list, as if it had never been sent, on a
// connection of its own: the spooler may have stopped reading the one that sent the job.
// The request is sent whole at once, so that a spooler that is stopped now carries it out
// when it runs again, even after the program has ended.
void Withdraw(const Job& job, int jobId) {
    const auto giveUpAt = Clock::now() + WITHDRAWAL_PATIENCE;
    SpoolerLine line(*job.cups, job.address, [giveUpAt] { return Clock::now() < giveUpAt; });
    if (!line.Open(WITHDRAWAL_PATIENCE)) return;
    ipp_t* ask = line.Request(IPP_OP_CANCEL_JOB, job.request.printer, jobId);
    job.cups->ippAddBoolean(ask, IPP_TAG_OPERATION, "purge-job", 1);
    line.AskAcceptedAtOnce(ask, "/jobs/", [] { ++withdrawalsSent; });
}

// The job's thread.
void HandOverJob(const std::shared_ptr<HandOver>& shared, Job job) {
    const RunningJob running;
    HandOver& handOver = *shared;
    Options options = job.request.options;
    const std::string hold = TakeHold(options);
    SpoolerLine line(*job.cups, job.address, [&handOver] { return !handOver.Stopped(); });
    handOver.BeginStep();
    if (!line.Open(WITHDRAWAL_PATIENCE)) {
        handOver.Report(Spooled::Failed);
        return;
    }
    if (handOver.Stopped()) return;

    // Once Create-Job is asked its answer is awaited even after the program has stopped
    // waiting, so that a job the spooler makes is known, and withdrawn.
    const auto giveUpAt = Clock::now() + WITHDRAWAL_PATIENCE;
    line.WaitOn([giveUpAt] { return Clock::now() < giveUpAt; });
    handOver.BeginStep();
    const int jobId = CreateJob(*job.cups, line, job.request, options);
    if (jobId <= 0) {
        handOver.Report(Spooled::Failed);
        return;
    }
    line.WaitOn([&handOver] { return !handOver.Stopped(); });

    if (handOver.Created() && SendDocument(job, line, jobId, handOver) &&
        LetGo(job, line, jobId, hold, handOver)) {
        handOver.Report(Spooled::Done);
        if (handOver.Kept()) return;
    } else {
        handOver.Report(Spooled::Failed);
    }
    line.Close();
    Withdraw(job, jobId);
}

// The program's thread: waits for the job's news, a slice at a time.
Spooled AwaitHandOver(HandOver& handOver, const std::function<bool()>& goOn) {
    bool creationSeen = false;
    for (;;) {
        const HandOver::View view = handOver.Look(LOOK_SLICE);
        const auto waited = view.stepBegan ? Clock::now() - *view.stepBegan : Clock::duration::zero();
        const bool justCreated = view.created && !creationSeen;
        if (justCreated) {
            RunHandOverStep(scripted::HandOverMoment::JobCreated);
        } else if (!view.outcome && waited >= LOOK_SLICE) {
            RunHandOverStep(scripted::HandOverMoment::SpoolerSilent);
        }
        if (!goOn()) {
            handOver.Stop();
            return Spooled::Cancelled;
        }
        if (view.outcome) {
            handOver.Keep();
            return *view.outcome;
        }
        if (justCreated) {
            creationSeen = true;
            handOver.LookedAtCreation();
        } else if (waited >= SpoolerPatience()) {
            handOver.Stop();
            return Spooled::Failed;
        }
    }
}

}  // namespace

std::chrono::milliseconds SpoolerPatience() {
    const int set = Script().spoolerPatienceMs;
    return set > 0 ? milliseconds(set) : DEFAULT_PATIENCE;
}

Spooled SubmitToSpooler(const SpoolRequest& request, std::string_view pdf,
                        const std::function<bool()>& goOn) {
    const CupsLibrary* cups = Cups();
    if (!cups) return Spooled::Failed;
    auto handOver = std::make_shared<HandOver>();
    RunningJobs().Began();
    try {
        std::thread(HandOverJob, handOver, Job{cups, SpoolerOfThisThread(*cups), request, std::string(pdf)})
            .detach();
    } catch (const std::system_error&) {
        RunningJobs().Ended();
        return Spooled::Failed;  // no thread to talk to the spooler on
    }
    return AwaitHandOver(*handOver, goOn);
}

int WithdrawalsSent() { return withdrawalsSent; }

bool FinishPrintJobs() {
    if (RunningJobs().AllEnded(QUIET_WAIT_AT_EXIT)) return true;
    // Said in a window of its own: the program's windows are gone by now.
    std::optional<QLabel> note;
    if (!Script().headless && qobject_cast<QApplication*>(QCoreApplication::instance())) {
        note.emplace(QString::fromLatin1(PRINT_JOB_WITHDRAWING));
        note->setWindowTitle(QStringLiteral("Print"));
        note->setMargin(16);
        note->show();
    }
    RunHandOverStep(scripted::HandOverMoment::ProgramEnds);
    const auto giveUpAt =
        Clock::now() + (Script().exitWaitMs > 0 ? milliseconds(Script().exitWaitMs) : WAIT_AT_EXIT);
    for (;;) {
        if (QCoreApplication::instance()) QCoreApplication::processEvents();
        if (RunningJobs().AllEnded(LOOK_SLICE)) return true;
        if (Clock::now() >= giveUpAt) return false;
    }
}

}  // namespace layer
