// Recognising a source file and handing it to its reader.
#include "exchange/readers/source.h"

#include <string>

#include "db/ascii.h"
#include "exchange/rules/activity_runs.h"
#include "exchange/rules/csv_runs.h"
#include "exchange/readers/fit_reader.h"
#include "exchange/readers/gzip.h"
#include "exchange/readers/xml_activities.h"

namespace {

SourceRuns RunsOf(const ActivityFile& file) {
    SourceRuns runs;
    runs.failure = file.failure;
    int number = 0;
    for (const Activity& activity : file.activities)
        runs.items.push_back(RunFromActivity(activity, ++number));
    return runs;
}

SourceRuns ReadPlain(const std::uint8_t* bytes, std::size_t size, std::string_view fileName) {
    if (IsFit(bytes, size)) return RunsOf(ReadFitActivities(bytes, size));
    if (ascii::EndsWithIgnoringCase(fileName, ".csv")) return ReadCsvRuns({reinterpret_cast<const char*>(bytes), size});
    return RunsOf(ReadXmlActivities(reinterpret_cast<const char*>(bytes), size));
}

// The local name of the XML document's root element, from the first bytes of the file:
// past a byte order mark, blanks, the declaration, comments and a doctype.
std::string_view RootElement(std::string_view text) {
    if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
    for (;;) {
        while (!text.empty() && ascii::IsBlank(text.front())) text.remove_prefix(1);
        if (!text.starts_with('<')) return {};
        std::string_view end = text.starts_with("<?")     ? "?>"
                               : text.starts_with("<!--") ? "-->"
                               : text.starts_with("<!")   ? ">"
                                                          : "";
        if (end.empty()) break;
        const std::size_t at = text.find(end);
        if (at == std::string_view::npos) return {};
        text.remove_prefix(at + end.size());
    }
    text.remove_prefix(1);
    std::size_t length = 0;
    while (length < text.size() && !ascii::IsBlank(text[length]) &&
           text[length] != '>' && text[length] != '/')
        ++length;
    std::string_view name = text.substr(0, length);
    if (const std::size_t colon = name.rfind(':'); colon != std::string_view::npos)
        name.remove_prefix(colon + 1);
    return name;
}

}  // namespace

bool LooksLikeActivityFile(const std::uint8_t* head, std::size_t size, std::string_view fileName) {
    if (IsGzip(head, size) || IsFit(head, size) || ascii::EndsWithIgnoringCase(fileName, ".csv")) return true;
    const std::string_view root = RootElement({reinterpret_cast<const char*>(head), size});
    return root == "gpx" || root == "TrainingCenterDatabase";
}

SourceRuns ReadSource(const std::uint8_t* bytes, std::size_t size, std::string_view fileName) {
    if (!IsGzip(bytes, size)) return ReadPlain(bytes, size, fileName);
    std::string unpacked;
    SourceRuns runs;
    runs.failure = Gunzip(bytes, size, unpacked);
    if (!runs.failure.empty()) return runs;
    // What the file held before it was packed is named by the name without ".gz".
    if (ascii::EndsWithIgnoringCase(fileName, ".gz")) fileName.remove_suffix(3);
    return ReadPlain(reinterpret_cast<const std::uint8_t*>(unpacked.data()), unpacked.size(), fileName);
}
