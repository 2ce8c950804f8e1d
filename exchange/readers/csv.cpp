// The RFC 4180 reader and writer. The reader is lenient where the RFC leaves a file
// malformed (text after a closing quote is kept, a bare quote inside an unquoted field is
// an ordinary character), since spreadsheets write such files and the fields still read.
#include "exchange/readers/csv.h"

std::vector<CsvRow> ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    std::size_t pos = 0;
    int line = 1;
    const std::size_t size = text.size();
    while (pos < size) {
        CsvRow row;
        row.line = line;
        std::string field;
        bool rowEnded = false;
        while (!rowEnded) {
            field.clear();
            if (pos < size && text[pos] == '"') {
                ++pos;
                for (;;) {
                    if (pos >= size) {
                        row.unclosed = true;
                        break;
                    }
                    const char c = text[pos++];
                    if (c == '"') {
                        if (pos < size && text[pos] == '"') {
                            field += '"';
                            ++pos;
                            continue;
                        }
                        break;
                    }
                    if (c == '\n') ++line;
                    field += c;
                }
            }
            // The unquoted part (or what follows a closing quote) runs to a comma or line end.
            while (pos < size && text[pos] != ',' && text[pos] != '\n' && text[pos] != '\r')
                field += text[pos++];
            row.fields.push_back(field);
            if (pos >= size) {
                rowEnded = true;
            } else if (text[pos] == ',') {
                ++pos;
            } else {
                if (text[pos] == '\r') ++pos;
                if (pos < size && text[pos] == '\n') ++pos;
                ++line;
                rowEnded = true;
            }
        }
        const bool empty = row.fields.size() == 1 && row.fields[0].empty() && !row.unclosed;
        if (!empty) rows.push_back(std::move(row));
    }
    return rows;
}

void AppendCsvField(std::string& out, std::string_view field) {
    if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
        out += field;
        return;
    }
    out += '"';
    for (char c : field) {
        if (c == '"') out += '"';
        out += c;
    }
    out += '"';
}
