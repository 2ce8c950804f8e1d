// A source read whole into run items: each activity turned into a run or the reason it is
// skipped, each CSV row checked as a typed run. The import does the same as it goes (and
// stops early); this gathers everything, for the tests, the fuzz target and the benchmarks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string_view>

#include "exchange/rules/run_record.h"

SourceRuns ReadSourceRuns(const std::uint8_t* bytes, std::size_t size, std::string_view fileName);
// The same for a reader of the caller's, which hands what it reads to the visitor.
class SourceVisitor;
SourceRuns GatherSourceRuns(const std::function<void(SourceVisitor&)>& read);
