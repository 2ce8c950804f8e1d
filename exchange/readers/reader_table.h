// The one table of Footlog's readers of activity files. Each reader declares what it claims
// (a file's name, its first bytes, a table's header) and reads what it claimed; the table
// asks them in its order and the first that claims a file reads it. The walk takes from
// folders and archives the names the readers declare, and looks at the first bytes of a
// file there with the same claims before it unpacks the file in full.
//
// A new reader is a file of its own, which declares its claim and its reading in the form
// of file_reader.h, and a line in the table (reader_table.cpp). A service's CSV list reads
// its header and rows with exchange/services/csv_lists.h; a reader of a service's JSON
// documents is a line of the JSON readers instead (exchange/services/json_lists.cpp), since
// which service's a JSON document is shows only as it is read.
#pragma once

#include <string>
#include <string_view>

#include "exchange/readers/file_reader.h"

class SourceVisitor;

// The first reader that claims the file; none when no reader does.
const FileReader* ClaimingReader(const FileHead& head);
// Why no reader claims a file from its first bytes, in the words its reading would give:
// "not XML" for text that is not, a list of something else (OtherList()) for one of the
// services' documents of no activities, and NotAFormat() for any other document, which may
// hold runs in a shape not known yet.
Failure Unclaimed(const FileHead& head);
// Whether a name found in a folder or an archive (".gz" taken off) is one a reader reads.
bool IsReadersName(std::string_view name);
// The reader that reads the file at path (its last part decides) as a stream; none when
// the file is to be held whole and read by the reader that claims it.
const FileReader* StreamingReader(std::string_view path);

// Reads a plain file held whole (bytes, which the reader may change), named fileName, with
// the reader that claims it, handing what it holds to visitor. A .csv file's header is read
// once, for every reader that claims a table by its columns and for the one that reads it.
Result<> ReadClaimedFile(HeldBytes bytes, std::string_view fileName, SourceVisitor& visitor);
