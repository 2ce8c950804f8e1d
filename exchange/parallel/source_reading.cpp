// Reading the activity files of many sources in parallel, taken in order.
#include "exchange/parallel/source_reading.h"

#include "exchange/parallel/ordered_map.h"
#include "exchange/readers/reader_table.h"
#include "exchange/rules/source_runs.h"
#include "exchange/rules/streamed_list.h"

// Runs every file the walk yields through OrderedMap. Workers sniff, load and parse a file, or
// stream a large list, under a shared WorkBudget and the map's memory hold. The calling thread
// passes each SourceFileRuns to take in walk order and counts the files. One stop flag serves as
// the map's cancel; it is raised when the caller's cancel is seen in progress or take, or when
// take returns false. The budget is attached to the walk only during the call, and the totals
// report passed-over files and whether reading ended by take's choice or by cancellation.
SourceReadingTotals ReadSources(SourceWalk& walk, const SourceReadingOptions& options,
                                const std::function<bool(SourceFileRuns&&)>& take) {
    WorkBudget budget;
    walk.SetBudget(&budget);
    // Set by the caller's cancel (seen on this thread) or by take: the workers take no more files.
    std::atomic<bool> stop{false};
    const auto cancelled = [&] { return options.cancel && options.cancel->load(std::memory_order_relaxed); };
    OrderedMapOptions mapOptions;
    mapOptions.workers = options.workers;
    mapOptions.memory = options.memory;
    mapOptions.cancel = &stop;
    // The map's given count is ignored; the caller sees results taken against the walk's found and
    // listed counts.
    mapOptions.progress = [&](std::size_t done, std::size_t) {
        if (cancelled()) stop = true;
        if (options.progress) options.progress(done, walk.Found(), walk.Listed());
    };
    SourceReadingTotals totals;
    const bool complete =
        OrderedMap<SourceFile>([&](SourceFile& file) { return walk.Next(file); },
                               [&](SourceFile& file, const OrderedMapHold& hold) {
                                   // The meter hands the shared budget, the map's hold and the
                                   // stop flag to the readers for this file.
                                   WorkMeter meter;
                                   meter.budget = &budget;
                                   meter.hold = &hold;
                                   meter.stop = &stop;
                                   SourceFileRuns result;
                                   result.name = std::move(file.name);
                                   result.named = file.named;
                                   result.source = file.source;
                                   // A list too large to hold is read as a stream from where it lies.
                                   if (const FileReader* reader = StreamingReader(result.name)) {
                                       result.runs = ReadStreamedList(file, *reader, meter);
                                       return result;
                                   }
                                   std::string bytes;
                                   // Sniffing comes first so that a file rejected there is never
                                   // loaded. MarkForeign runs on the runs whatever the sniff said.
                                   result.runs.read = SniffSourceFile(file, options.limit);
                                   MarkForeign(result.runs);
                                   if (result.runs.read)
                                       result.runs.read = LoadSourceFile(file, bytes, options.limit, meter);
                                   // Each step runs only while read is still true. ReadSourceRuns
                                   // replaces the whole runs value, including the read flag the
                                   // sniff and load set.
                                   if (result.runs.read)
                                       result.runs = ReadSourceRuns(std::move(bytes), result.name, meter);
                                   return result;
                               },
                               [&](SourceFileRuns&& result) {
                                   // A result arriving after the caller cancels is dropped
                                   // uncounted. Raising stop makes the map return false, so
                                   // cancelled ends true.
                                   if (cancelled()) {
                                       stop = true;
                                       return;
                                   }
                                   ++totals.files;
                                   // Marking stopped tells a stop that take chose apart from a
                                   // cancel, since cancelled is computed as not complete and not
                                   // stopped.
                                   if (!take(std::move(result))) {
                                       totals.stopped = true;
                                       stop = true;
                                   }
                               },
                               mapOptions);
    // The walk is detached before the local budget goes out of scope, so it keeps no pointer to
    // it.
    walk.SetBudget(nullptr);
    totals.passedOver = walk.PassedOver();
    totals.passedOverKinds = walk.PassedOverKindsFound();
    totals.cancelled = !complete && !totals.stopped;
    return totals;
}

// Builds a walk over the paths with the options' limit and reads it through the overload above.
SourceReadingTotals ReadSources(const std::vector<std::string>& paths, const SourceReadingOptions& options,
                                const std::function<bool(SourceFileRuns&&)>& take) {
    SourceWalk walk(paths, options.limit);
    return ReadSources(walk, options, take);
}
