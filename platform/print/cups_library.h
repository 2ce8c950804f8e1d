// Internal to the layer: libcups, loaded at the first print, and one connection to the
// desktop's spooler, made on whichever thread talks to it.
//
// libcups is loaded at the first job rather than at start-up: it brings some fifteen
// libraries of its own (TLS, Kerberos, service discovery), whose loading and linking took
// a sixth of the program's start. Its soname is the library's ABI, so the calls are
// declared from its own header and looked up once.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <functional>
#include <string>

namespace layer {

// clang-format off
#define FOOTLOG_CUPS_CALLS(X) \
    X(cupsDoRequest) X(cupsEncodeOptions2) X(cupsEncryption) X(cupsGetResponse) X(cupsServer) \
    X(cupsSetPasswordCB2) X(cupsSetServer) X(cupsSetUser) X(cupsStartDocument) X(cupsUser) \
    X(cupsWriteRequestData) X(httpAssembleURI) X(httpClose) X(httpConnect2) X(httpGetStatus) \
    X(httpSetTimeout) X(ippAddBoolean) X(ippAddString) X(ippDelete) X(ippFindAttribute) \
    X(ippGetInteger) X(ippGetStatusCode) X(ippNewRequest) X(ippPort) X(ippSetPort) \
    X(cupsFreeDests) X(cupsGetDests) X(cupsGetNamedDest) X(cupsSetEncryption) \
    X(httpClearFields) X(httpFlushWrite) X(httpPost) X(httpSetField) X(httpSetLength) X(ippLength) \
    X(ippWrite)
// clang-format on

struct CupsLibrary {
#define FOOTLOG_CUPS_SLOT(name) decltype(&::name) name = nullptr;
    FOOTLOG_CUPS_CALLS(FOOTLOG_CUPS_SLOT)
#undef FOOTLOG_CUPS_SLOT
    // The PPD file of a queue, for Qt's printer support: declared here, as its header is
    // not otherwise needed.
    const char* (*cupsGetPPD)(const char* name) = nullptr;
};

// The spooler's library, or null when it cannot be loaded whole. The handle is kept for the
// life of the process, as a linked library's would be.
const CupsLibrary* Cups();

using SpoolerClock = std::chrono::steady_clock;

// Where the spooler is and who asks it, as libcups on the calling thread knows them. libcups
// keeps these per thread (a test points its own thread elsewhere), so a conversation on
// another thread is given them.
struct SpoolerAddress {
    std::string server;  // a host name, or the path of a local socket
    int port = 0;
    http_encryption_t encryption = HTTP_ENCRYPTION_IF_REQUESTED;
    std::string user;
};
SpoolerAddress SpoolerOfThisThread(const CupsLibrary& cups);

// Whether the spooler took a request: its answer came and says so.
bool Accepted(const CupsLibrary& cups, ipp_t* answer);

// One connection to the spooler. While libcups waits for the spooler (for an answer, or for
// room to send) it asks `waitOn` every twentieth of a second; false gives the wait up, and
// the request in hand fails. libcups also waits up to a second, without asking, for the
// spooler's go-ahead before the body of each request; hence conversations run on threads of
// their own, never on the program's.
class SpoolerLine {
public:
    SpoolerLine(const CupsLibrary& cups, SpoolerAddress address, std::function<bool()> waitOn);
    ~SpoolerLine() { Close(); }
    SpoolerLine(const SpoolerLine&) = delete;
    SpoolerLine& operator=(const SpoolerLine&) = delete;

    // Connects, giving the spooler `time` to take the connection. False when it refused,
    // is not there, or did not take it in time.
    bool Open(std::chrono::milliseconds time);
    void Close();
    void WaitOn(std::function<bool()> waitOn) { waitOn_ = std::move(waitOn); }
    http_t* http() const { return http_; }

    // A request of the spooler's protocol for a queue or a job, asked by the user.
    ipp_t* Request(ipp_op_t operation, const std::string& printer, int jobId = 0) const;
    // Sends the request (which it takes) and gives back the answer, the caller's to delete;
    // null when no answer came.
    ipp_t* Ask(ipp_t* request, const char* resource);
    // Asks and says whether the spooler took the request.
    bool AskAccepted(ipp_t* request, const char* resource);
    // As AskAccepted, but the request goes out whole before any answer is awaited. libcups
    // sends a request's body only once the spooler has said go ahead; a spooler that is
    // stopped says nothing, and when it runs again after this program has ended it cannot
    // say it, and drops the request unread. Sent whole, the request waits in the connection
    // and is carried out when the spooler reads it, whether or not anyone is left to answer.
    // `sent` is called once the whole request is on its way.
    bool AskAcceptedAtOnce(ipp_t* request, const char* resource, const std::function<void()>& sent);

private:
    static int WhileWaiting(http_t*, void* line);

    const CupsLibrary& cups_;
    SpoolerAddress address_;
    std::function<bool()> waitOn_;
    http_t* http_ = nullptr;
};

}  // namespace layer
