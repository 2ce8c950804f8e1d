// Exporting the table as CSV, written through the layer's file calls, which write a new
// file beside the old one and put it in place only when all of it was written. Numbers are
// written with to_chars, so the user's locale never turns a decimal point into a comma,
// and miles with nine significant digits, enough to read back the same float.
#include "exchange/table/export.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>

#include "db/ansi_text.h"
#include "db/block_text.h"
#include "exchange/readers/csv.h"
#include "platform/platform.h"
#include "state/run_table.h"
#include "values/distance.h"
#include "values/run_date.h"

namespace {

constexpr char HEADER[] = "date,miles,kilometres,seconds,time,kind,notes\r\n";

std::string FloatText(double value, std::chars_format format, int precision) {
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, format, precision);
    return std::string(text, result.ptr);
}

// The miles with nine significant digits, enough to read back the same float; a distance
// so small that they would take an exponent, which no distance may be written with, is
// written in full with as few digits as read it back.
std::string MilesText(float miles) {
    const std::string text = FloatText(miles, std::chars_format::general, 9);
    if (text.find('e') == std::string::npos) return text;
    char full[128];
    const auto result = std::to_chars(full, full + sizeof full, miles, std::chars_format::fixed);
    return result.ec == std::errc{} ? std::string(full, result.ptr) : text;
}

// "YYYY-MM-DD" of a stored "MM/DD/YYYY"; any other text as it stands.
std::string ExportDate(const char* stored) {
    if (const Result<RunDate> date = RunDate::FromStored(stored)) return date->IsoText();
    return AnsiToUtf8(stored, std::strlen(stored));
}

// "H:MM:SS", hours as many as there are.
std::string TimeText(std::int32_t seconds) {
    std::int64_t s = seconds;
    const char* sign = s < 0 ? "-" : "";
    if (s < 0) s = -s;
    char text[40];
    std::snprintf(text, sizeof text, "%s%lld:%02d:%02d", sign, static_cast<long long>(s / 3600),
                  static_cast<int>(s / 60 % 60), static_cast<int>(s % 60));
    return text;
}

std::string KindText(std::int16_t kind) {
    if (kind == 0) return "practice";
    if (kind == 1) return "competition";
    return std::to_string(kind);
}

}  // namespace

std::string RunsCsv() {
    std::string out = HEADER;
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        const RunEntry& run = RunTable[i];
        char date[DATE_BLOCK_SIZE + 1];
        GetBlockText(run.dateBlock, date, sizeof date);
        char notes[NOTES_BLOCK_SIZE + 1];
        const int notesLength = GetBlockText(run.notesBlock, notes, sizeof notes);
        AppendCsvField(out, ExportDate(date));
        out += ',';
        out += MilesText(run.miles);
        out += ',';
        out += FloatText(KilometresOf(run.miles), std::chars_format::fixed, 3);
        out += ',';
        out += std::to_string(run.seconds);
        out += ',';
        out += TimeText(run.seconds);
        out += ',';
        out += KindText(run.kind);
        out += ',';
        AppendCsvField(out, AnsiToUtf8(notes, static_cast<std::size_t>(notesLength)));
        out += "\r\n";
    }
    return out;
}

bool ExportRunsCsv(const char* path) {
    const std::string text = RunsCsv();
    const HFILE file = _lcreat(path, 0);
    if (file == HFILE_ERROR) return false;
    const bool written = _lwrite(file, text.data(), static_cast<UINT>(text.size())) == text.size();
    return _lclose(file) != HFILE_ERROR && written;
}
