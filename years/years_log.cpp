// Finding and reading the databases of a log. Each is read by the same rule as a database
// the program opens (db/stored_database), so a file that is not one, or is damaged, is
// named and left out rather than trusted; the open database is taken from the run table.
#include "years/years_log.h"

#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <system_error>
#include <utility>

#include "db/block_text.h"
#include "db/database.h"
#include "db/stored_database.h"
#include "state/shell.h"
#include "values/ascii.h"
#include "values/run_date.h"

namespace {

using ascii::IsDigit;

// The year of a run's date; none when its stored date is no real day, which leaves the run
// to the year of its database's name.
std::optional<int> RunYear(const char* date) {
    const Result<RunDate> read = StoredDate::Read(date).Date();
    if (!read) return std::nullopt;
    return read->year;
}

// The year a name gives; none when it names none, as most names do.
std::optional<int> NameYearOf(const std::string& path) {
    const Result<NameYear> found = YearInName(path);
    if (!found) return std::nullopt;
    return found->year;
}

std::size_t NameStart(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? 0 : slash + 1;
}

// Every run of the log, gathered by year before the years are laid out in order.
struct Gathering {
    std::map<int, LogYear> years;
    std::vector<LogRun> undated;
    int files = 0;  // databases read

    void Year(int year) { years[year].year = year; }
    // A run goes to the year of its date; one without a date one can read goes to the
    // year its database is named after, if any.
    void Add(const LogRun& run, std::optional<int> nameYear) {
        std::optional<int> year = RunYear(run.date);
        if (!year) year = nameYear;
        if (!year) {
            undated.push_back(run);
            return;
        }
        LogYear& y = years[*year];
        y.year = *year;
        y.runs.push_back(run);
    }
    YearsLog Done(int openYear, std::vector<std::string> leftOut) {
        YearsLog log;
        for (auto& [year, y] : years) log.years.push_back(std::move(y));
        log.undated = std::move(undated);
        log.openYear = openYear;
        log.leftOut = std::move(leftOut);
        log.databasesRead = files;
        return log;
    }
};

LogRun LogRunOf(const StoredRun& stored) {
    LogRun run{};
    std::memcpy(run.date, stored.date, DATE_BLOCK_SIZE - 1);
    run.miles = stored.miles;
    run.seconds = stored.seconds;
    run.kind = stored.kind;
    return run;
}

// Reads one database into the gathering, naming in leftOut a last run cut short; fails,
// naming the file and why, when it could not be read.
Result<> GatherFile(const std::string& path, std::optional<int> nameYear, Gathering& gathering,
                    std::vector<std::string>& leftOut) {
    if (IsNotAFile(path.c_str()))
        return Failure{FailureKind::System, path + " is not a Footlog database file"};
    StoredDatabase database;
    if (Result<> read = ReadStoredDatabase(path.c_str(), database); !read) {
        Failure failure = std::move(read).Error();
        failure.reason = path + " " + failure.reason;
        return failure;
    }
    ++gathering.files;
    if (nameYear) gathering.Year(*nameYear);
    // A run cut short by the file's end is not counted on the zeros that stand for its
    // missing bytes; the file is named for it.
    if (database.cutShort) {
        database.runs.pop_back();
        leftOut.push_back(path + ": its last run, cut short by the end of the file");
    }
    for (const StoredRun& stored : database.runs) gathering.Add(LogRunOf(stored), nameYear);
    return {};
}

// The whole log's list of what it left out: a database that could not be read is named
// there, and the rest are read all the same.
void GatherOrName(const std::string& path, std::optional<int> nameYear, Gathering& gathering,
                  std::vector<std::string>& leftOut) {
    if (const Result<> gathered = GatherFile(path, nameYear, gathering, leftOut); !gathered)
        leftOut.push_back(gathered.Reason());
}

// The files already read, by what they are rather than by how they were named: a database
// named twice, by another path or through a link, counts once.
class ReadOnce {
public:
    // False when path is a file already seen; a path that names nothing is left to the
    // reading, which says why.
    bool First(const std::string& path) {
        struct stat status {};
        if (stat(path.c_str(), &status) != 0) return true;
        return seen_.insert({status.st_dev, status.st_ino}).second;
    }

private:
    std::set<std::pair<dev_t, ino_t>> seen_;
};

}  // namespace

