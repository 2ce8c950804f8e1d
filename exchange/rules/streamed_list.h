// A list read where it lies, on disk or in an archive, in pieces, by the reader of the table
// that streams its name (Apple Health's export.xml): it is often far larger than any file
// the import holds whole.
#pragma once

#include "exchange/readers/file_reader.h"
#include "exchange/readers/source_walk.h"
#include "exchange/rules/run_record.h"

// The runs of a list file the walk found or the user named, as ReadSourceRuns gives them
// for a file held whole. What it unpacks or reads spends meter's budget as it streams past
// (ZipArchive::Stream), and the reading ends at meter's stop.
SourceRuns ReadStreamedList(const SourceFile& file, const FileReader& reader, const WorkMeter& meter = {});
// The same with the reader that streams the file's name; NotAFormat() when none does.
SourceRuns ReadStreamedList(const SourceFile& file, const WorkMeter& meter = {});
