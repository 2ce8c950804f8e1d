// Whether the desktop's spooler answers, asked before Qt's print dialog opens and before a
// job starts. Qt's dialog asks libcups for the spooler's printers on the program's thread
// with libcups' own patience, a minute for each of several questions, during which nothing
// of the program is drawn; a spooler that does not answer this question in time is kept out
// of the dialog instead, as if none ran.
#include <QCoreApplication>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

#include "platform/layer.h"
#include "platform/print/cups_library.h"
#include "platform/print/cups_spooler.h"

namespace layer {

namespace {

using Clock = SpoolerClock;
using std::chrono::milliseconds;

constexpr milliseconds DEFAULT_ANSWER_TIME{2000};
// How often the windows are painted while the question is out.
constexpr milliseconds LOOK_SLICE{20};

// A socket no spooler can listen on: a device file holds no names.
constexpr char NO_SPOOLER[] = "/dev/null/spooler";

class Question {
public:
    void Answer(SpoolerAnswer answer) {
        std::lock_guard<std::mutex> hold(lock_);
        if (!answer_) answer_ = answer;
        answered_.notify_all();
    }
    std::optional<SpoolerAnswer> WaitForAnswer(milliseconds slice) {
        std::unique_lock<std::mutex> hold(lock_);
        answered_.wait_for(hold, slice, [&] { return answer_.has_value(); });
        return answer_;
    }
    void Abandon() {
        std::lock_guard<std::mutex> hold(lock_);
        abandoned_ = true;
    }
    bool Abandoned() {
        std::lock_guard<std::mutex> hold(lock_);
        return abandoned_;
    }

private:
    std::mutex lock_;
    std::condition_variable answered_;
    std::optional<SpoolerAnswer> answer_;
    bool abandoned_ = false;
};

// The question's thread: CUPS-Get-Printers, as Qt's dialog will ask.
void AskForPrinters(const std::shared_ptr<Question>& question, const CupsLibrary* cups,
                    SpoolerAddress address, milliseconds time) {
    SpoolerLine line(*cups, std::move(address), [&question] { return !question->Abandoned(); });
    // A connection the spooler refuses fails at once; one it leaves unanswered is given more
    // than the question's time, so that it is never taken for a refusal.
    if (!line.Open(2 * time)) {
        question->Answer(SpoolerAnswer::Absent);
        return;
    }
    ipp_t* ask = cups->ippNewRequest(IPP_OP_CUPS_GET_PRINTERS);
    cups->ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
                       cups->cupsUser());
    cups->ippAddString(ask, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr,
                       "printer-name");
    ipp_t* answer = line.Ask(ask, "/");
    // Any answer of the spooler's own, a refusal too, shows it is there to answer the dialog.
    const http_status_t status = cups->httpGetStatus(line.http());
    const bool answered = answer || (status != HTTP_STATUS_ERROR && status != HTTP_STATUS_CONTINUE);
    cups->ippDelete(answer);
    question->Answer(answered ? SpoolerAnswer::Answers : SpoolerAnswer::Silent);
}

}  // namespace

std::chrono::milliseconds SpoolerAnswerTime() {
    const int set = Script().spoolerAnswerMs;
    return set > 0 ? milliseconds(set) : DEFAULT_ANSWER_TIME;
}

SpoolerAnswer AskSpoolerForPrinters() {
    const CupsLibrary* cups = Cups();
    // Without libcups Qt's dialog has no spooler to ask either.
    if (!cups) return SpoolerAnswer::Absent;
    const milliseconds time = SpoolerAnswerTime();
    auto question = std::make_shared<Question>();
    try {
        std::thread(AskForPrinters, question, cups, SpoolerOfThisThread(*cups), time).detach();
    } catch (const std::system_error&) {
        return SpoolerAnswer::Silent;  // no thread to ask on: the dialog is spared the spooler
    }
    const auto deadline = Clock::now() + time;
    for (;;) {
        if (const auto answer = question->WaitForAnswer(LOOK_SLICE)) {
            if (*answer == SpoolerAnswer::Answers) SpoolerAnswers();
            return *answer;
        }
        if (Clock::now() >= deadline) {
            question->Abandon();
            return SpoolerAnswer::Silent;
        }
        // The windows keep their paint; what the user does waits until the answer is in.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    }
}

SpoolerHidden::SpoolerHidden() {
    const CupsLibrary* cups = Cups();
    if (!cups) return;
    server_ = cups->cupsServer();
    port_ = cups->ippPort();
    cups->cupsSetServer(NO_SPOOLER);
    hidden_ = true;
}

SpoolerHidden::~SpoolerHidden() {
    if (!hidden_) return;
    const CupsLibrary* cups = Cups();
    cups->cupsSetServer(server_.c_str());
    cups->ippSetPort(port_);
}

}  // namespace layer
