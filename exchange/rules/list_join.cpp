// Joining list entries with their files after the reading, before any rule of the import.
#include "exchange/rules/list_join.h"

#include <algorithm>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>

#include "db/ascii.h"
#include "exchange/rules/activity_runs.h"

namespace {

// A list's start and its file's first point lie this close (a route may begin a little
// after the workout).
constexpr std::int64_t START_MARGIN = 120;
// The service's number of an activity has at least this many digits, so that a date or a
// counter in a file's name is not taken for one.
constexpr std::size_t ID_DIGITS = 6;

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

// The file's activity to join with: its first run, else its first activity.
const Activity* FileActivity(const SourceFileRuns& file) {
    if (!file.runs.failure.empty() || file.runs.isList || file.runs.isTable) return nullptr;
    for (const SourceItem& item : file.runs.items)
        if (item.reason.empty() && item.activity) return item.activity.get();
    for (const SourceItem& item : file.runs.items)
        if (item.activity) return item.activity.get();
    return nullptr;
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
    std::vector<std::pair<std::int64_t, std::size_t>> byStart;
    for (std::size_t i = 0; i < files.size(); ++i) {
        const Activity* activity = FileActivity(files[i]);
        if (!activity) continue;
        byName.emplace(files[i].name, i);
        for (std::string& number : Numbers(files[i].name)) byNumber.emplace(std::move(number), i);
        if (activity->hasStart) byStart.emplace_back(activity->start, i);
    }
    std::sort(byStart.begin(), byStart.end());
    std::vector<bool> joined(files.size());
    auto join = [&](SourceItem& item, std::size_t i) {
        item = Joined(*item.activity, *FileActivity(files[i]));
        joined[i] = true;
        std::vector<SourceItem>().swap(files[i].runs.items);
        files[i].runs.moreSkipped.clear();
    };
    auto open = [&](auto found, const auto& map) { return found != map.end() && !joined[found->second]; };
    // The entries that name their file first, then those matched by their start, so that an
    // entry's own file is never taken by another's start.
    std::vector<SourceItem*> unjoined;
    for (SourceFileRuns& list : files) {
        if (!list.runs.isList) continue;
        const std::string_view folder = Folder(list.name);
        for (SourceItem& item : list.runs.items) {
            if (!item.activity || !item.activity->fromList) continue;
            const Activity& entry = *item.activity;
            if (!entry.reference.empty()) {
                const auto found = byName.find(Referenced(folder, entry.reference));
                if (open(found, byName)) {
                    join(item, found->second);
                    continue;
                }
            }
            if (!entry.activityId.empty()) {
                const auto found = byNumber.find(entry.activityId);
                if (open(found, byNumber)) {
                    join(item, found->second);
                    continue;
                }
            }
            if (entry.hasStart) unjoined.push_back(&item);
        }
    }
    for (SourceItem* item : unjoined) {
        const std::int64_t start = item->activity->start;
        auto at = std::lower_bound(byStart.begin(), byStart.end(),
                                   std::make_pair(start - START_MARGIN, std::size_t{0}));
        std::size_t best = files.size();
        std::int64_t nearest = START_MARGIN + 1;
        for (; at != byStart.end() && at->first <= start + START_MARGIN; ++at)
            if (!joined[at->second] && std::llabs(at->first - start) < nearest) {
                nearest = std::llabs(at->first - start);
                best = at->second;
            }
        if (best < files.size()) join(*item, best);
    }
}
