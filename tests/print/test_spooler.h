// A print spooler of the test's own that speaks the spooler's protocol (IPP over HTTP, with
// libcups' server side) on a local socket, and keeps a list of what it was asked. It answers
// every request and makes job 1 at Create-Job, until the test freezes it; after Create-Job
// it may instead
//   - fall silent, as a daemon that was stopped: it answers, reads and takes nothing more
//     (new connections wait in the socket's backlog) until the test thaws it, and then
//     answers everything that waited;
//   - hang up on the document: take it whole, and close its connection without an answer;
//   - refuse the document.
// libcups (and so the layer) is pointed at it while it lives.
#pragma once

#include <cups/cups.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <chrono>
#include <condition_variable>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/scratch_folder.h"

class TestSpooler {
public:
    enum class AfterCreateJob { Answer, FallSilent, HangUpOnDocument, RefuseDocument };
    static constexpr int JOB = 1;

    // What the spooler was asked, in the order it answered.
    struct Asked {
        ipp_op_t op;
        int jobId;              // 0 when the request names no job
        std::string holdUntil;  // job-hold-until, when the request has one
        bool purge;             // purge-job
    };

    explicit TestSpooler(AfterCreateJob after = AfterCreateJob::Answer)
        : after_(after), path_(folder_ / "spooler.sock") {
        fd_ = socket(AF_UNIX, SOCK_STREAM, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        std::strncpy(address.sun_path, path_.c_str(), sizeof address.sun_path - 1);
        if (fd_ < 0 || bind(fd_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
            listen(fd_, 8) != 0 || pipe(wake_) != 0) {
            if (fd_ >= 0) close(fd_);
            fd_ = -1;
            return;
        }
        cupsSetServer(path_.c_str());
        acceptor_ = std::thread([this] { Accept(); });
    }
    ~TestSpooler() {
        cupsSetServer(nullptr);
        if (fd_ < 0) return;
        {
            std::lock_guard<std::mutex> hold(lock_);
            stopping_ = true;
            for (http_t* http : open_) shutdown(httpGetFd(http), SHUT_RDWR);
        }
        changed_.notify_all();
        Wake();
        acceptor_.join();
        for (std::thread& connection : connections_) connection.join();
        close(fd_);
        close(wake_[0]);
        close(wake_[1]);
    }
    TestSpooler(const TestSpooler&) = delete;
    TestSpooler& operator=(const TestSpooler&) = delete;

    bool Listening() const { return fd_ >= 0; }

    // Falls silent now.
    void Freeze() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            frozen_ = true;
        }
        Wake();
    }
    void Thaw() {
        {
            std::lock_guard<std::mutex> hold(lock_);
            frozen_ = false;
        }
        changed_.notify_all();
        Wake();
    }

    std::vector<Asked> Requests() {
        std::lock_guard<std::mutex> hold(lock_);
        return asked_;
    }
    std::vector<ipp_op_t> Operations() {
        std::vector<ipp_op_t> ops;
        for (const Asked& asked : Requests()) ops.push_back(asked.op);
        return ops;
    }

    // Waits until the spooler has answered a request of this operation: a job's thread may
    // still be on its way when the job has ended for the program. A minute at most, so that
    // a test that fails does not hang.
    bool WaitUntilAsked(ipp_op_t op) {
        std::unique_lock<std::mutex> hold(lock_);
        return changed_.wait_for(hold, std::chrono::minutes(1), [&] {
            for (const Asked& asked : asked_)
                if (asked.op == op) return true;
            return false;
        });
    }

private:
    void Wake() {
        const char byte = 1;
        [[maybe_unused]] auto ignored = write(wake_[1], &byte, 1);
    }
    // Blocks while the spooler is silent; false once it is being taken down.
    bool AwakeAndServing() {
        std::unique_lock<std::mutex> hold(lock_);
        changed_.wait(hold, [&] { return !frozen_ || stopping_; });
        return !stopping_;
    }

    void Accept() {
        while (AwakeAndServing()) {
            pollfd ready[2] = {{fd_, POLLIN, 0}, {wake_[0], POLLIN, 0}};
            if (poll(ready, 2, -1) < 0) continue;
            if (ready[1].revents) {
                char bytes[16];
                [[maybe_unused]] auto ignored = read(wake_[0], bytes, sizeof bytes);
                continue;
            }
            std::lock_guard<std::mutex> hold(lock_);
            if (frozen_ || stopping_) continue;
            if (http_t* http = httpAcceptConnection(fd_, 1)) {
                open_.push_back(http);
                connections_.emplace_back([this, http] { Serve(http); });
            }
        }
    }

