// Any bytes as one of the services' own lists: the first byte chooses which (Strava's
// activities.csv, Garmin's summarizedActivities.json, Apple Health's export.xml, a Polar
// Flow training session, Runkeeper's cardioActivities.csv), the rest is the list. What must
// hold:
// - a list either gives items or a reason it could not be read, never both;
// - every run offered for the table is one the table can keep, and every item not taken
//   is named by its place in the list and says why;
// - Apple's export.xml read as a stream gives the same activities, or the same failure,
//   whatever pieces its text comes in;
// - no list nests, grows or reads past what it is given.
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/rules/source_runs.h"
#include "exchange/services/apple_health.h"
#include "fuzz/support/fuzz_support.h"

namespace {

void CheckRun(const RunRecord& run) {
    const std::string& d = run.date;
    FUZZ_CHECK(d.size() == 10 && d[2] == '/' && d[5] == '/');
    FUZZ_CHECK(std::isfinite(run.miles) && run.miles > 0);
    FUZZ_CHECK(run.seconds > 0);
    FUZZ_CHECK(run.notes.size() <= 254 && run.notes.find('\0') == std::string::npos);
}

// What a stream of export.xml gave: each activity's label, start and distance, then the
// failure.
std::vector<std::string> Streamed(std::string_view text, std::size_t piece) {
    std::vector<std::string> got;
    AppleHealthStream stream([&](const Activity& a) {
        got.push_back(a.label + " " + std::to_string(a.start) + " " + std::to_string(a.metres) + " " +
                      a.reference);
        return true;
    });
    for (std::size_t at = 0; at < text.size(); at += piece)
        if (!stream.Feed(text.substr(at, piece))) break;
    const Result<> done = stream.Finish();
    if (!done) got = {done.Reason()};
    return got;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartInput();
    if (size == 0) return 0;
    static const char* const NAMES[] = {"activities.csv", "runner_0_summarizedActivities.json", "export.xml",
                                        "training-session-2024-05-06-1.json", "cardioActivities.csv"};
    const char* name = NAMES[data[0] % std::size(NAMES)];
    const SourceRuns runs = ReadSourceRuns(data + 1, size - 1, name);
    FUZZ_CHECK(runs.read || runs.items.empty());
    for (const SourceItem& item : runs.items) {
        if (item.reason.empty())
            CheckRun(item.run);
        else
            FUZZ_CHECK(!item.label.empty());
    }
    if (data[0] % std::size(NAMES) == 2) {
        const std::string_view text(reinterpret_cast<const char*>(data + 1), size - 1);
        const std::size_t piece = 1 + data[0] / std::size(NAMES) % 64;
        FUZZ_CHECK(Streamed(text, piece) == Streamed(text, text.size() + 1));
    }
    return 0;
}
