#!/usr/bin/env python3
"""Writes tests/fixtures/app_season.flg: six weeks of a runner's log (practice runs and
three races), enough for every graph, used by the smoke test under a real display."""
import struct
import sys
from pathlib import Path

RUNS = [
    # date, miles, seconds, kind (0 practice, 1 competition), notes
    ("04/02/1994", 3.1, 1560, 0, "Easy loop round the park"),
    ("04/03/1994", 5.0, 2640, 0, "Steady, windy on the hill"),
    ("04/05/1994", 4.2, 2100, 0, "Intervals 6 x 400"),
    ("04/07/1994", 6.5, 3480, 0, "Long-ish, legs heavy"),
    ("04/09/1994", 3.1, 1290, 1, "Spring 5K race"),
    ("04/10/1994", 2.0, 1140, 0, "Recovery jog"),
    ("04/12/1994", 5.5, 2880, 0, "Canal path"),
    ("04/14/1994", 4.0, 1980, 0, "Tempo 3 miles"),
    ("04/16/1994", 8.0, 4440, 0, "Long run, hot"),
    ("04/19/1994", 3.5, 1800, 0, "Back after two days off"),
    ("04/20/1994", 5.0, 2580, 0, "Hills"),
    ("04/23/1994", 6.2, 2700, 1, "10K club championship"),
    ("04/24/1994", 2.5, 1380, 0, "Shake-out"),
    ("04/26/1994", 4.8, 2400, 0, "Fartlek"),
    ("04/28/1994", 7.0, 3780, 0, "Forest trail"),
    ("04/30/1994", 9.0, 4980, 0, "Longest yet"),
    ("05/02/1994", 3.0, 1500, 0, "Easy"),
    ("05/04/1994", 5.2, 2600, 0, "Track 5 x 1 mile"),
    ("05/07/1994", 13.1, 6300, 1, "Half marathon!"),
    ("05/10/1994", 3.0, 1620, 0, "Very easy, sore calves"),
]


def record(date, miles, seconds, kind, notes):
    return (b"*" + date.encode("ascii").ljust(11, b"\0") + struct.pack("<fih", miles, seconds, kind)
            + notes.encode("cp1252").ljust(255, b"\0"))


def main():
    out = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).parents[1] / "fixtures" / "app_season.flg"
    data = b"FLG100" + struct.pack("<hhh", 1, 1, 0) + b"".join(record(*run) for run in RUNS)
    out.write_bytes(data)


if __name__ == "__main__":
    main()
