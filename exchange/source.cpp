// Recognising a source file and handing it to its reader.
#include "exchange/source.h"

#include <cctype>
#include <string>

#include "exchange/activity_runs.h"
#include "exchange/csv_runs.h"
#include "exchange/fit_reader.h"
#include "exchange/gzip.h"
#include "exchange/xml_activities.h"

namespace {

// Compares case-insensitively by lowering only the name's bytes, so every ending passed in must
// already be lower case: "RUN.GPX" matches ".gpx". The cast to unsigned char keeps tolower defined
// for bytes above 127.
bool EndsWith(std::string_view name, std::string_view ending) {
    if (name.size() < ending.size()) return false;
    for (std::size_t i = 0; i < ending.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) != ending[i])
            return false;
    return true;
}

// Numbers the activities from 1 in file order, and passes the reader's failure on even when it
// kept activities.
SourceRuns RunsOf(const ActivityFile& file) {
    SourceRuns runs;
    runs.failure = file.failure;
    int number = 0;
    for (const Activity& activity : file.activities)
        runs.items.push_back(RunFromActivity(activity, ++number));
    return runs;
}

// FIT is tested by content before the name, so a FIT file named .csv is still read as FIT.
// Whatever is neither goes to the XML reader, which tells GPX from TCX or refuses.
SourceRuns ReadPlain(const std::uint8_t* bytes, std::size_t size, std::string_view fileName) {
    if (IsFit(bytes, size)) return RunsOf(ReadFitActivities(bytes, size));
    if (EndsWith(fileName, ".csv")) return ReadCsvRuns({reinterpret_cast<const char*>(bytes), size});
    return RunsOf(ReadXmlActivities(reinterpret_cast<const char*>(bytes), size));
}

}  // namespace

bool IsActivityFileName(std::string_view fileName) {
    for (std::string_view ending : {".gpx", ".tcx", ".fit", ".csv", ".gz"})
        if (EndsWith(fileName, ending)) return true;
    return false;
}

// Only the outer layer is unpacked: gzip inside gzip reaches ReadPlain packed. A failed unpack
// gives its reason and no items.
SourceRuns ReadSource(const std::uint8_t* bytes, std::size_t size, std::string_view fileName) {
    if (!IsGzip(bytes, size)) return ReadPlain(bytes, size, fileName);
    std::string unpacked;
    SourceRuns runs;
    runs.failure = Gunzip(bytes, size, unpacked);
    if (!runs.failure.empty()) return runs;
    // What the file held before it was packed is named by the name without ".gz".
    if (EndsWith(fileName, ".gz")) fileName.remove_suffix(3);
    return ReadPlain(reinterpret_cast<const std::uint8_t*>(unpacked.data()), unpacked.size(), fileName);
}
