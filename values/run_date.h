// A run's date: the one reading of every date a runner types or a file writes, the texts
// it is stored and shown as, the day numbers of stored dates, and today.
#pragma once

#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>

#include "values/result.h"

// The years a run's date may have.
constexpr int FIRST_RUN_YEAR = 1000, LAST_RUN_YEAR = 3000;

struct RunDate {
    int year = 0, month = 0, day = 0;

    // A date as typed into the dialog, given to `flgtool add` or written in a file, blanks
    // around it allowed: "YYYY-MM-DD"; "DD.MM.YYYY" (dots: the day comes first, as every
    // dotted date is written); "MM/DD/YYYY", where '-', ',' and '\' may stand for either
    // '/'. It must name a real day of the years 1000 to 3000.
    static Result<RunDate> Parse(std::string_view text);
    // A stored date, exactly "MM/DD/YYYY" of a real day; a date block is read only as far
    // as its 11 bytes.
    static Result<RunDate> FromStored(const char* text);

    std::string Text() const;     // "MM/DD/YYYY", as the table stores it
    std::string IsoText() const;  // "YYYY-MM-DD", as an export writes it
    std::string Words() const;    // "31 December 2042"
    // year * 10000 + month * 100 + day, for comparing dates.
    int Key() const { return year * 10000 + month * 100 + day; }
};

// Whether year, month and day name a real day of the years 1000 to 3000.
bool DayExists(int year, int month, int day);
// The date text of a day, "MM/DD/YYYY".
std::string DateText(int year, int month, int day);
// A stored date "MM/DD/YYYY" as year * 10000 + month * 100 + day, read by where its fields
// stand; -1 for a text of another length.
int DateKey(const std::string& date);

// The latest date that is today anywhere on Earth at the instant now (where the clock is 14
// hours ahead of UTC), as a key: no run can have happened later, wherever it was run and
// whatever the machine's zone.
int LatestToday(std::time_t now);
// Whether the date (a key) lies after latestToday.
constexpr bool IsInFuture(int dateKey, int latestToday) { return dateKey > latestToday; }

// The month, day and year of a stored date, each read where it stands (ReadFieldInt at 0,
// 3 and 6), as the calendar has always read them: any text gives three numbers, which the
// caller checks for the days it shows.
struct StoredFields {
    int month, day, year;
};
StoredFields ReadStoredFields(const char* date);

// Reads a signed 16-bit number at pos of a NUL-terminated text, in the manner of atoi
// (wraps modulo 65536); a position at or beyond the end reads as 0. This is how a stored
// date's fields are read where they stand.
std::int16_t ReadFieldInt(const char* text, int pos);

// The table's day number of a stored date: 365 days to every year, leap days not counted,
// so the differences are the counts of days the graphs use. Fails, naming the field, for
// a bad month, day or year; only the 11 bytes of a date block are read.
Result<std::int32_t> StoredDayNumber(const char* date);
// Where a run sorts by its date: its day number, or -2, -1, -3 for a bad month, day or
// year, so that a run with a bad date sorts before every valid one.
std::int32_t DateDayNumber(const char* date);
