// Calendar arithmetic of the Gregorian calendar: leap years, month lengths and weekdays.
// The run table's own day numbers (DateDayNumber) deliberately ignore leap days; these
// functions are for showing and checking real dates.
#pragma once

constexpr int FIRST_CALENDAR_YEAR = 1000;
constexpr int LAST_CALENDAR_YEAR = 3000;

bool IsLeapYear(int year);
// Days of month (1 to 12) in year; 0 for a month outside 1 to 12.
int DaysInMonth(int month, int year);
// Weekday (0 Sunday to 6 Saturday) of the given date, for the years 1000 to 3000;
// -1 for a year outside them or a month outside 1 to 12.
int Weekday(int year, int month, int day);
