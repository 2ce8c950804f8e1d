// The typed forms of a run's date, distance and time that every way in takes alike: the
// enter-run dialog, `flgtool add` and a CSV file read each one with the one parse of a
// run's values, so one table says what each gives. Every text fits the dialog's fields
// (10 characters of a date or time, 9 of a distance); a distance without a unit is in
// miles, and every run is a pace a person runs.
#pragma once

#include <cstdint>

struct TypedForm {
    const char* date;
    const char* distance;
    const char* time;
    // What is stored; storedDate nullptr when the run is refused.
    const char* storedDate;
    float miles;
    std::int32_t seconds;
};

inline constexpr TypedForm TYPED_FORMS[] = {
    // Dates: ISO, month first with '/' or the dialog's other separators, dots day first.
    {"2024-05-03", "5", "0:40:00", "05/03/2024", 5.0f, 2400},
    {"05/03/2024", "5", "0:40:00", "05/03/2024", 5.0f, 2400},
    {"05.03.2024", "5", "0:40:00", "03/05/2024", 5.0f, 2400},
    {"31.12.2000", "5", "0:40:00", "12/31/2000", 5.0f, 2400},
    {"03-05-1994", "5", "0:40:00", "03/05/1994", 5.0f, 2400},
    {"03,05,1994", "5", "0:40:00", "03/05/1994", 5.0f, 2400},
    {"03\\05\\1994", "5", "0:40:00", "03/05/1994", 5.0f, 2400},
    {"02/29/1996", "5", "0:40:00", "02/29/1996", 5.0f, 2400},
    {"01/01/1000", "5", "0:40:00", "01/01/1000", 5.0f, 2400},
    // Distances: a decimal comma, a unit that wins over the one chosen. 10 km is 6.21371192
    // miles, the nearest float 6.213711738586426; 5.5 km the float 3.41754150390625;
    // 42.195 km the float 26.21875762939453.
    {"2024-05-03", "5,5", "0:50:00", "05/03/2024", 5.5f, 3000},
    {"2024-05-03", "10 km", "0:50:00", "05/03/2024", 6.213711738586426f, 3000},
    {"2024-05-03", "10K", "0:50:00", "05/03/2024", 6.213711738586426f, 3000},
    {"2024-05-03", "5,5km", "0:30:00", "05/03/2024", 3.41754150390625f, 1800},
    {"2024-05-03", "42.195km", "3:30:00", "05/03/2024", 26.21875762939453f, 12600},
    {"2024-05-03", "6,2 mi", "0:50:00", "05/03/2024", 6.2f, 3000},
    {"2024-05-03", "1000", "99:59:59", "05/03/2024", 1000.0f, 359999},
    // Times by their separators: three fields, and two of hours and minutes.
    {"2024-05-03", "5", "0:34:10", "05/03/2024", 5.0f, 2050},
    {"2024-05-03", "5", "0:34", "05/03/2024", 5.0f, 2040},
    {"2024-05-03", "5", "00:41.07", "05/03/2024", 5.0f, 2467},
    // Refused dates: no such day, other orders or separators, one digit, out of range.
    {"2024-02-30", "5", "0:40:00"},
    {"29.02.2023", "5", "0:40:00"},
    {"13/05/2024", "5", "0:40:00"},
    {"05.13.2024", "5", "0:40:00"},
    {"3/5/1994", "5", "0:40:00"},
    {"3.5.1994", "5", "0:40:00"},
    {"2024/05/03", "5", "0:40:00"},
    {"03.05/1994", "5", "0:40:00"},
    {"12/31/0999", "5", "0:40:00"},
    {"01.01.3001", "5", "0:40:00"},
    // Refused distances: over 1000 miles, an exponent, no number, a unit that is none.
    {"2024-05-03", "1000.1", "99:59:59"},
    {"2024-05-03", "1e1", "0:40:00"},
    {"2024-05-03", "3.4e38", "0:40:00"},
    {"2024-05-03", "1610 km", "99:59:59"},
    {"2024-05-03", "0", "0:40:00"},
    {"2024-05-03", "-3", "0:40:00"},
    {"2024-05-03", "10kmh", "0:40:00"},
    // Refused times.
    {"2024-05-03", "5", "90"},
    {"2024-05-03", "5", "0:60"},
    {"2024-05-03", "5", "0:00:00"},
    {"2024-05-03", "5", "1:02:03:04"},
};
