// The month the calendar shows. Opening a database sets it to the month of its newest run;
// without one, the first drawing in the process takes today's month. Then only "<" and
// ">" change it, so that it is remembered between openings of the calendar.
#pragma once

extern int shownMonth;      // 0 January .. 11 December
extern int shownYear;       // the full year
extern bool shownMonthSet;  // false until a database or the first drawing has set it
