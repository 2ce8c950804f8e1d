// Any bytes as an activity file of an import, read once under a name the content decides
// (".gpx": gzip, FIT, GPX or TCX by their marks) and once as ".csv". What must hold:
// - a file either gives items or a reason it could not be read, never both;
// - every run offered for the table is one the table can keep: a date written as
//   MM/DD/YYYY with a month 1..12 and a day 1..31, a distance finite and above 0, a time
//   above 0, practice or competition, notes of at most 254
//   bytes without a NUL; a skipped item always says why;
// - the rule that tells an activity file by its first bytes never reads past them;
// - gzip unpacked whole at once (libdeflate) gives the bytes, or the reason, that zlib's
//   stream gives;
// - a GPX or TCX document read in one pass with no tree gives the activities, figure for
//   figure, or the reason, that pugixml's tree gives;
// - a CSV field written by the exporter's quoting reads back as exactly that field (in
//   UTF-8: a field that is not UTF-8 is read as Windows-1252).
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "db/ansi_text.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/gzip.h"
#include "exchange/readers/source.h"
#include "exchange/readers/source_limit.h"
#include "exchange/readers/whole_inflate.h"
#include "exchange/readers/xml_activities.h"
#include "exchange/rules/source_runs.h"
#include "fuzz/support/fuzz_support.h"

namespace {

bool Digits(const std::string& text, std::size_t from, std::size_t count) {
    for (std::size_t i = from; i < from + count; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

void CheckRun(const RunRecord& run) {
    const std::string& d = run.date;
    FUZZ_CHECK(d.size() == 10 && d[2] == '/' && d[5] == '/');
    FUZZ_CHECK(Digits(d, 0, 2) && Digits(d, 3, 2) && Digits(d, 6, 4));
    const int month = std::stoi(d.substr(0, 2));
    const int day = std::stoi(d.substr(3, 2));
    FUZZ_CHECK(month >= 1 && month <= 12 && day >= 1 && day <= 31);
    FUZZ_CHECK(std::isfinite(run.miles) && run.miles > 0);
    FUZZ_CHECK(run.seconds > 0);
    FUZZ_CHECK(run.kind == 0 || run.kind == 1);
    FUZZ_CHECK(run.notes.size() <= 254 && run.notes.find('\0') == std::string::npos);
}

void CheckSource(const std::uint8_t* data, std::size_t size, std::string_view name) {
    const SourceRuns result = ReadSourceRuns(data, size, name);
    FUZZ_CHECK(result.read || result.items.empty());
    for (const SourceItem& item : result.items) {
        if (item.reason.empty())
            CheckRun(item.run);
        else
            FUZZ_CHECK(!item.label.empty());
    }
}

// Both inflaters agree on any gzip file, to the byte and to the reason.
void CheckGunzip(const std::uint8_t* data, std::size_t size) {
    if (!IsGzip(data, size)) return;
    const Result<std::string> atOnce = Gunzip(data, size, SOURCE_SIZE_LIMIT);
    WholeInflationOff off;
    const Result<std::string> stream = Gunzip(data, size, SOURCE_SIZE_LIMIT);
    FUZZ_CHECK(static_cast<bool>(atOnce) == static_cast<bool>(stream));
    FUZZ_CHECK(atOnce.Reason() == stream.Reason());
    if (atOnce) FUZZ_CHECK(*atOnce == *stream);
}

// Both ways of reading an XML document agree on any bytes.
struct ReadXml {
    std::vector<Activity> activities;
    std::string failure;
    explicit ReadXml(std::string text) {
        const Result<> read = ReadXmlActivities(text.data(), text.size(), [&](const Activity& activity) {
            activities.push_back(activity);
            return true;
        });
        failure = read.Reason();
    }
};

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void CheckOnePass(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const ReadXml onePass(text);
    OnePassOff off;
    const ReadXml tree(text);
    FUZZ_CHECK(onePass.failure == tree.failure);
    FUZZ_CHECK(onePass.activities.size() == tree.activities.size());
    for (std::size_t i = 0; i < tree.activities.size() && i < onePass.activities.size(); ++i) {
        const Activity& a = onePass.activities[i];
        const Activity& b = tree.activities[i];
        FUZZ_CHECK(a.hasStart == b.hasStart && a.start == b.start && a.hasOffset == b.hasOffset &&
                   a.offset == b.offset);
        FUZZ_CHECK(a.hasPosition == b.hasPosition && SameBits(a.latitude, b.latitude) &&
                   SameBits(a.longitude, b.longitude));
        FUZZ_CHECK(SameBits(a.metres, b.metres) && SameBits(a.seconds, b.seconds) &&
                   a.pausesLeftOut == b.pausesLeftOut);
        FUZZ_CHECK(a.sport == b.sport && a.isRun == b.isRun && a.name == b.name);
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::StartInput();

    // A copy of exactly the input's bytes, so that a read past them is caught.
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[size ? size : 1]);
    if (size) std::memcpy(bytes.get(), data, size);

    CheckSource(bytes.get(), size, "activity.gpx");
    CheckSource(bytes.get(), size, "activity.csv");
    LooksLikeActivityFile(bytes.get(), size, "activity.gpx");
    CheckGunzip(bytes.get(), size);
    CheckOnePass(bytes.get(), size);

    const std::string_view field(reinterpret_cast<const char*>(bytes.get()), size);
    std::string line = "x,";
    AppendCsvField(line, field);
    line += "\r\n";
    const auto rows = ParseCsv(line);
    FUZZ_CHECK(rows.size() == 1 && rows[0].fields.size() == 2);
    // A field that is not UTF-8 makes the file Windows-1252, read back in UTF-8.
    const std::string expected =
        IsValidUtf8(field) ? std::string(field) : AnsiToUtf8(field.data(), field.size());
    FUZZ_CHECK(rows[0].fields[0] == "x" && rows[0].fields[1] == expected);
    return 0;
}
