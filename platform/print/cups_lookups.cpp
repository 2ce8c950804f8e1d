// The spooler's answers to Qt's print dialog, each given a deadline. The dialog's printer
// support asks libcups on the window's thread for the printers, for a printer's settings and
// for its PPD, whenever the user picks a printer or opens its properties; libcups waits a
// minute at a time for a spooler that has gone silent, and the window would not repaint
// meanwhile. The program defines these calls itself (exported, so the printer support binds
// to them ahead of libcups): each asks libcups on a thread of its own and waits a bounded
// time, after which the printer counts as not there. A question abandoned so runs on by
// itself and tidies up its answer when it comes; until it has, the spooler counts as silent
// and the dialog's further questions are answered at once, so that the window waits once
// for a spooler that went silent, not once for every question.
#include <cups/cups.h>
#include <dlfcn.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/layer.h"
#include "platform/print/cups_library.h"
#include "platform/print/cups_spooler.h"

namespace layer {

namespace {

using Clock = SpoolerClock;

// On the threads that ask for the dialog: libcups is called as it is.
thread_local bool askingForTheDialog = false;

// The dialog's questions (its printers, the settings of the printer the user picks, its
// PPD for Properties) hold the window while they are out. The spooler answered the question
// asked before the dialog opened, and a spooler that answers gives these in milliseconds,
// so they have far less time than that question had.
constexpr std::chrono::milliseconds PICK_LOOKUP_TIME{500};

std::chrono::milliseconds PickLookupTime() { return std::min(PICK_LOOKUP_TIME, SpoolerAnswerTime()); }

// A question was given up on, and the spooler has not answered anything since.
std::atomic<bool> spoolerSilent{false};

template <typename Answer>
class Lookup {
public:
    explicit Lookup(std::function<void(Answer&)> discard) : discard_(std::move(discard)) {}
    void Answered(Answer answer) {
        std::lock_guard<std::mutex> hold(lock_);
        if (abandoned_) {
            discard_(answer);
            spoolerSilent = false;  // that question is over: the next one asks again
            return;
        }
        answer_ = std::move(answer);
        answered_ = true;
        news_.notify_all();
    }
    // The answer, or `none` when none came in time.
    Answer Await(std::chrono::milliseconds time, Answer none) {
        std::unique_lock<std::mutex> hold(lock_);
        if (news_.wait_for(hold, time, [&] { return answered_; })) return std::move(answer_);
        abandoned_ = true;
        spoolerSilent = true;
        ++Script().spoolerLookupsCutShort;
        return none;
    }

private:
    std::function<void(Answer&)> discard_;
    std::mutex lock_;
    std::condition_variable news_;
    Answer answer_{};
    bool answered_ = false, abandoned_ = false;
};

// Runs `ask` (given libcups) on a thread of its own that talks to the spooler this thread
// knows of, and waits at most `time` for it; `none` at once while the spooler is silent.
template <typename Answer, typename Ask>
Answer WithDeadline(const CupsLibrary& cups, std::chrono::milliseconds time, Ask ask, Answer none,
                    std::function<void(Answer&)> discard) {
    if (spoolerSilent) {
        ++Script().spoolerLookupsCutShort;
        return none;
    }
    auto lookup = std::make_shared<Lookup<Answer>>(std::move(discard));
    try {
        std::thread([lookup, &cups = cups, address = SpoolerOfThisThread(cups), ask] {
            askingForTheDialog = true;
            cups.cupsSetServer(address.server.c_str());
            cups.ippSetPort(address.port);
            cups.cupsSetEncryption(address.encryption);
            cups.cupsSetUser(address.user.c_str());
            lookup->Answered(ask(cups));
        }).detach();
    } catch (const std::system_error&) {
        return none;
    }
    return lookup->Await(time, none);
}

// The real call where the layer has no libcups of its own to hand, or on an asking thread.
template <typename Call>
Call Real(Call CupsLibrary::*slot, const char* name) {
    if (const CupsLibrary* cups = Cups()) return cups->*slot;
    return reinterpret_cast<Call>(dlsym(RTLD_NEXT, name));
}

}  // namespace

void SpoolerAnswers() { spoolerSilent = false; }

bool SpoolerLookupsBounded() {
    return dlsym(RTLD_DEFAULT, "cupsGetNamedDest") == reinterpret_cast<void*>(&::cupsGetNamedDest);
}

}  // namespace layer

using layer::CupsLibrary;

extern "C" {

const char* cupsGetPPD(const char* name);

cups_dest_t* cupsGetNamedDest(http_t* http, const char* name, const char* instance) {
    const CupsLibrary* cups = layer::Cups();
    if (!cups) {
        auto real = layer::Real(&CupsLibrary::cupsGetNamedDest, "cupsGetNamedDest");
        return real ? real(http, name, instance) : nullptr;
    }
    // A connection of the caller's own cannot move to another thread.
    if (layer::askingForTheDialog || http) return cups->cupsGetNamedDest(http, name, instance);
    const std::string queue = name ? name : "", copy = instance ? instance : "";
    const bool named = name != nullptr, ofInstance = instance != nullptr;
    return layer::WithDeadline<cups_dest_t*>(
        *cups, layer::PickLookupTime(),
        [queue, copy, named, ofInstance](const CupsLibrary& library) {
            return library.cupsGetNamedDest(nullptr, named ? queue.c_str() : nullptr,
                                            ofInstance ? copy.c_str() : nullptr);
        },
        nullptr,
        [cups](cups_dest_t*& dest) {
            if (dest) cups->cupsFreeDests(1, dest);
        });
}

int cupsGetDests(cups_dest_t** dests) {
    const CupsLibrary* cups = layer::Cups();
    if (!cups) {
        auto real = layer::Real(&CupsLibrary::cupsGetDests, "cupsGetDests");
        return real ? real(dests) : 0;
    }
    if (layer::askingForTheDialog) return cups->cupsGetDests(dests);
    using Found = std::pair<int, cups_dest_t*>;
    // Asked again whenever the user picks a printer.
    const Found found = layer::WithDeadline<Found>(
        *cups, layer::PickLookupTime(),
        [](const CupsLibrary& library) {
            cups_dest_t* all = nullptr;
            const int count = library.cupsGetDests(&all);
            return Found{count, all};
        },
        Found{0, nullptr},
        [cups](Found& late) {
            if (late.second) cups->cupsFreeDests(late.first, late.second);
        });
    if (dests) *dests = found.second;
    return found.first;
}

const char* cupsGetPPD(const char* name) {
    const CupsLibrary* cups = layer::Cups();
    if (!cups) {
        auto real = layer::Real(&CupsLibrary::cupsGetPPD, "cupsGetPPD");
        return real ? real(name) : nullptr;
    }
    if (layer::askingForTheDialog) return cups->cupsGetPPD(name);
    // libcups keeps the file's name in the asking thread's own buffer, which ends with it.
    thread_local std::string file;
    using Found = std::pair<bool, std::string>;
    const std::string queue = name ? name : "";
    const bool named = name != nullptr;
    Found found = layer::WithDeadline<Found>(
        *cups, layer::PickLookupTime(),
        [queue, named](const CupsLibrary& library) {
            const char* got = library.cupsGetPPD(named ? queue.c_str() : nullptr);
            return got ? Found{true, got} : Found{false, {}};
        },
        Found{false, {}}, [](Found&) {});
    if (!found.first) return nullptr;
    file = std::move(found.second);
    return file.c_str();
}

}  // extern "C"
