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
    // A stored date, exactly "MM/DD/YYYY" of a real day: StoredDate::Read(text).Date().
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
bool IsLeapYear(std::int64_t year);
// Days of month (1 to 12) in year; 0 for a month outside 1 to 12.
int DaysInMonth(int month, std::int64_t year);

// The latest date that is today anywhere on Earth at the instant now (where the clock is 14
// hours ahead of UTC), as a key: no run can have happened later, wherever it was run and
// whatever the machine's zone.
int LatestToday(std::time_t now);
// Whether the date (a key) lies after latestToday.
constexpr bool IsInFuture(int dateKey, int latestToday) { return dateKey > latestToday; }

// Reads a signed 16-bit number at pos of a NUL-terminated text, in the manner of atoi
// (wraps modulo 65536); a position at or beyond the end reads as 0. This is how a stored
// date's fields are read where they stand.
std::int16_t ReadFieldInt(const char* text, int pos);

// A stored date block, read once: the one reader of the date text the table stores; every
// sort, calendar, year, export and import asks what it read. Only the block's 11 bytes are
// read. Its fields are each read where it stands (ReadFieldInt at 0, 3 and 6), as the
// calendar has always read them: any text gives three numbers, which the caller checks for
// the days it shows.
class StoredDate {
public:
    static StoredDate Read(const char* block);
    static StoredDate Read(const std::string& text) { return Read(text.c_str()); }

    int Month() const { return month_; }
    int Day() const { return day_; }
    int Year() const { return year_; }
    // Whether its fields read as this day.
    bool IsDay(int month, int day, int year) const { return month_ == month && day_ == day && year_ == year; }
    // year * 10000 + month * 100 + day of the fields, for comparing dates; Malformed for a
    // text of another length than ten.
    Result<int> Key() const;

    // The date when the text is exactly "MM/DD/YYYY" of a real day; else Malformed ("not a
    // stored date") or Refused ("no such day").
    Result<RunDate> Date() const;
    // The table's day number: 365 days to every year, leap days not counted, so the
    // differences are the counts of days the graphs use. Refused, naming the field, for a
    // bad month, day or year.
    Result<std::int32_t> DayNumber() const;
    // Where a run sorts and stands on a graph: its day number, or -2, -1, -3 for a bad
    // month, day or year, so that a run with a bad date sorts before every valid one.
    std::int32_t Place() const;

private:
    enum class Field { None, Month, Day, Year };
    // The first field the day number cannot take, in the order they are read.
    Field BadField() const;

    std::int16_t month_ = 0, day_ = 0, year_ = 0;
    bool tenLong_ = false;  // ten characters
    bool shaped_ = false;   // exactly "dd/dd/dddd"
};
