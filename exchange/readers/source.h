// Reading one source of an import, whatever it holds: GPX, TCX, FIT, CSV or a service's
// list, plain or gzip-compressed. gzip is known by its magic and unpacked; which reader
// reads what it holds, the table of readers says (reader_table.h).
//
// A source hands on what it holds as it reads it, file by file, so that the import can
// stop reading as soon as the runs found can no longer fit the table, and no source holds
// more than its bytes and one file's parse. A plain or gzip file is a source of one file.
//
// This is the one entry for any bytes from outside (the fuzz target calls it): it gives a
// clean result or a reason, never reads out of bounds, never crashes, and no allocation
// that fails ends the process: a file that cannot be held fails as "too large".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "exchange/readers/activity.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/result.h"
#include "exchange/readers/source_limit.h"
#include "exchange/readers/work_budget.h"

// What reading a source hands on. Each file of the source is begun, then its activities or
// its table of rows are handed on, then it is ended.
class SourceVisitor {
public:
    virtual ~SourceVisitor() = default;
    // A file of the source begins; name is the source's own for a plain file.
    virtual void BeginFile(std::string_view name) = 0;
    // One activity of the file, in file order. False stops the reading of the source.
    virtual bool TakeActivity(const Activity& activity) = 0;
    // A CSV file no service's list claims: its header, and its rows to read as far as
    // wanted. False stops the reading of the source.
    virtual bool TakeTable(const CsvHeader& header, CsvReader& rows) = 0;
    // The file ended: read, or failed for this reason. What a failed file handed on
    // before it failed does not count.
    virtual void EndFile(const Result<>& read) = 0;
};

// Reads the source held in bytes (which it takes, to parse in place and to free as soon as
// they are unpacked) and named fileName, handing what it holds to visitor. What it unpacks
// and parses is told to meter as it goes.
void ReadSource(std::string bytes, std::string_view fileName, SourceVisitor& visitor,
                const WorkMeter& meter = {});

// How many first bytes tell what a file is.
constexpr std::size_t SNIFFED_BYTES = 4096;
// Whether a file whose first bytes (all of them when complete) are head, named fileName,
// can be an activity file at all, gzip's content looked into: a file that cannot is refused
// from its head, with the reason its reader would give, before it is unpacked in full.
Result<> SniffActivityFile(const std::string& head, bool complete, std::string_view fileName);
// Whether a file is an activity file by the same rule, from its first bytes (a few
// kilobytes are enough) and its name: gzip, or a file a reader of the table claims from
// its head (FIT, a GPX or TCX document, a .csv or .json file, Apple's export.xml). A
// database file is none of these.
bool LooksLikeActivityFile(const std::uint8_t* head, std::size_t size, std::string_view fileName);
