// The conversation with the CUPS spooler that hands over one print job: create the job,
// send its PDF document, finish it, and look at every answer. Qt's own hand-over
// (cupsPrintFile inside QPrinter) neither says whether the spooler took the job nor lets
// the application answer while it waits, so the layer talks to the spooler itself.
//
// Everything runs on the calling thread. libcups calls back whenever it has waited a
// short while for the spooler; the callback asks the job's abort procedure (which keeps
// the progress dialog and the main window answering) and gives up once the spooler has
// been silent for longer than its patience.
//
// libcups is loaded at the first job rather than at start-up: it brings some fifteen
// libraries of its own (TLS, Kerberos, service discovery), whose loading and linking took
// a sixth of the program's start. Its soname is the library's ABI, so the calls are
// declared from its own header and looked up once.
#include "platform/print/cups_spooler.h"

#include <cups/cups.h>
#include <dlfcn.h>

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

#define FOOTLOG_CUPS_CALLS(X)                                                                     \
    X(cupsCancelJob2) X(cupsDoRequest) X(cupsEncodeOptions2) X(cupsEncryption) X(cupsFinishDocument) \
    X(cupsLastError) X(cupsServer) X(cupsStartDocument) X(cupsUser) X(cupsWriteRequestData)         \
    X(httpAssembleURI) X(httpClose) X(httpConnect2) X(httpError) X(httpReconnect2) X(httpSetTimeout) \
    X(ippAddString) X(ippDelete) X(ippFindAttribute) X(ippGetInteger) X(ippNewRequest) X(ippPort)

struct CupsLibrary {
#define FOOTLOG_CUPS_SLOT(name) decltype(&::name) name = nullptr;
    FOOTLOG_CUPS_CALLS(FOOTLOG_CUPS_SLOT)
#undef FOOTLOG_CUPS_SLOT
};

// The spooler's library, or null when it cannot be loaded whole (the job then fails). The
// handle is kept for the life of the process, as a linked library's would be.
const CupsLibrary* Cups() {
    static const CupsLibrary* const loaded = []() -> const CupsLibrary* {
        void* handle = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
        if (!handle) return nullptr;
        static CupsLibrary library;
        bool whole = true;
        auto bind = [&](auto& slot, const char* name) {
            slot = reinterpret_cast<std::remove_reference_t<decltype(slot)>>(dlsym(handle, name));
            whole = whole && slot != nullptr;
        };
#define FOOTLOG_CUPS_BIND(name) bind(library.name, #name);
        FOOTLOG_CUPS_CALLS(FOOTLOG_CUPS_BIND)
#undef FOOTLOG_CUPS_BIND
        return whole ? &library : nullptr;
    }();
    return loaded;
}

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
    Conversation(const CupsLibrary& cups, const std::function<bool()>* goOn) : cups_(cups), goOn_(goOn) {}
    ~Conversation() {
        if (http_) cups_.httpClose(http_);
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
        http_ = cups_.httpConnect2(cups_.cupsServer(), cups_.ippPort(), nullptr, AF_UNSPEC, cups_.cupsEncryption(), 1,
                                   0, nullptr);
        if (!http_ || !Step()) return false;
        while (cups_.httpReconnect2(http_, CONNECT_SLICE_MS, nullptr) != 0) {
            // A refused connection or a missing socket is an answer: the spooler is not there.
            if (cups_.httpError(http_) != ETIMEDOUT) return false;
            if (!StillWanted() || OutOfTime()) return false;
        }
        cups_.httpSetTimeout(http_, WAIT_SLICE_SECONDS, &Conversation::WhileWaiting, this);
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

    const CupsLibrary& cups_;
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
int CreateJob(const CupsLibrary& cups, http_t* http, const SpoolRequest& request) {
    const std::string resource = "/printers/" + request.printer;
    char uri[HTTP_MAX_URI];
    cups.httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", cups.ippPort(),
                         resource.c_str());
    ipp_t* ask = cups.ippNewRequest(IPP_OP_CREATE_JOB);
    cups.ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, uri);
    cups.ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cups.cupsUser());
    cups.ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "job-name", nullptr, request.title.c_str());
    CupsOptions options = OptionsOf(request);
    const int count = static_cast<int>(options.size());
    cups_option_t* first = options.empty() ? nullptr : options.data();
    cups.cupsEncodeOptions2(ask, count, first, IPP_TAG_OPERATION);
    cups.cupsEncodeOptions2(ask, count, first, IPP_TAG_JOB);

    ipp_t* answer = cups.cupsDoRequest(http, ask, resource.c_str());  // takes the request
    int jobId = 0;
    if (answer && Accepted(cups.cupsLastError()))
        if (ipp_attribute_t* id = cups.ippFindAttribute(answer, "job-id", IPP_TAG_INTEGER))
            jobId = cups.ippGetInteger(id, 0);
    cups.ippDelete(answer);
    return jobId;
}

// Takes a job that was created back from the spooler, so that nothing of it is printed or
// kept in its list. Asked of a spooler that has answered so far; it is given its patience.
void WithdrawJob(const CupsLibrary& cups, const std::string& printer, int jobId) {
    Conversation withdrawal(cups, nullptr);
    if (!withdrawal.Connect() || !withdrawal.Step()) return;
    cups.cupsCancelJob2(withdrawal.http(), printer.c_str(), jobId, 1);
}

}  // namespace

std::chrono::milliseconds SpoolerPatience() {
    const int set = Script().spoolerPatienceMs;
    return set > 0 ? std::chrono::milliseconds(set) : DEFAULT_PATIENCE;
}

Spooled SubmitToSpooler(const SpoolRequest& request, std::string_view pdf,
                        const std::function<bool()>& goOn) {
    const CupsLibrary* loaded = Cups();
    if (!loaded) return Spooled::Failed;
    const CupsLibrary& cups = *loaded;
    const char* printer = request.printer.c_str();
    int jobId = 0;
    bool sent = false;
    Conversation talk(cups, &goOn);
    if (talk.Connect() && talk.Step()) jobId = CreateJob(cups, talk.http(), request);
    if (jobId > 0) {
        RunHandOverStep(scripted::HandOverMoment::JobCreated);
        bool going = talk.Step() && cups.cupsStartDocument(talk.http(), printer, jobId, request.title.c_str(),
                                                      CUPS_FORMAT_PDF, 1) == HTTP_STATUS_CONTINUE;
        for (std::size_t at = 0; going && at < pdf.size(); at += PIECE_BYTES) {
            const std::size_t piece = std::min(PIECE_BYTES, pdf.size() - at);
            going = talk.Step() &&
                    cups.cupsWriteRequestData(talk.http(), pdf.data() + at, piece) == HTTP_STATUS_CONTINUE;
        }
        sent = going && talk.Step() && Accepted(cups.cupsFinishDocument(talk.http(), printer));
    }
    if (sent) return Spooled::Done;
    // A job the spooler holds unfinished is withdrawn, unless the spooler has stopped
    // answering, which would only keep the user waiting once more.
    if (jobId > 0 && !talk.timedOut()) WithdrawJob(cups, request.printer, jobId);
    return talk.cancelled() ? Spooled::Cancelled : Spooled::Failed;
}

}  // namespace layer
