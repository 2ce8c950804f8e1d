// The RFC 4180 reader and writer. The reader is lenient where the RFC leaves a file
// malformed (text after a closing quote is kept, a bare quote inside an unquoted field is
// an ordinary character), since spreadsheets write such files and the fields still read.
#include "exchange/readers/csv.h"

#include <algorithm>
#include <cstring>

#include "db/ansi_text.h"
#include "db/ascii.h"

namespace {

// The length of the UTF-8 sequence at p (1 for ASCII), or 0 when none begins there.
int SequenceLength(const unsigned char* p, const unsigned char* end) {
    if (*p < 0x80) return 1;
    int more = 0;
    char32_t c = 0, least = 0;
    if ((*p & 0xE0) == 0xC0) {
        more = 1, c = *p & 0x1F, least = 0x80;
    } else if ((*p & 0xF0) == 0xE0) {
        more = 2, c = *p & 0x0F, least = 0x800;
    } else if ((*p & 0xF8) == 0xF0) {
        more = 3, c = *p & 0x07, least = 0x10000;
    } else {
        return 0;
    }
    if (end - p <= more) return 0;
    for (int i = 1; i <= more; ++i) {
        if ((p[i] & 0xC0) != 0x80) return 0;
        c = c << 6 | (p[i] & 0x3F);
    }
    if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return 0;
    return more + 1;
}

// Whether the text holds a character of more than one byte written as UTF-8 writes it:
// the mark of a file written in UTF-8, where Windows-1252 text seldom makes one.
bool HasUtf8Character(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    for (; p < end; ++p)
        if (*p >= 0xC0 && SequenceLength(p, end) > 1) return true;
    return false;
}

}  // namespace

bool IsValidUtf8(std::string_view text) {
    const auto* p = reinterpret_cast<const unsigned char*>(text.data());
    const auto* end = p + text.size();
    while (p < end) {
        const int length = SequenceLength(p, end);
        if (length == 0) return false;
        p += length;
    }
    return true;
}

CsvReader::CsvReader(std::string_view text)
    : text_(text), utf8_(IsValidUtf8(text)), mixed_(!utf8_ && HasUtf8Character(text)) {
    // A byte order mark is no text of the file's, whatever the rest turns out to be.
    if (text_.starts_with("\xEF\xBB\xBF")) pos_ = 3;
}

// Past the line end at pos_ (CRLF, LF or a lone CR), counting the line.
void CsvReader::SkipLineEnd() {
    if (pos_ < text_.size() && text_[pos_] == '\r') ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    ++line_;
}

void CsvReader::SkipRestOfRecord() {
    const std::size_t size = text_.size();
    for (;;) {
        // At the start of a field: a quoted one may hold commas and line breaks.
        if (pos_ < size && text_[pos_] == '"') {
            ++pos_;
            for (;;) {
                const std::size_t quote = text_.find('"', pos_);
                const std::string_view part =
                    text_.substr(pos_, quote == std::string_view::npos ? size - pos_ : quote - pos_);
                line_ += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
                if (quote == std::string_view::npos) {
                    unclosed_ = true;
                    pos_ = size;
                    return;
                }
                pos_ = quote + 1;
                if (pos_ < size && text_[pos_] == '"') {
                    ++pos_;
                    continue;
                }
                break;
            }
        }
        // Unquoted text runs to the line end, unless a later field of the line is quoted: a
        // quote right after a comma.
        std::size_t i = pos_;
        while (i < size && text_[i] != '\n' && text_[i] != '\r' && !(text_[i] == '"' && text_[i - 1] == ','))
            ++i;
        pos_ = i;
        if (pos_ < size && text_[pos_] == '"') continue;
        if (pos_ < size) SkipLineEnd();
        return;
    }
}

bool CsvReader::Next(const FieldSink& take) {
    const std::size_t size = text_.size();
    while (pos_ < size) {
        recordLine_ = line_;
        unclosed_ = false;
        recordAnsi_ = false;
        std::size_t column = 0;
        for (;;) {
            // Past the last kept column the rest of the record is passed over in one go.
            if (!kept_.empty() && column >= kept_.size() && column > 0) {
                SkipRestOfRecord();
                return true;
            }
            const bool keep = Kept(column);
            field_.clear();
            std::size_t length = 0;  // of the field's text, kept or not
            if (pos_ < size && text_[pos_] == '"') {
                ++pos_;
                for (;;) {
                    const std::size_t quote = text_.find('"', pos_);
                    const std::size_t stop = quote == std::string_view::npos ? size : quote;
                    const std::string_view part = text_.substr(pos_, stop - pos_);
                    line_ += static_cast<int>(std::count(part.begin(), part.end(), '\n'));
                    if (keep) field_ += part;
                    length += part.size();
                    pos_ = stop;
                    if (quote == std::string_view::npos) {
                        unclosed_ = true;
                        break;
                    }
                    ++pos_;
                    if (pos_ < size && text_[pos_] == '"') {
                        if (keep) field_ += '"';
                        ++length;
                        ++pos_;
                        continue;
                    }
                    break;
                }
            }
            // The unquoted part (or what follows a closing quote) runs to a comma or line end.
            std::size_t stop = pos_;
            while (stop < size && text_[stop] != ',' && text_[stop] != '\n' && text_[stop] != '\r') ++stop;
            if (keep) field_ += text_.substr(pos_, stop - pos_);
            length += stop - pos_;
            pos_ = stop;
            const bool last = pos_ >= size || text_[pos_] != ',';
            // A record of one empty field is an empty line, and gives no record.
            if (column == 0 && last && length == 0 && !unclosed_) break;
            if (keep) {
                // Each field by itself: a spreadsheet row pasted from elsewhere may bring
                // its own encoding into a file of another.
                if (utf8_ || IsValidUtf8(field_)) {
                    take(column, field_);
                } else {
                    recordAnsi_ = true;
                    converted_ = AnsiToUtf8(field_.data(), field_.size());
                    take(column, converted_);
                }
            }
            if (last) {
                if (pos_ < size) SkipLineEnd();
                return true;
            }
            ++pos_;
            ++column;
        }
        if (pos_ < size) SkipLineEnd();
    }
    return false;
}

CsvHeader ReadCsvHeader(CsvReader& reader) {
    CsvHeader header;
    // The names are looked at one at a time, and only those of the first columns are held.
    reader.KeepOnly(std::vector<bool>(CSV_HEADER_COLUMNS, true));
    header.read = reader.Next([&](std::size_t, std::string_view field) {
        const std::string_view name = ascii::Trim(field);
        if (ascii::ToLower(name).find("distance") != std::string::npos) header.namesDistance = true;
        header.names.emplace_back(name.size() <= CSV_NAME_MOST ? name : std::string_view());
    });
    reader.KeepOnly({});
    return header;
}

std::vector<CsvRow> ParseCsv(std::string_view text) {
    std::vector<CsvRow> rows;
    CsvReader reader(text);
    CsvRow row;
    while (reader.Next([&](std::size_t, std::string_view field) { row.fields.emplace_back(field); })) {
        row.line = reader.Line();
        row.unclosed = reader.Unclosed();
        rows.push_back(std::move(row));
        row = CsvRow();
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
