// libcups at the first print, and a connection to the spooler that gives up its waits when
// its owner says so.
#include "platform/print/cups_library.h"

#include <dlfcn.h>

#include <algorithm>
#include <type_traits>
#include <utility>

namespace layer {

namespace {

// How long libcups waits for the spooler before it asks whether to wait on.
constexpr double WAIT_SLICE_SECONDS = 0.05;

// A spooler that asks for a password gets none: there is nobody to ask on the thread that
// talks to it, and libcups' own way of asking reads the terminal.
const char* NoPassword(const char*, http_t*, const char*, const char*, void*) { return nullptr; }

}  // namespace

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
        bind(library.cupsGetPPD, "cupsGetPPD");
        return whole ? &library : nullptr;
    }();
    return loaded;
}

SpoolerAddress SpoolerOfThisThread(const CupsLibrary& cups) {
    return {cups.cupsServer(), cups.ippPort(), cups.cupsEncryption(), cups.cupsUser()};
}

bool Accepted(const CupsLibrary& cups, ipp_t* answer) {
    // The status of this very answer: libcups' last status of the thread may still be an
    // earlier request's when this one got no answer at all.
    return answer && cups.ippGetStatusCode(answer) < IPP_STATUS_REDIRECTION_OTHER_SITE;
}

SpoolerLine::SpoolerLine(const CupsLibrary& cups, SpoolerAddress address, std::function<bool()> waitOn)
    : cups_(cups), address_(std::move(address)), waitOn_(std::move(waitOn)) {
    // What libcups adds to requests of its own making (Send-Document) comes from the
    // calling thread's settings.
    cups_.cupsSetUser(address_.user.c_str());
    cups_.cupsSetPasswordCB2(&NoPassword, nullptr);
}

bool SpoolerLine::Open(std::chrono::milliseconds time) {
    Close();
    const int msec = static_cast<int>(std::max<std::chrono::milliseconds::rep>(1, time.count()));
    http_ = cups_.httpConnect2(address_.server.c_str(), address_.port, nullptr, AF_UNSPEC,
                               address_.encryption, 1, msec, nullptr);
    if (!http_) return false;
    cups_.httpSetTimeout(http_, WAIT_SLICE_SECONDS, &SpoolerLine::WhileWaiting, this);
    return true;
}

void SpoolerLine::Close() {
    if (http_) cups_.httpClose(http_);
    http_ = nullptr;
}

ipp_t* SpoolerLine::Request(ipp_op_t operation, const std::string& printer, int jobId) const {
    // A job is named by its own address, a queue by the queue's.
    const std::string resource = jobId > 0 ? "/jobs/" + std::to_string(jobId) : "/printers/" + printer;
    char uri[HTTP_MAX_URI];
    cups_.httpAssembleURI(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", address_.port,
                          resource.c_str());
    ipp_t* request = cups_.ippNewRequest(operation);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, jobId > 0 ? "job-uri" : "printer-uri",
                       nullptr, uri);
    cups_.ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       address_.user.c_str());
    return request;
}

ipp_t* SpoolerLine::Ask(ipp_t* request, const char* resource) {
    if (!http_) {
        cups_.ippDelete(request);
        return nullptr;
    }
    return cups_.cupsDoRequest(http_, request, resource);
}

bool SpoolerLine::AskAccepted(ipp_t* request, const char* resource) {
    ipp_t* answer = Ask(request, resource);
    const bool accepted = Accepted(cups_, answer);
    cups_.ippDelete(answer);
    return accepted;
}

bool SpoolerLine::AskAcceptedAtOnce(ipp_t* request, const char* resource, const std::function<void()>& sent) {
    if (!http_) {
        cups_.ippDelete(request);
        return false;
    }
    cups_.httpClearFields(http_);
    cups_.httpSetField(http_, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
    cups_.httpSetLength(http_, cups_.ippLength(request));
    bool whole = cups_.httpPost(http_, resource) == 0;
    for (ipp_state_t state = IPP_STATE_IDLE; whole && state != IPP_STATE_DATA;) {
        state = cups_.ippWrite(http_, request);
        whole = state != IPP_STATE_ERROR;
    }
    whole = whole && cups_.httpFlushWrite(http_) >= 0;
    if (whole && sent) sent();
    ipp_t* answer = whole ? cups_.cupsGetResponse(http_, resource) : nullptr;
    const bool accepted = Accepted(cups_, answer);
    cups_.ippDelete(answer);
    // A spooler that wants to know who asks answers so before it reads the request; libcups'
    // own way of asking then says who.
    if (!accepted && whole && cups_.httpGetStatus(http_) == HTTP_STATUS_UNAUTHORIZED)
        return AskAccepted(request, resource);
    cups_.ippDelete(request);
    return accepted;
}

int SpoolerLine::WhileWaiting(http_t*, void* line) {
    const auto& self = *static_cast<SpoolerLine*>(line);
    return self.waitOn_ && self.waitOn_() ? 1 : 0;
}

}  // namespace layer
