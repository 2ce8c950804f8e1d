// The table of readers, and the CSV table of runs, which is read by the visitor's rules.
#include "exchange/readers/reader_table.h"

#include <optional>

#include "db/ascii.h"
#include "exchange/readers/csv.h"
#include "exchange/readers/file_kinds.h"
#include "exchange/readers/fit_reader.h"
#include "exchange/readers/source.h"
#include "exchange/readers/xml_activities.h"
#include "exchange/services/apple_health.h"
#include "exchange/services/json_lists.h"
#include "exchange/services/runkeeper_list.h"
#include "exchange/services/strava_list.h"

namespace {

// A .csv file no service's list claims: a spreadsheet's table of runs, whose header names
// its columns. Its rows are checked as typed runs by the visitor.
bool ClaimsCsvTable(const FileHead& head) { return ascii::EndsWithIgnoringCase(head.name, ".csv"); }

Result<> ReadCsvTable(ClaimedFile& file) {
    file.visitor.TakeTable(*file.header, *file.rows);
    return {};
}

// FIT first: its header marks it whatever its name. The services' lists before the plain
// table and the XML reader, which take what no list claims.
constexpr FileReader READERS[] = {
    // what, endings, claims, read, streamed names, stream
    {"FIT", ".fit", ClaimsFit, ReadFitFile, "", nullptr},
    {"Strava's activities.csv", ".csv", ClaimsStravaList, ReadStravaFile, "", nullptr},
    {"Runkeeper's cardioActivities.csv", ".csv", ClaimsRunkeeperList, ReadRunkeeperFile, "", nullptr},
    {"a service's JSON document", ".json", ClaimsServiceJson, ReadServiceJson, "", nullptr},
    {"Apple Health's export.xml", ".xml", ClaimsAppleHealth, ReadAppleHealthFile, "export.xml",
     StreamAppleHealth},
    {"a CSV table of runs", ".csv", ClaimsCsvTable, ReadCsvTable, "", nullptr},
    {"GPX or TCX", ".gpx .tcx .xml", ClaimsXmlActivities, ReadXmlFile, "", nullptr},
};

// Whether name is one of the words of list, each after a blank; as an ending of name, or
// the whole of it.
bool Listed(std::string_view name, std::string_view list, bool ending) {
    while (!list.empty()) {
        const std::size_t blank = list.find(' ');
        const std::string_view word = list.substr(0, blank);
        if (!word.empty() &&
            (ending ? ascii::EndsWithIgnoringCase(name, word) : ascii::EqualsIgnoringCase(name, word)))
            return true;
        list.remove_prefix(blank == std::string_view::npos ? list.size() : blank + 1);
    }
    return false;
}

}  // namespace

const FileReader* ClaimingReader(const FileHead& head) {
    for (const FileReader& reader : READERS)
        if (reader.claims(head)) return &reader;
    return nullptr;
}

Failure Unclaimed(const FileHead& head) {
    std::string_view text = head.bytes;
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    while (!text.empty() && ascii::IsBlank(text.front())) text.remove_prefix(1);
    if (!text.starts_with('<')) return Failure{FailureKind::Malformed, "not XML"};
    return XmlOfNoActivities(XmlRootName(text)) ? OtherList() : NotAFormat();
}

bool IsReadersName(std::string_view name) {
    for (const FileReader& reader : READERS)
        if (Listed(name, reader.endings, true)) return true;
    return false;
}

const FileReader* StreamingReader(std::string_view path) {
    if (const std::size_t slash = path.find_last_of('/'); slash != std::string_view::npos)
        path.remove_prefix(slash + 1);
    for (const FileReader& reader : READERS)
        if (reader.stream && Listed(path, reader.streamedNames, false)) return &reader;
    return nullptr;
}

Result<> ReadClaimedFile(HeldBytes bytes, std::string_view fileName, SourceVisitor& visitor) {
    FileHead head{fileName, bytes, true};
    std::optional<CsvReader> rows;
    CsvHeader header;
    if (ascii::EndsWithIgnoringCase(fileName, ".csv")) {
        rows.emplace(bytes);
        header = ReadCsvHeader(*rows);
        head.header = &header;
    }
    const FileReader* reader = ClaimingReader(head);
    if (!reader) return Unclaimed(head);
    const ActivitySink take = [&](const Activity& activity) { return visitor.TakeActivity(activity); };
    ClaimedFile file{fileName, bytes, head.header, rows ? &*rows : nullptr, take, visitor};
    return reader->read(file);
}
