#!/usr/bin/env python3
"""make_score_input.py ROWS - writes a CSV of ROWS children to standard output, the same on every run:
sex in the codes exports use, ages from birth past 20 years, measurements around the median for the
age and far from it, missing values, unreadable fields, a quoted note with a line break, CRLF line ends
(as a file saved on Windows has). `somatrix score` and `somatrix.exe score` must write it alike.
"""

import random
import sys

SEXES = ["1", "2", "M", "F", "boy", "girl", "male", "female"]
MISSING = ["", "NA", ".", "NULL"]
UNREADABLE = ["abc", "1.2.3", "12kg"]


def measurement(rng, typical, spread, decimals):
    roll = rng.random()
    if roll < 0.04:
        return rng.choice(MISSING)
    if roll < 0.045:
        return rng.choice(UNREADABLE)
    # Mostly near the typical value, sometimes far out, where the rare scores and the flags are.
    value = rng.gauss(typical, spread * (4 if roll > 0.97 else 1))
    return "%.*f" % (decimals, value)


def row(rng, number):
    age = rng.choice([rng.uniform(0, 36), rng.uniform(24, 240), rng.uniform(0, 61), rng.uniform(-1, 300)])
    years = max(age, 0) / 12
    height = 50 + 18 * min(years, 2) + 5.8 * max(min(years, 16) - 2, 0)
    weight = 3.5 + 7 * min(years, 1) + 2.6 * max(min(years, 16) - 1, 0)
    note = '"seen twice,\r\nsecond visit"' if number % 997 == 0 else ("well" if number % 3 else "")
    return ",".join([
        str(number), rng.choice(SEXES), "%.2f" % age,
        measurement(rng, height, height * 0.05, 1), measurement(rng, weight, weight * 0.15, 2),
        measurement(rng, 35 + 12 * min(years, 3) / 3, 1.5, 1) if age < 40 else "",
        measurement(rng, 95 + 1.5 * years, 10, 0), measurement(rng, 58 + years, 8, 0),
        measurement(rng, 120 - 3 * years, 15, 0), measurement(rng, 40 - 1.5 * years, 6, 0), note])


def main():
    rows = int(sys.argv[1]) if len(sys.argv) == 2 else sys.exit(__doc__)
    rng = random.Random(20061)
    out = sys.stdout.buffer
    out.write(b"id,sex,age_months,height,weight,head,sbp,dbp,hr,rr,note\r\n")
    for number in range(1, rows + 1):
        out.write(row(rng, number).encode() + b"\r\n")


if __name__ == "__main__":
    main()
