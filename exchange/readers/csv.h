// Comma-separated values as RFC 4180 writes them: fields separated by commas, records by
// line ends, and a field in double quotes when it holds a comma, a quote or a line break
// (a quote inside doubled).
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct CsvRow {
    int line = 0;  // the line of the file where the record begins, from 1
    std::vector<std::string> fields;
    // A quoted field that the file never closes: the record runs to the end of the file.
    bool unclosed = false;
};

// Splits text into records. Lines may end with CRLF or LF; line breaks inside quotes are
// kept as they stand. Empty lines give no record.
std::vector<CsvRow> ParseCsv(std::string_view text);
// Appends one field, quoted when RFC 4180 needs it.
void AppendCsvField(std::string& out, std::string_view field);
