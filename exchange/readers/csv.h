// Comma-separated values as RFC 4180 writes them: fields separated by commas, records by
// line ends, and a field in double quotes when it holds a comma, a quote or a line break
// (a quote inside doubled).
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// Reads the records of a CSV text one at a time, so that no more of a file is held than
// one field: a line of fifty million commas costs no memory, and a reader can stop early.
//
// The encoding is decided for each field: UTF-8 when the field is valid UTF-8 (a byte
// order mark is passed over), otherwise Windows-1252, which is what a spreadsheet's plain
// CSV export writes. One stray byte thus spoils no other field. Fields are handed on in
// UTF-8 either way.
class CsvReader {
public:
    // column counts from 0; field is valid only during the call.
    using FieldSink = std::function<void(std::size_t column, std::string_view field)>;

    // The text must outlive the reader.
    explicit CsvReader(std::string_view text);

    // Reads the next record, handing each of its fields that is kept to take, in order;
    // false when the text has no more records. Lines may end with CRLF, LF or CR; line
    // breaks inside quotes are kept as they stand. Empty lines give no record.
    bool Next(const FieldSink& take);
    // From now on only the columns marked true are handed on; the others are passed over
    // without being kept. At first every column is.
    void KeepOnly(std::vector<bool> columns) { kept_ = std::move(columns); }

    // The line of the file where the record last read begins, from 1.
    int Line() const { return recordLine_; }
    // Whether that record ends in a quoted field the file never closes: it ran to the end
    // of the file.
    bool Unclosed() const { return unclosed_; }
    // Whether the whole text is valid UTF-8.
    bool IsUtf8() const { return utf8_; }
    // Whether a kept field of the record last read was read as Windows-1252 while the text
    // elsewhere holds UTF-8 characters: a row worth naming, since its text may be either.
    bool RecordReadAsWindows1252InUtf8() const { return recordAnsi_ && mixed_; }

private:
    bool Kept(std::size_t column) const { return kept_.empty() || (column < kept_.size() && kept_[column]); }
    void SkipLineEnd();
    // Passes over what is left of the record at pos_, to the start of the next one.
    void SkipRestOfRecord();

    std::string_view text_;
    std::size_t pos_ = 0;
    bool utf8_ = true;
    bool mixed_ = false;  // not valid UTF-8, but with UTF-8 characters in it
    bool recordAnsi_ = false;
    int line_ = 1;
    int recordLine_ = 0;
    bool unclosed_ = false;
    std::vector<bool> kept_;
    std::string field_;
    std::string converted_;
};

// Whether the bytes are UTF-8 as the standard allows it: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.
bool IsValidUtf8(std::string_view text);

struct CsvRow {
    int line = 0;  // the line of the file where the record begins, from 1
    std::vector<std::string> fields;
    // A quoted field that the file never closes: the record runs to the end of the file.
    bool unclosed = false;
};

// The first record of a CSV text, read once for every reader that looks at it: each reader
// of tables claims a file by its header's names, and the one that claims it reads its rows
// on from the same CsvReader.
//
// Only the first CSV_HEADER_COLUMNS columns count, and a name longer than CSV_NAME_MOST
// bytes is held as none (no column of any table is named so): a header of millions of
// columns, or of columns named with megabytes, costs no more than a real one.
constexpr std::size_t CSV_HEADER_COLUMNS = 4096;
constexpr std::size_t CSV_NAME_MOST = 256;
struct CsvHeader {
    // The text has a first record.
    bool read = false;
    // The names of its first columns, blanks trimmed; empty for one too long.
    std::vector<std::string> names;
    // Whether a name, however long, holds the word "distance" in any case: a table that
    // does may hold runs even when no reader claims it.
    bool namesDistance = false;
};
// Reads the first record of reader's text as a header; the reader then stands at the first
// row.
CsvHeader ReadCsvHeader(CsvReader& reader);

// Every record of a text with all its fields, as CsvReader reads them.
std::vector<CsvRow> ParseCsv(std::string_view text);
// Appends one field, quoted when RFC 4180 needs it.
void AppendCsvField(std::string& out, std::string_view field);
