// The form every reader of activity files takes in the table of readers (reader_table.h):
// what it claims, told from a file's name and first bytes, and how it reads a file it
// claimed. A reader declares both beside its own code; the table lists them in order.
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/result.h"

class CsvReader;
struct CsvHeader;
class SourceVisitor;

// What a reader is shown of a file to claim it.
struct FileHead {
    // The file's name as it came (a path, or the last part of one), ".gz" taken off.
    std::string_view name;
    // Its first bytes (a few kilobytes, when a file in an archive is looked at before it is
    // unpacked), or all of them when complete.
    std::string_view bytes;
    bool complete = false;
    // The header of a .csv file held whole, read once for every reader that claims a table
    // by its columns; none for any other file, and for a head.
    const CsvHeader* header = nullptr;
};

// A file's bytes held whole, wherever they are held (a string read from disk, a buffer a
// gzip file was unpacked into at once), which its reader may change as it parses them.
struct HeldBytes {
    char* text;
    std::size_t length;
    char* data() const { return text; }
    std::size_t size() const { return length; }
    operator std::string_view() const { return {text, length}; }
};

// A file held whole that a reader claimed, to read.
struct ClaimedFile {
    std::string_view name;
    // Its bytes: the reader may parse them where they lie, and change them.
    HeldBytes bytes;
    // For a .csv file: its header, and its rows on from the same reader.
    const CsvHeader* header = nullptr;
    CsvReader* rows = nullptr;
    // Where each activity read goes: false when no more are wanted, and the reading stops.
    const ActivitySink& take;
    // Where a table of runs goes, for the one reader that reads no activities.
    SourceVisitor& visitor;
};

// A list read in pieces as they come from where it lies, never held whole.
class ListStream {
public:
    virtual ~ListStream() = default;
    // The next piece of the text; false when the reading is over (failed, or the sink wants
    // no more): Finish says which.
    virtual bool Feed(std::string_view piece) = 0;
    // The text has ended: done, or why not.
    virtual Result<> Finish() = 0;
};

struct FileReader {
    // What it reads, as the tests name it.
    std::string_view what;
    // The endings of the names it reads when found in a folder or an archive, each after a
    // blank (".gpx .tcx"); a file the user names is offered whatever its name.
    std::string_view endings;
    // Whether it reads the file.
    bool (*claims)(const FileHead& head);
    // Reads a file it claimed, handing on what it holds; or why it cannot.
    Result<> (*read)(ClaimedFile& file);
    // The names of the lists it reads as a stream instead, wherever they lie, since they may
    // be far larger than any file held whole (a file's last part, case ignored, each after a
    // blank); and the stream that reads one. None for most readers.
    std::string_view streamedNames;
    std::unique_ptr<ListStream> (*stream)(const ActivitySink& take);
};
