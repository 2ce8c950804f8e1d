// Writes examples/sample.flg: two years (1994 and 1995) of one runner's log, with the
// program's own run table and SaveDatabase, so the sample is exactly what Footlog writes.
//
// The runner trains five or six days a week: easy runs, a track or tempo session, a long
// run at the weekend that grows before each marathon, and some races from 5K to the
// marathon. Paces improve slowly over the two years; now and then a week is lost to a
// cold or travel. A holiday in France is logged in kilometres. The numbers come from a
// fixed seed, so the file is the same at every run of this tool.
//
// Usage: make_sample OUT.flg
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "db/block_text.h"
#include "db/database.h"
#include "db/fields.h"
#include "state/run_table.h"
#include "state/shell.h"

namespace {

std::mt19937 randomNumbers(1994);

double Uniform(double low, double high) { return low + (high - low) * (randomNumbers() / 4294967296.0); }
int Below(int n) { return static_cast<int>(randomNumbers() % static_cast<unsigned>(n)); }
template <std::size_t N>
const char* OneOf(const char* const (&texts)[N]) {
    return texts[Below(static_cast<int>(N))];
}

struct Race {
    int month, day, year;
    float miles;
    const char* notes;
    bool kilometres;  // the distance was typed in kilometres
};

// Race paces follow from the runner's fitness on the day; the notes say how it went.
const Race RACES[] = {
    {3, 20, 1994, 3.1f, "St. Patrick's Day 5K. Went out too fast, held on.", false},
    {4, 17, 1994, 6.2f, "Spring 10K in the park. Windy on the back stretch.", false},
    {6, 12, 1994, 9.3f, "Riverfront 15K, hot and humid. Walked two water stops.", false},
    {9, 18, 1994, 13.1f, "Harvest Half Marathon. Even splits, felt strong.", false},
    {10, 30, 1994, 26.2f, "Fall City Marathon - my first! Hit the wall at 21, finished smiling.", false},
    {11, 24, 1994, 5.0f, "Turkey Trot 5 miler with the family.", false},
    {2, 19, 1995, 6.2f, "Valentine 10K. Icy in places, PR anyway.", false},
    {4, 9, 1995, 8.0f, "Lakeside 8K, 2nd in age group.", true},
    {5, 7, 1995, 13.1f, "Bay Bridge Half. New PR by 3 minutes.", false},
    {7, 4, 1995, 4.0f, "Independence Day 4 miler, fireworks after.", false},
    {10, 15, 1995, 26.2f, "City Marathon: PR! Negative split, 2nd half 2 min faster.", false},
    {12, 10, 1995, 3.1f, "Jingle Bell 5K in a Santa hat.", false},
};

const char* const EASY_NOTES[] = {
    "Easy loop around the park",
    "Easy, legs heavy from Saturday",
    "Recovery jog with Dave",
    "Treadmill at the Y, raining hard",
    "Early morning, nice sunrise over the lake",
    "Easy on the canal path",
    "Felt good, kept it easy anyway",
    "Lunchtime run from the office",
    "",
    "",
};
const char* const SESSION_NOTES[] = {
    "Track: 6 x 800 m, 90 s jog between", "Track: 12 x 400 m",    "Hill repeats on Elm St. x 8",
    "Tempo: 3 mi steady in the middle",   "Fartlek in the woods", "Track: 4 x 1 mile, last one hard",
};
const char* const LONG_NOTES[] = {
    "Long run on the river trail",
    "Long run with the club, chatty pace",
    "Long run, last 3 mi at marathon pace",
    "Long and slow, tried the new gels",
    "Long run: out and back to the lighthouse",
};
const char* const HOLIDAY_NOTES[] = {
    "Vacation: along the Loire, croissant at the caf\xe9 after",
    "Vacation: vineyard roads, very hilly",
    "Vacation: easy by the river",
};

// The miles of a distance typed as the sample's runner types it, which is always a distance.
float TypedMiles(const char* typed, bool inMiles) {
    const Result<float> miles = ParseDistance(typed, inMiles);
    if (!miles) std::abort();
    return *miles;
}

// Fitness from 0 (January 1994) to 1 (December 1995): paces in seconds per mile.
double EasyPace(double fitness) { return 555 - 55 * fitness; }
double RacePace(double fitness, float miles) {
    const double base = 440 - 40 * fitness;  // 5K pace
    return base * (1 + 0.06 * std::log2(miles / 3.1));
}

int DayOf(int month, int day, int year) {
    char date[40];  // room for any three ints
    std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
    return StoredDate::Read(date).Place();
}

// Weeks before a marathon: the long runs grow to 20 miles and taper in the last two weeks.
double LongRunMiles(int dayNumber) {
    double miles = 9 + Uniform(0, 2);
    for (const Race& race : RACES) {
        if (race.miles < 26) continue;
        const int raceDay = DayOf(race.month, race.day, race.year);
        const int weeks = (raceDay - dayNumber) / 7;
        if (weeks >= 3 && weeks <= 14) miles = std::max(miles, 20.0 - (weeks - 3) * 0.9);
        if (weeks >= 0 && weeks < 3) miles = 8 + weeks * 3;
    }
    return miles;
}

bool AddRun(const char* date, float miles, std::int32_t seconds, std::int16_t kind, const char* notes) {
    if (lastRun + 1 >= MAX_RUNS) return false;
    RunEntry& run = RunTable[lastRun + 1];
    run.dateBlock = GlobalAlloc(GHND, DATE_BLOCK_SIZE);
    run.notesBlock = GlobalAlloc(GHND, NOTES_BLOCK_SIZE);
    if (run.dateBlock == NULL_HGLOBAL || run.notesBlock == NULL_HGLOBAL) return false;
    SetBlockText(run.dateBlock, date);
    SetBlockText(run.notesBlock, notes);
    run.miles = miles;
    run.seconds = seconds;
    run.kind = kind;
    ++lastRun;
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_sample OUT.flg\n");
        return 2;
    }
    lastRun = -1;
    int skipDays = 0;
    int weekday = 5;  // 0 is Monday; 1 January 1994 was a Saturday
    const int firstDay = StoredDate::Read("01/01/1994").Place();
    const int totalDays = 2 * 365;

