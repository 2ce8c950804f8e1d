// The conversation with the CUPS spooler that hands over one print job: create the job,
// send its PDF document, finish it, and look at every answer. Qt's own hand-over
// (cupsPrintFile inside QPrinter) neither says whether the spooler took the job nor lets
// the application answer while it waits, so the layer talks to the spooler itself.
//
// Everything runs on the calling thread. libcups calls back whenever it has waited a
// short while for the spooler; the callback asks the job's abort procedure (which keeps
// the progress dialog and the main window answering) and gives up once the spooler has
// been silent for longer than its patience.
#include "platform/print/cups_spooler.h"

#include <cups/cups.h>

#include <algorithm>
#include <cerrno>

#include "platform/layer.h"

namespace layer {

namespace {

using Clock = std::chrono::steady_clock;

// How long libcups waits before it calls back, and how long one try to connect lasts: short
// enough that the progress dialog answers a click at once.
constexpr double WAIT_SLICE_SECONDS = 0.05;
constexpr int CONNECT_SLICE_MS = 100;
// The document goes out in pieces, with a look at the abort procedure between them.
constexpr std::size_t PIECE_BYTES = 64 * 1024;

constexpr std::chrono::milliseconds DEFAULT_PATIENCE{30000};

void RunHandOverStep(scripted::HandOverMoment moment) {
    auto& steps = Script().handOverSteps;
    auto found = steps.find(moment);
    if (found == steps.end()) return;
    auto step = std::move(found->second);
    steps.erase(found);
    if (step) step();
}

class Conversation {
public:
    // With `goOn` the conversation asks it while it waits and stops when it says so;
    // without, it only waits (the cancelling of a job the user has already abandoned).
    explicit Conversation(const std::function<bool()>* goOn) : goOn_(goOn) {}
    ~Conversation() {
        if (http_) httpClose(http_);
    }
    Conversation(const Conversation&) = delete;
    Conversation& operator=(const Conversation&) = delete;

    bool cancelled() const { return cancelled_; }
    bool timedOut() const { return timedOut_; }
    http_t* http() const { return http_; }

    // Begins a step of the conversation: the spooler has its patience's time to answer.
    bool Step() {
        if (!StillWanted()) return false;
        deadline_ = Clock::now() + SpoolerPatience();
        return true;
    }

    // Connects to the desktop's spooler (a local socket or a host), trying in short slices
    // so that the application keeps answering while a far host does not.
    bool Connect() {
        http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, 0, nullptr);
        if (!http_ || !Step()) return false;
        while (httpReconnect2(http_, CONNECT_SLICE_MS, nullptr) != 0) {
            // A refused connection or a missing socket is an answer: the spooler is not there.
            if (httpError(http_) != ETIMEDOUT) return false;
            if (!StillWanted() || OutOfTime()) return false;
        }
        httpSetTimeout(http_, WAIT_SLICE_SECONDS, &Conversation::WhileWaiting, this);
        return true;
    }

private:
    bool StillWanted() {
        if (!goOn_ || (*goOn_)()) return true;
        cancelled_ = true;
        return false;
    }
    bool OutOfTime() {
        if (Clock::now() < deadline_) return false;
        timedOut_ = true;
        return true;
    }

    // libcups has waited a slice for the spooler: 1 waits on, 0 gives up.
    static int WhileWaiting(http_t*, void* data) {
        auto* self = static_cast<Conversation*>(data);
        if (self->goOn_) RunHandOverStep(scripted::HandOverMoment::SpoolerSilent);
        if (!self->StillWanted() || self->OutOfTime()) return 0;
        return 1;
    }

    const std::function<bool()>* goOn_;
    http_t* http_ = nullptr;
    Clock::time_point deadline_ = Clock::now();
    bool cancelled_ = false;
    bool timedOut_ = false;
};

using CupsOptions = std::vector<cups_option_t>;

CupsOptions OptionsOf(const SpoolRequest& request) {
    CupsOptions options;
    for (const auto& [name, value] : request.options)
        options.push_back({const_cast<char*>(name.c_str()), const_cast<char*>(value.c_str())});
    return options;
}

bool Accepted(ipp_status_t status) {
    return status < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

// Create-Job, asked of the queue on the conversation's own connection (cupsCreateJob would
// look the printer up on connections of its own, beyond the reach of the patience and the
// abort procedure). Returns the job's number, or 0 when the spooler did not create it.
int CreateJob(http_t* http, const SpoolRequest& request) {
    char uri[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                     "/printers/%s", request.printer.c_str());
    const std::string resource = "/printers/" + request.printer;
    ipp_t* ask = ippNewRequest(IPP_OP_CREATE_JOB);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, request.title.c_str());
    CupsOptions options = OptionsOf(request);
    const int count = static_cast<int>(options.size());
    cups_option_t* first = options.empty() ? nullptr : options.data();
    cupsEncodeOptions2(ask, count, first, IPP_TAG_OPERATION);
    cupsEncodeOptions2(ask, count, first, IPP_TAG_JOB);

    ipp_t* answer = cupsDoRequest(http, ask, resource.c_str());  // takes the request
    int jobId = 0;
    if (answer && Accepted(cupsLastError()))
        if (ipp_attribute_t* id = ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER))
            jobId = ippGetInteger(id, 0);
    ippDelete(answer);
    return jobId;
}

// Takes a job that was created back from the spooler, so that nothing of it is printed or
// kept in its list. Asked of a spooler that has answered so far; it is given its patience.
void WithdrawJob(const std::string& printer, int jobId) {
    Conversation withdrawal(nullptr);
    if (!withdrawal.Connect() || !withdrawal.Step()) return;
    cupsCancelJob2(withdrawal.http(), printer.c_str(), jobId, 1);
}

}  // namespace

std::chrono::milliseconds SpoolerPatience() {
    const int set = Script().spoolerPatienceMs;
    return set > 0 ? std::chrono::milliseconds(set) : DEFAULT_PATIENCE;
}

Spooled SubmitToSpooler(const SpoolRequest& request, std::string_view pdf,
                        const std::function<bool()>& goOn) {
    const char* printer = request.printer.c_str();
    int jobId = 0;
    bool sent = false;
    Conversation talk(&goOn);
    if (talk.Connect() && talk.Step()) jobId = CreateJob(talk.http(), request);
    if (jobId > 0) {
        RunHandOverStep(scripted::HandOverMoment::JobCreated);
        bool going = talk.Step() && cupsStartDocument(talk.http(), printer, jobId, request.title.c_str(),
                                                      CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        for (std::size_t at = 0; going && at < pdf.size(); at += PIECE_BYTES) {
            const std::size_t piece = std::min(PIECE_BYTES, pdf.size() - at);
            going = talk.Step() &&
                    cupsWriteRequestData(talk.http(), pdf.data() + at, piece) == HTTP_STATUS_CONTINUE;
        }
        sent = going && talk.Step() && Accepted(cupsFinishDocument(talk.http(), printer));
    }
    if (sent) return Spooled::Done;
    // A job the spooler holds unfinished is withdrawn, unless the spooler has stopped
    // answering, which would only keep the user waiting once more.
    if (jobId > 0 && !talk.timedOut()) WithdrawJob(request.printer, jobId);
    return talk.cancelled() ? Spooled::Cancelled : Spooled::Failed;
}

}  // namespace layer
