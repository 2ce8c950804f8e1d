#!/usr/bin/env python3
"""Writes the database files that the statistics, browse and flgtool tests load.

Each file is a 12-byte header ("FLG", "100", viewAll, viewCount, fromBeginning) and one
277-byte record per run ('*', 11 bytes of date, miles as a float, seconds, kind, 255 bytes
of notes), little-endian. Run it from anywhere; it writes into tests/fixtures/.
"""
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "fixtures")


def record(date, miles, seconds, kind, notes):
    date_bytes = date.encode("cp1252")[:11].ljust(11, b"\0")
    notes_bytes = notes.encode("cp1252")[:255].ljust(255, b"\0")
    return b"*" + date_bytes + struct.pack("<fih", miles, seconds, kind) + notes_bytes


def database(name, runs, view=(1, 1, 0)):
    data = b"FLG100" + struct.pack("<hhh", *view) + b"".join(record(*run) for run in runs)
    with open(os.path.join(OUT, name), "wb") as f:
        f.write(data)


# The first worked example of the statistics: two practice runs, no competition.
database("stats_practice.flg", [
    ("05/01/1994", 1.0, 360, 0, "Mile time trial"),
    ("05/08/1994", 10.0, 4800, 0, "Ten miles steady"),
])

# The second worked example of the statistics, with notes for the run list.
database("stats_example.flg", [
    ("06/12/1994", 3.0, 1350, 0, "Easy loop"),
    ("06/15/1994", 6.2, 2790, 1, "10K race, windy"),
    ("06/19/1994", 10.0, 5100, 0, "Long run by the river; legs heavy after the race, took it slowly all the way"),
])

# A foreign file: a run of no distance, one of negative distance, a date that fills its
# block without a NUL and notes that fill theirs.
database("stats_zero_distance.flg", [
    ("06/12/1994", 1.0, 360, 0, "Track mile"),
    ("06/13/1994", 0.0, 600, 0, "Treadmill, no distance"),
    ("06/14/19945", -2.0, 900, 1, "N" * 255),
])

# Eight runs and a view of the last five.
database("stats_window.flg", [
    ("01/0%d/1995" % (day + 1), miles, seconds, kind, "")
    for day, (miles, seconds, kind) in enumerate([
        (26.2, 14400, 1), (26.2, 14400, 1), (26.2, 14400, 1), (4, 1800, 0),
        (5, 2400, 0), (6, 2880, 1), (7, 3500, 0), (8, 3960, 0)])
], view=(0, 5, 0))

# A database without runs.
database("stats_empty.flg", [])