Result<NameYear> YearInName(const std::string& path) {
    const std::size_t start = NameStart(path);
    for (std::size_t end = path.size(); end >= start + 4; --end) {
        const std::size_t at = end - 4;
        if (!std::all_of(path.begin() + at, path.begin() + end, IsDigit)) continue;
        // Exactly four: a longer number is no year.
        if (end < path.size() && IsDigit(path[end])) continue;
        if (at > start && IsDigit(path[at - 1])) continue;
        const int value = std::stoi(path.substr(at, 4));
        if (value < FIRST_RUN_YEAR || value > LAST_RUN_YEAR) continue;
        return NameYear{at, value};
    }
    return Failure{FailureKind::Refused, "names no year"};
}

std::vector<YearFile> FindYearFiles(const std::string& path) {
    const std::size_t start = NameStart(path);
    const std::string folder = start == 0 ? std::string(".") : path.substr(0, start);
    std::string prefix, suffix;
    const Result<NameYear> named = YearInName(path);
    const int openYear = named ? named->year : 0;
    if (named) {
        prefix = path.substr(start, named->place - start);
        suffix = path.substr(named->place + 4);
    } else {
        // What the import names the databases it makes beside this one.
        std::string name = path.substr(start);
        const std::size_t dot = name.find_last_of('.');
        if (dot != std::string::npos && dot > 0) name.resize(dot);
        prefix = name + "-";
        suffix = ".flg";
    }

    std::vector<YearFile> found;
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
        const std::string name = entries->path().filename().string();
        if (name.size() != prefix.size() + 4 + suffix.size()) continue;
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        if (name.compare(prefix.size() + 4, suffix.size(), suffix) != 0) continue;
        const std::string digits = name.substr(prefix.size(), 4);
        if (!std::all_of(digits.begin(), digits.end(), IsDigit)) continue;
        const int year = std::stoi(digits);
        if (year < FIRST_RUN_YEAR || year > LAST_RUN_YEAR || year == openYear) continue;
        found.push_back({year, path.substr(0, start) + name});
    }
    std::sort(found.begin(), found.end(),
              [](const YearFile& a, const YearFile& b) { return a.year < b.year; });
    return found;
}

YearsLog ReadOpenLog() {
    const std::string path(databasePath, strnlen(databasePath, DATABASE_PATH_SIZE));
    const std::optional<int> nameYear = NameYearOf(path);

    Gathering gathering;
    std::vector<std::string> leftOut;
    // The open database as it stands in memory, not as it was last saved.
    int newest = 0;
    for (int i = 0; i <= lastRun && i < MAX_RUNS; ++i) {
        LogRun run{};
        GetBlockText(RunTable[i].dateBlock, run.date, DATE_BLOCK_SIZE);
        run.miles = RunTable[i].miles;
        run.seconds = RunTable[i].seconds;
        run.kind = RunTable[i].kind;
        if (const std::optional<int> year = RunYear(run.date)) newest = std::max(newest, *year);
        gathering.Add(run, nameYear);
    }
    // The open database's year is its name's, or else that of its newest run.
    const int openYear = nameYear ? *nameYear : newest;
    if (openYear != 0) gathering.Year(openYear);

    ReadOnce once;
    once.First(path);
    std::vector<YearFile> files;
    for (YearFile& file : FindYearFiles(path))
        if (once.First(file.path)) files.push_back(std::move(file));
    // Past the limit the oldest years give way: the years a runner looks at are the recent ones.
    const std::size_t past = files.size() > static_cast<std::size_t>(MAX_YEAR_DATABASES)
                                 ? files.size() - static_cast<std::size_t>(MAX_YEAR_DATABASES)
                                 : 0;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (i < past) {
            leftOut.push_back(files[i].path + " (a log reads the newest 100 years besides the open one)");
            continue;
        }
        GatherOrName(files[i].path, files[i].year, gathering, leftOut);
    }
    return gathering.Done(openYear, std::move(leftOut));
}

YearsLog ReadNamedLog(const std::vector<std::string>& paths) {
    Gathering gathering;
    std::vector<std::string> leftOut;
    ReadOnce once;
    int read = 0;
    for (const std::string& path : paths) {
        if (!once.First(path)) continue;
        if (read == MAX_YEAR_DATABASES + 1) {
            leftOut.push_back(path + " (a log reads at most 101 databases)");
            continue;
        }
        ++read;
        GatherOrName(path, NameYearOf(path), gathering, leftOut);
    }
    return gathering.Done(0, std::move(leftOut));
}

Result<int> RunDayOfYear(const char* date) {
    const StoredDate stored = StoredDate::Read(date);
    const RunDate read = TRY(stored.Date());
    return static_cast<int>(TRY(stored.DayNumber()) - 365 * read.year);
}