    // One connection: its requests one after the other, until it closes.
    void Serve(http_t* http) {
        while (ServeOne(http)) {
        }
        std::lock_guard<std::mutex> hold(lock_);
        std::erase(open_, http);
        httpClose(http);
    }

    bool ServeOne(http_t* http) {
        char resource[1024];
        if (httpReadRequest(http, resource, sizeof resource) != HTTP_STATE_POST) return false;
        http_status_t fields;
        while ((fields = httpUpdate(http)) == HTTP_STATUS_CONTINUE) {
        }
        if (fields != HTTP_STATUS_OK || !AwakeAndServing()) return false;
        if (httpGetExpect(http) == HTTP_STATUS_CONTINUE) {
            httpClearFields(http);
            if (httpWriteResponse(http, HTTP_STATUS_CONTINUE) < 0) return false;
        }
        ipp_t* request = ippNew();
        ipp_state_t state;
        while ((state = ippRead(http, request)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
        }
        // The document, if any, read to its end.
        char bytes[8192];
        ssize_t got = 0;
        while (state == IPP_STATE_DATA && (got = httpRead2(http, bytes, sizeof bytes)) > 0) {
        }
        if (state == IPP_STATE_ERROR || got < 0 ||
            (after_ == AfterCreateJob::HangUpOnDocument &&
             ippGetOperation(request) == IPP_OP_SEND_DOCUMENT)) {
            ippDelete(request);
            return false;
        }
        Answer(http, request);
        ippDelete(request);
        return true;
    }

    void Answer(http_t* http, ipp_t* request) {
        Asked asked{ippGetOperation(request), JobOf(request), "", false};
        if (ipp_attribute_t* hold = ippFindAttribute(request, "job-hold-until", IPP_TAG_ZERO))
            asked.holdUntil = ippGetString(hold, 0, nullptr);
        if (ipp_attribute_t* purge = ippFindAttribute(request, "purge-job", IPP_TAG_BOOLEAN))
            asked.purge = ippGetBoolean(purge, 0) != 0;

        ipp_t* response = ippNewResponse(request);
        if (asked.op == IPP_OP_CREATE_JOB) {
            ippAddInteger(response, IPP_TAG_JOB, IPP_TAG_INTEGER, "job-id", JOB);
            // Silent from the moment the job exists: nothing after this answer is answered.
            if (after_ == AfterCreateJob::FallSilent) {
                std::lock_guard<std::mutex> hold(lock_);
                frozen_ = true;
            }
        }
        if (asked.op == IPP_OP_SEND_DOCUMENT && after_ == AfterCreateJob::RefuseDocument)
            ippSetStatusCode(response, IPP_STATUS_ERROR_DOCUMENT_FORMAT_NOT_SUPPORTED);
        Wake();  // the acceptor looks whether to go on taking connections
        // Kept before it is answered: whoever gets the answer may look at once.
        {
            std::lock_guard<std::mutex> hold(lock_);
            asked_.push_back(asked);
        }
        changed_.notify_all();

        httpClearFields(http);
        httpSetField(http, HTTP_FIELD_CONTENT_TYPE, "application/ipp");
        httpSetLength(http, ippLength(response));
        bool written = httpWriteResponse(http, HTTP_STATUS_OK) >= 0;
        ipp_state_t state = IPP_STATE_IDLE;
        while (written && (state = ippWrite(http, response)) != IPP_STATE_DATA && state != IPP_STATE_ERROR) {
        }
        httpFlushWrite(http);
        ippDelete(response);
    }

    static int JobOf(ipp_t* request) {
        if (ipp_attribute_t* id = ippFindAttribute(request, "job-id", IPP_TAG_INTEGER))
            return ippGetInteger(id, 0);
        if (ipp_attribute_t* uri = ippFindAttribute(request, "job-uri", IPP_TAG_URI)) {
            const std::string text = ippGetString(uri, 0, nullptr);
            const std::size_t slash = text.rfind('/');
            if (slash != std::string::npos) return std::atoi(text.c_str() + slash + 1);
        }
        return 0;
    }

    AfterCreateJob after_;
    ScratchFolder folder_;
    std::string path_;
    int fd_ = -1;
    int wake_[2] = {-1, -1};
    std::mutex lock_;
    std::condition_variable changed_;
    bool frozen_ = false;
    bool stopping_ = false;
    std::vector<Asked> asked_;
    std::vector<http_t*> open_;
    std::vector<std::thread> connections_;
    std::thread acceptor_;
};
