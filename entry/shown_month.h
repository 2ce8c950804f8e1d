// The month the calendar shows. It is taken from today's date at the first drawing in the
// process and then changed only by "<" and ">", so that it is remembered between openings.
#pragma once

extern int shownMonth;      // 0 January .. 11 December
extern int shownYear;       // the full year
extern bool shownMonthSet;  // false until the first drawing has taken today's date
