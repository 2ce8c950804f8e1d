// A source read whole into run items: each activity turned into a run or the reason it is
// skipped, each CSV row checked as a typed run. The import does the same as it goes (and
// stops early); this gathers everything, for the tests, the fuzz target and the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "exchange/readers/work_budget.h"
#include "exchange/rules/run_record.h"

// Why a file's runs were not kept: with them the import would hold more runs than all the
// databases it could ever write (1000 a year, from 1900 to this year); the import stops there.
constexpr char TOO_MANY_RUNS_READ[] = "the import stops here: more runs than Footlog's databases can hold";
// That failure, of its own kind: the import decides on it.
Failure TooManyRunsRead();
// What the report says once of a file whose runs' times leave out their pauses (the time
// between a GPX track's segments, when the recorder was off).
constexpr char PAUSES_LEFT_OUT[] = "pauses between track segments left out of the time";
// How many runs an import keeps at most, in all its files.
std::size_t MostRunsKept();

// A document that failed as a list of something else (FailureKind::OtherList) or as of no
// shape Footlog reads (FailureKind::NotAFormat) is marked as a foreign table is: the import passes it over,
// or names it when it may hold runs; named by the user, it fails as NotAFormat().
void MarkForeign(SourceRuns& runs);

// What its reading unpacks and holds is told to meter.
SourceRuns ReadSourceRuns(const std::uint8_t* bytes, std::size_t size, std::string_view fileName,
                          const WorkMeter& meter = {});
// The same for bytes the reading may take over.
SourceRuns ReadSourceRuns(std::string bytes, std::string_view fileName, const WorkMeter& meter = {});
// The same for a reader of the caller's, which hands what it reads to the visitor.
class SourceVisitor;
SourceRuns GatherSourceRuns(const std::function<void(SourceVisitor&)>& read, const WorkMeter& meter = {});