    for (int year = 1994; year <= 1995; ++year) {
        for (int month = 1; month <= 12; ++month) {
            for (int day = 1; day <= DaysInMonth(month, year); ++day, weekday = (weekday + 1) % 7) {
                char date[40];
                std::snprintf(date, sizeof date, "%02d/%02d/%04d", month, day, year);
                const int dayNumber = StoredDate::Read(date).Place();
                const double fitness = static_cast<double>(dayNumber - firstDay) / totalDays;

                const Race* race = nullptr;
                bool raceTomorrow = false;
                for (const Race& r : RACES) {
                    const int raceDay = DayOf(r.month, r.day, r.year);
                    if (raceDay == dayNumber) race = &r;
                    if (raceDay == dayNumber + 1) raceTomorrow = true;
                }
                if (race) {
                    float miles = race->miles;
                    if (race->kilometres) {
                        char typed[16];
                        std::snprintf(typed, sizeof typed, "%g", miles);
                        miles = TypedMiles(typed, false);
                    }
                    const double pace = RacePace(fitness, miles) * Uniform(0.98, 1.03);
                    AddRun(date, miles, static_cast<std::int32_t>(miles * pace), 1, race->notes);
                    continue;
                }

                // A cold or a busy week now and then; otherwise Monday and Friday are rest days.
                if (skipDays > 0) {
                    --skipDays;
                    continue;
                }
                if (Below(60) == 0) {
                    skipDays = 2 + Below(5);
                    continue;
                }
                if (weekday == 0 || weekday == 4 || raceTomorrow || Below(12) == 0) continue;

                const bool holiday = year == 1995 && month == 8 && day >= 5 && day <= 19;
                float miles;
                double pace = EasyPace(fitness) * Uniform(0.96, 1.05);
                const char* notes;
                std::int16_t kind = 0;
                if (holiday) {
                    char typed[16];
                    std::snprintf(typed, sizeof typed, "%d", 6 + 2 * Below(4));  // kilometres
                    miles = TypedMiles(typed, false);
                    notes = OneOf(HOLIDAY_NOTES);
                } else if (weekday == 5) {
                    miles = static_cast<float>(LongRunMiles(dayNumber));
                    pace *= 1.03;
                    notes = OneOf(LONG_NOTES);
                } else if (weekday == 1 || (weekday == 3 && Below(3) == 0)) {
                    miles = static_cast<float>(5 + Below(3));
                    pace *= 0.9;
                    notes = OneOf(SESSION_NOTES);
                } else {
                    miles = static_cast<float>(3 + Below(4) + (Below(2) ? 0.5 : 0));
                    notes = OneOf(EASY_NOTES);
                }
                // The distance as the runner typed it: three significant digits at most.
                char typed[16];
                FormatDistance(miles, typed);
                if (!holiday) miles = TypedMiles(typed, true);
                AddRun(date, miles, static_cast<std::int32_t>(miles * pace), kind, notes);
            }
        }
    }

    // The graphs look at the last 60 runs; View ALL shows the two years at once.
    viewSettings = {0, 60, 0};
    std::snprintf(databasePath, sizeof databasePath, "%s", argv[1]);
    const bool saved = static_cast<bool>(SaveDatabase());
    std::printf("%d runs written to %s\n", lastRun + 1, argv[1]);
    FreeRunTable();
    lastRun = -1;
    return saved ? 0 : 1;
}
