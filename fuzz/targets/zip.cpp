// Any bytes as a .zip archive among a runner's sources (SourceWalk::OfArchive), each
// activity file it offers unpacked and read. What must hold:
// - the walk ends, and at its end has found exactly the files it gave;
// - every file is named under the archive, on one line (no control character), and one
//   named outside the archive ("../", "/", "C:") is never read: it fails; an entry whose
//   name cannot be read is named by its number and fails;
// - a file either gives bytes or a reason, never both, and never more bytes than the limit;
//   what it gives reads as any file does (items or a reason, never both);
// - read by two workers at once, the archive gives the same files, in the same order, with
//   the same outcomes.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/parallel/source_reading.h"
#include "exchange/readers/source_walk.h"
#include "exchange/readers/work_budget.h"
#include "exchange/rules/source_runs.h"
#include "fuzz/support/fuzz_support.h"

namespace {

// Small enough that an input cannot make the run crawl, large enough for the seeds.
constexpr std::size_t LIMIT = 1 << 20;
constexpr std::string_view PREFIX = "fuzz.zip/";
// An entry whose name the archive could not give is named by its number instead.
constexpr std::string_view NUMBERED = "fuzz.zip, entry ";

bool NamedOutside(std::string_view name) {
    if (!name.empty() && (name[0] == '/' || name[0] == '\\')) return true;
    if (name.size() >= 2 && name[1] == ':' &&
        ((name[0] >= 'a' && name[0] <= 'z') || (name[0] >= 'A' && name[0] <= 'Z')))
        return true;
    for (std::size_t at = name.find(".."); at != std::string_view::npos; at = name.find("..", at + 1)) {
        const bool starts = at == 0 || name[at - 1] == '/' || name[at - 1] == '\\';
        const bool ends = at + 2 == name.size() || name[at + 2] == '/' || name[at + 2] == '\\';
        if (starts && ends) return true;
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartInput();
    const std::string archive(reinterpret_cast<const char*>(data), size);

    std::vector<std::string> outcomes;
    SourceWalk walk = SourceWalk::OfArchive(archive, "fuzz.zip", LIMIT);
    SourceFile file;
    while (walk.Next(file)) {
        const bool numbered = file.name.compare(0, NUMBERED.size(), NUMBERED) == 0;
        FUZZ_CHECK(file.name.compare(0, PREFIX.size(), PREFIX) == 0 || file.name == "fuzz.zip" || numbered);
        if (numbered) FUZZ_CHECK(file.failure.has_value());
        for (char c : file.name) FUZZ_CHECK(static_cast<unsigned char>(c) >= 0x20 && c != 0x7F);
        std::string bytes;
        Result<> loaded = SniffSourceFile(file, LIMIT);
        if (loaded) loaded = LoadSourceFile(file, bytes, LIMIT);
        FUZZ_CHECK(loaded || bytes.empty());
        FUZZ_CHECK(bytes.size() <= LIMIT);
        if (!numbered && file.name.size() > PREFIX.size()) {
            // The part after the outermost archive, which may hold archives of its own.
            const std::string_view inside = std::string_view(file.name).substr(PREFIX.size());
            std::size_t from = 0;
            bool outside = false;
            for (std::size_t at; (at = inside.find(".zip/", from)) != std::string_view::npos; from = at + 5)
                outside = outside || NamedOutside(inside.substr(from, at + 4 - from));
            outside = outside || NamedOutside(inside.substr(from));
            if (outside) FUZZ_CHECK(!loaded);
        }
        SourceRuns runs;
        runs.read = loaded;
        if (loaded)
            runs =
                ReadSourceRuns(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), file.name);
        FUZZ_CHECK(runs.read || (runs.items.empty() && runs.moreSkipped.empty()));
        outcomes.push_back(file.name + "\n" + runs.read.Reason() + "\n" + std::to_string(runs.items.size()));
    }
    FUZZ_CHECK(walk.Listed());
    FUZZ_CHECK(walk.Found() == outcomes.size());

    SourceWalk again = SourceWalk::OfArchive(archive, "fuzz.zip", LIMIT);
    SourceReadingOptions options;
    options.workers = 2;
    options.limit = LIMIT;
    std::size_t taken = 0;
    bool budgetSpent = false;
    ReadSources(again, options, [&](SourceFileRuns&& read) {
        FUZZ_CHECK(taken < outcomes.size());
        // The one budget of an import ends the reading where it is spent; the walk above has
        // none, so only what comes before compares.
        if (read.runs.read.FailedWith(FailureKind::BudgetSpent)) {
            budgetSpent = true;
            return false;
        }
        FUZZ_CHECK(read.name + "\n" + read.runs.read.Reason() + "\n" +
                       std::to_string(read.runs.items.size()) ==
                   outcomes[taken]);
        ++taken;
        return true;
    });
    FUZZ_CHECK(taken == outcomes.size() || budgetSpent);
    return 0;
}
