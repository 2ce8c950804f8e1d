// Reading the activity files of many sources in parallel, taken in order.
#include "exchange/rules/source_reading.h"

#include "exchange/readers/ordered_map.h"
#include "exchange/rules/source_runs.h"
#include "exchange/rules/streamed_list.h"
#include "exchange/services/list_names.h"

// Each file the walk yields is read by the second lambda on one of the workers, and its result
// goes to take; totals.files counts only results handed to take, and cancelled is set when
// OrderedMap does not complete.
SourceReadingTotals ReadSources(SourceWalk& walk, const SourceReadingOptions& options,
                                const std::function<void(SourceFileRuns&&)>& take) {
    OrderedMapOptions mapOptions;
    mapOptions.workers = options.workers;
    mapOptions.cancel = options.cancel;
    if (options.progress)
        mapOptions.progress = [&](std::size_t done, std::size_t) {
            options.progress(done, walk.Found(), walk.Listed());
        };
    SourceReadingTotals totals;
    const bool complete = OrderedMap<SourceFile>(
        [&](SourceFile& file) { return walk.Next(file); },
        [&](SourceFile& file) {
            SourceFileRuns result;
            result.name = std::move(file.name);
            result.named = file.named;
            result.source = file.source;
            // A list too large to hold is read as a stream from where it lies.
            if (IsStreamedListName(result.name)) {
                result.runs = ReadStreamedList(file);
                return result;
            }
            std::string bytes;
            // An empty failure means the bytes were loaded within options.limit; otherwise the
            // failure stays in runs and no reading is tried.
            result.runs.failure = LoadSourceFile(file, bytes, options.limit);
            if (result.runs.failure.empty())
                result.runs = ReadSourceRuns(reinterpret_cast<const std::uint8_t*>(bytes.data()),
                                             bytes.size(), result.name);
            return result;
        },
        [&](SourceFileRuns&& result) {
            ++totals.files;
            take(std::move(result));
        },
        mapOptions);
    // These are taken after the mapping has returned, so they cover all the walk went through.
    totals.passedOver = walk.PassedOver();
    totals.passedOverKinds = walk.PassedOverKindsFound();
    totals.cancelled = !complete;
    return totals;
}

SourceReadingTotals ReadSources(const std::vector<std::string>& paths, const SourceReadingOptions& options,
                                const std::function<void(SourceFileRuns&&)>& take) {
    // The walk gets the same limit that bounds each file loaded whole.
    SourceWalk walk(paths, options.limit);
    return ReadSources(walk, options, take);
}
