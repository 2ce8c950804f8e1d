// Internal to the layer: the desktop's print spooler (CUPS). Handing a finished PDF document
// over as one job, in a way that knows whether the spooler took it; asking the spooler
// whether it answers at all, before the print dialog and before a job; and keeping a spooler
// that does not answer out of Qt's print dialog.
//
// Each conversation with the spooler runs on a thread of its own, so that a spooler that keeps
// it waiting never stops the program's windows: the program's thread only waits for news, a
// slice at a time, on its own terms.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace layer {

struct SpoolRequest {
    std::string printer;  // the spooler's queue, without an instance name
    std::string title;    // the job's name, UTF-8
    std::vector<std::pair<std::string, std::string>> options;  // as the print dialog set them
};

enum class Spooled {
    Done,       // the spooler accepted the job and its whole document, and will print it
    Failed,     // refused, broken off, or no answer in time; the job is withdrawn
    Cancelled,  // `goOn` said stop; the job is withdrawn
};

// How long the spooler may keep a job waiting at any one step before the job counts as failed.
std::chrono::milliseconds SpoolerPatience();

// Hands the document over while asking `goOn` (the job's abort procedure, which keeps the
// application answering) a few times a second. A job that was not taken whole is withdrawn
// from the spooler, if need be after this returns, once the spooler answers again.
Spooled SubmitToSpooler(const SpoolRequest& request, std::string_view pdf, const std::function<bool()>& goOn);

// How many withdrawals of jobs have gone to the spooler whole so far, for the tests.
int WithdrawalsSent();

// What the program says when it ends while a job is still being withdrawn.
inline constexpr char PRINT_JOB_WITHDRAWING[] = "Taking the stopped print job back from the print server...";

enum class SpoolerAnswer {
    Answers,  // it named its printers (or said why not)
    Absent,   // nothing there, or it refused the connection: Qt's print dialog finds that out at once
    Silent,   // it took the connection, or did not refuse it, but said nothing in time
};

// How long the spooler has to answer the question below.
std::chrono::milliseconds SpoolerAnswerTime();

// Asks the spooler for its printers and waits at most SpoolerAnswerTime() for the answer,
// keeping the program's windows painted meanwhile (nothing the user does is taken until then).
SpoolerAnswer AskSpoolerForPrinters();

// Whether Qt's print dialog, asking libcups for printers and their settings, is answered by
// the layer, each question with a deadline, rather than by libcups itself.
bool SpoolerLookupsBounded();
// Tells the dialog's questions that the spooler has just answered, after one of them went
// unanswered: they ask it again rather than take it for silent.
void SpoolerAnswers();

// While one lives, libcups on the program's thread finds no spooler, as when none runs: Qt's
// print dialog, which asks libcups on this thread and would wait minutes for a silent
// spooler, then offers printing to a PDF file at once.
class SpoolerHidden {
public:
    SpoolerHidden();
    ~SpoolerHidden();
    SpoolerHidden(const SpoolerHidden&) = delete;
    SpoolerHidden& operator=(const SpoolerHidden&) = delete;

private:
    bool hidden_ = false;
    std::string server_;
    int port_ = 0;
};

}  // namespace layer
