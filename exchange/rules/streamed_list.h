// Apple Health's export.xml read where it lies, on disk or in an archive, in pieces: it is
// often far larger than any file the import holds whole.
#pragma once

#include "exchange/readers/source_walk.h"
#include "exchange/rules/run_record.h"

// The runs of a list file the walk found or the user named, as ReadSourceRuns gives them
// for a file held whole.
SourceRuns ReadStreamedList(const SourceFile& file);
