// Helpers of the exchange tests: reading a source from a string, gathering what a reader
// hands on, the machine's time zone set for one test, and gzip packing.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

#include "exchange/readers/activity.h"
#include "exchange/readers/result.h"
#include "exchange/rules/source_runs.h"

inline SourceRuns Read(const std::string& bytes, const std::string& name) {
    return ReadSourceRuns(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(), name);
}

// The activities a reader handed on, or why it failed (then none).
struct ActivityFile {
    std::vector<Activity> activities;
    std::string failure;
};

// Runs read(sink) with a sink that keeps every activity.
template <typename Read>
ActivityFile Gather(Read read) {
    ActivityFile file;
    const Result<> result = read([&](const Activity& activity) {
        file.activities.push_back(activity);
        return true;
    });
    file.failure = result.Reason();
    if (!result) file.activities.clear();
    return file;
}

// The reasons of the skipped items and "ok" for the runs, in file order.
inline std::vector<std::string> Outcomes(const SourceRuns& runs) {
    std::vector<std::string> outcomes;
    for (const SourceItem& item : runs.items) outcomes.push_back(item.reason.empty() ? "ok" : item.reason);
    return outcomes;
}

// Each item as "label: ok", or "label: reason detail" when it was skipped.
inline std::vector<std::string> LabelledOutcomes(const SourceRuns& runs) {
    std::vector<std::string> labels;
    for (const SourceItem& item : runs.items)
        labels.push_back(item.label + ": " + (item.reason.empty() ? "ok" : item.reason + " " + item.detail));
    return labels;
}

// Sets TZ for the life of the object, and puts the old one back.
class MachineZone {
public:
    explicit MachineZone(const char* zone) {
        if (const char* old = std::getenv("TZ")) old_ = old;
        setenv("TZ", zone, 1);
        tzset();
    }
    ~MachineZone() {
        if (old_)
            setenv("TZ", old_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    MachineZone(const MachineZone&) = delete;
    MachineZone& operator=(const MachineZone&) = delete;

private:
    std::optional<std::string> old_;
};

// A TCX file of one run of the day ("2024-05-03"), started at 06:30 UTC.
inline std::string RunTcx(const std::string& isoDay, int metres, int seconds) {
    return "<TrainingCenterDatabase><Activities><Activity Sport=\"Running\"><Id>" + isoDay +
           "T06:30:00Z</Id><Lap StartTime=\"" + isoDay + "T06:30:00Z\"><TotalTimeSeconds>" +
           std::to_string(seconds) + "</TotalTimeSeconds><DistanceMeters>" + std::to_string(metres) +
           "</DistanceMeters></Lap></Activity></Activities></TrainingCenterDatabase>";
}

// The bytes packed as one gzip member.
inline std::string Gzipped(const std::string& bytes) {
    z_stream stream{};
    deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY);
    std::string out(deflateBound(&stream, bytes.size()) + 64, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(stream.total_out);
    deflateEnd(&stream);
    return out;
}

// Seconds since 1970 of a UTC time.
inline std::int64_t Utc(int year, int month, int day, int hour, int minute, int second) {
    std::tm t{};
    t.tm_year = year - 1900;
    t.tm_mon = month - 1;
    t.tm_mday = day;
    t.tm_hour = hour;
    t.tm_min = minute;
    t.tm_sec = second;
    return static_cast<std::int64_t>(timegm(&t));
}
