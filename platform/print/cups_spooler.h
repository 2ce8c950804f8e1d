// Internal to the layer: handing a finished PDF document to the desktop's print spooler
// (CUPS), in a way that knows whether the spooler took it. The conversation runs on the
// calling thread; while it waits for the spooler it keeps asking `goOn`, which keeps the
// application answering (the job's abort procedure) and may stop the job.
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
    Done,       // the spooler accepted the job and its whole document
    Failed,     // refused, broken off, or no answer in time
    Cancelled,  // `goOn` said stop; nothing of the job is left at the spooler
};

// How long the spooler may keep us waiting at any one step before the job counts as failed.
std::chrono::milliseconds SpoolerPatience();

Spooled SubmitToSpooler(const SpoolRequest& request, std::string_view pdf, const std::function<bool()>& goOn);

}  // namespace layer
