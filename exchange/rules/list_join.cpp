// Joining list entries with their files after the reading, before any rule of the import.
#include "exchange/rules/list_join.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "db/ascii.h"
#include "exchange/rules/activity_runs.h"

namespace {

// A list's start and its file's first point lie this close (a route may begin a little
// after the workout).
constexpr std::uint64_t START_MARGIN = 120;
// The service's number of an activity has at least this many digits, so that a date or a
// counter in a file's name is not taken for one.
constexpr std::size_t ID_DIGITS = 6;

// How far apart two starts lie, whatever a hostile file says of them.
std::uint64_t Apart(std::int64_t a, std::int64_t b) {
    return a < b ? static_cast<std::uint64_t>(b) - static_cast<std::uint64_t>(a)
                 : static_cast<std::uint64_t>(a) - static_cast<std::uint64_t>(b);
}

std::string_view Folder(std::string_view name) {
    const std::size_t slash = name.find_last_of('/');
    return slash == std::string_view::npos ? std::string_view() : name.substr(0, slash + 1);
}

// A list's reference as the walk names the file: from the list's folder, separators as
// '/', no "./" before it.
std::string Referenced(std::string_view folder, std::string_view reference) {
    std::string path(reference);
    std::replace(path.begin(), path.end(), '\\', '/');
    std::string_view rest = path;
    while (rest.starts_with("./") || rest.starts_with("/")) rest.remove_prefix(rest.front() == '/' ? 1 : 2);
    return std::string(folder) + std::string(rest);
}

// The runs of digits in a file's name long enough to be a service's number.
std::vector<std::string> Numbers(std::string_view name) {
    name = name.substr(Folder(name).size());
    std::vector<std::string> numbers;
    std::size_t i = 0;
    while (i < name.size()) {
        if (!ascii::IsDigit(name[i])) {
            ++i;
            continue;
        }
        const std::size_t start = i;
        while (i < name.size() && ascii::IsDigit(name[i])) ++i;
        if (i - start >= ID_DIGITS) numbers.emplace_back(name.substr(start, i - start));
    }
    return numbers;
}

// Whether the file's items may be joined with a list's entries: a file of activities that
// was read.
bool Joinable(const SourceFileRuns& file) {
    return file.runs.read && !file.runs.isList && !file.runs.isTable;
}

// The item of the file an entry that names the file joins: the activity that started
// nearest the entry's start, within the margin; else the file's first run, else its first
// activity. items.size() when it has none.
std::size_t NamedItem(const SourceFileRuns& file, const Activity& entry) {
    const std::vector<SourceItem>& items = file.runs.items;
    std::size_t best = items.size();
    if (entry.hasStart) {
        std::uint64_t nearest = START_MARGIN + 1;
        for (std::size_t k = 0; k < items.size(); ++k) {
            const Activity* activity = items[k].activity.get();
            if (!activity || !activity->hasStart) continue;
            const std::uint64_t apart = Apart(activity->start, entry.start);
            if (apart < nearest) {
                nearest = apart;
                best = k;
            }
        }
        if (best < items.size()) return best;
    }
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].reason.empty() && items[k].activity) return k;
    for (std::size_t k = 0; k < items.size(); ++k)
        if (items[k].activity) return k;
    return items.size();
}

// The entry made one run with its file.
SourceItem Joined(const Activity& entry, const Activity& file) {
    Activity run = file;
    run.fromList = true;
    run.label = entry.label;
    run.sport = entry.sport;
    run.isRun = entry.isRun;
    if (!entry.name.empty()) run.name = entry.name;
    // The list's local start says on which day the runner saw the run.
    if (entry.hasStart && entry.hasOffset) {
        run.hasStart = true;
        run.start = entry.start;
        run.hasOffset = true;
        run.offset = entry.offset;
    }
    // A file with no distance or time of its own (a treadmill's) leaves them to the list.
    if (!(run.metres > 0)) run.metres = entry.metres;
    if (!(run.seconds > 0)) run.seconds = entry.seconds;
    if (!run.hasStart && entry.hasStart) {
        run.hasStart = true;
        run.start = entry.start;
    }
    return RunFromActivity(run, 0);
}

}  // namespace

void JoinServiceLists(std::vector<SourceFileRuns>& files) {
    if (std::none_of(files.begin(), files.end(), [](const SourceFileRuns& f) { return f.runs.isList; }))
        return;
    std::map<std::string, std::size_t, std::less<>> byName;
    std::map<std::string, std::size_t, std::less<>> byNumber;
    // Every activity of the files not yet joined, by its start, then by its place in the
    // walk: the one nearest an entry's start is found at once, however many lie near it.
    struct Start {
        std::int64_t start;
        std::size_t file, item;
        auto operator<=>(const Start&) const = default;
    };
    std::set<Start> byStart;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!Joinable(files[i])) continue;
        const std::vector<SourceItem>& items = files[i].runs.items;
        if (std::none_of(items.begin(), items.end(), [](const SourceItem& item) { return item.activity; }))
            continue;
        byName.emplace(files[i].name, i);
        for (std::string& number : Numbers(files[i].name)) byNumber.emplace(std::move(number), i);
        for (std::size_t k = 0; k < items.size(); ++k)
            if (items[k].activity && items[k].activity->hasStart)
                byStart.insert({items[k].activity->start, i, k});
    }
    std::vector<bool> joined(files.size());
    // The entry takes the place of the file's item it matched; the file's other items stay
    // as they were read, runs of their own or skipped with their reasons. A file is joined
    // once: its activities leave the index of starts.
    auto join = [&](SourceItem& item, std::size_t i, std::size_t k) {
        std::vector<SourceItem>& items = files[i].runs.items;
        item = Joined(*item.activity, *items[k].activity);
        joined[i] = true;
        for (std::size_t m = 0; m < items.size(); ++m)
            if (items[m].activity && items[m].activity->hasStart)
                byStart.erase({items[m].activity->start, i, m});
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(k));
    };
    // Joins the entry with the file found, when it is not joined yet and has an item to join.
    auto joinNamed = [&](SourceItem& item, auto found, const auto& map) {
        if (found == map.end() || joined[found->second]) return false;
        const std::size_t k = NamedItem(files[found->second], *item.activity);
        if (k >= files[found->second].runs.items.size()) return false;
        join(item, found->second, k);
        return true;
    };
    // The entries that name their file first, then those matched by their start, so that an
    // entry's own file is never taken by another's start.
    std::vector<SourceItem*> unjoined;
    for (SourceFileRuns& list : files) {
        if (!list.runs.isList) continue;
        const std::string_view folder = Folder(list.name);
        for (SourceItem& item : list.runs.items) {
            // An entry refused (its row cannot be read) names nothing to be trusted.
            if (!item.activity || !item.activity->fromList || !item.activity->refused.empty()) continue;
            const Activity& entry = *item.activity;
            if (!entry.reference.empty() &&
                joinNamed(item, byName.find(Referenced(folder, entry.reference)), byName))
                continue;
            if (!entry.activityId.empty() && joinNamed(item, byNumber.find(entry.activityId), byNumber))
                continue;
            if (entry.hasStart) unjoined.push_back(&item);
        }
    }
    for (SourceItem* item : unjoined) {
        const std::int64_t start = item->activity->start;
        // The nearest start at or after the entry's, and the nearest before it (the first
        // in the walk of those that started then); the earlier wins a tie.
        const auto after = byStart.lower_bound({start, 0, 0});
        auto best = byStart.end();
        if (after != byStart.begin()) {
            const auto before = byStart.lower_bound({std::prev(after)->start, 0, 0});
            if (Apart(before->start, start) <= START_MARGIN) best = before;
        }
        if (after != byStart.end() && Apart(after->start, start) <= START_MARGIN &&
            (best == byStart.end() || Apart(after->start, start) < Apart(best->start, start)))
            best = after;
        if (best != byStart.end()) join(*item, best->file, best->item);
    }
}
