#!/usr/bin/env python3
"""modified_z_reference.py - the reference values of modified_z_test.cpp, computed with 200-bit arithmetic.

Usage: modified_z_reference.py [--check TEST_FILE]

Prints the test's OperationCase lines: each chart's L, M and S are read from the repository's copies of the
CDC's tables (calc/tables/data) and interpolated between the two rows that bracket the age or length as the
calculator does it, in doubles, so that the reference starts from the very L, M, S the calculator scores
with. From there the modified Z-score is taken as the CDC's program takes it, in 200-bit arithmetic:
(X - M) / (M((1 + 2LS)^(1/L) - 1) / 2) at and above the median, (X - M) / (M(1 - (1 - 2LS)^(1/L)) / 2)
below it, the log form exp(±2S) only at L = 0. With --check, every line printed must stand in TEST_FILE
as printed (the exit status is 1 otherwise), so that a change of the tables or of a case shows.
"""
import csv
import math
import pathlib
import sys

import mpmath

HERE = pathlib.Path(__file__).resolve().parent
DATA = HERE.parent.parent / "calc" / "tables" / "data"

# The age charts' groups: the column of L in a table row is 1 + 3 * group.
INFANT = {"Len": 0, "Wt": 2, "OFC": 4}
CHILD = {"Ht": 0, "Wt": 2, "Bmi": 4}
INFANT_END_MONTHS = 36.0
CHILD_END_MONTHS = 240.0


def read_rows(name):
    with open(DATA / name, newline="") as f:
        rows = list(csv.reader(f))
    return [[float(x) for x in row] for row in rows[1:]]


def half_up(x):
    return math.floor(x + 0.5)


def interpolate(row0, row1, t, column):
    # As chart_lookup::InterpolateLms: row0 + (row1 - row0) * t, each in doubles.
    return tuple(row0[column + k] + (row1[column + k] - row0[column + k]) * t for k in range(3))


def age_lms(chart, is_male, age):
    if chart in ("Len", "OFC") or (chart == "Wt" and age <= INFANT_END_MONTHS):
        rows, group = read_rows("infant_chart_table.csv"), INFANT[chart]
    else:
        rows, group = read_rows("child_chart_table.csv"), CHILD[chart]
        age = min(age, CHILD_END_MONTHS)
    group += 0 if is_male else 1
    first, last = int(rows[0][0]), len(rows) - 1
    r0 = min(half_up(age) - first, last)
    r1 = min(r0 + 1, last)
    rows_per_month = 2.0 if r0 == 0 or r1 == last else 1.0
    t = (age - rows[r0][0]) * rows_per_month
    return interpolate(rows[r0], rows[r1], t, 1 + 3 * group)


def length_lms(chart, is_male, length):
    name = "cdc/wtleninf.csv" if chart == "WtLen" else "cdc/wtstat.csv"
    # Sex (1 male, 2 female), the length or height, L, M, S, then the percentiles.
    with open(DATA / name, newline="") as f:
        table = [row for row in list(csv.reader(f))[1:] if row[0] == ("1" if is_male else "2")]
    rows = [[float(x) for x in row[1:5]] for row in table]
    r0 = min(half_up(length) - int(rows[0][0]), len(rows) - 2)
    t = (length - rows[r0][0]) / (rows[r0 + 1][0] - rows[r0][0])
    return interpolate(rows[r0], rows[r0 + 1], t, 1)


def modified_z(lms, value):
    mpmath.mp.prec = 200
    L, M, S = (mpmath.mpf(x) for x in lms)
    x = mpmath.mpf(value)

    def at(z):
        return M * mpmath.exp(z * S) if L == 0 else M * (1 + z * L * S) ** (1 / L)

    unit = (at(2) - M) / 2 if x >= M else (M - at(-2)) / 2
    return (x - M) / unit


# name, chart, male, age in months or length in cm, measurement
CASES = [
    ("WeightAboveTheMedian", "Wt", True, 0, 5),
    ("WeightBelowTheMedian", "Wt", True, 0, 2),
    ("ChildWeight", "Wt", False, 100.5, 60),
    ("Height", "Ht", False, 24, 95),
    ("HeightBelow", "Ht", True, 180.5, 150),
    # The CDC's own program gives 2.346367833 here, where L is -0.0057 (the LMS functions' log form would
    # give 2.3458165).
    ("HeightWhereLIsNearZero", "Ht", False, 57.534, 117.7),
    ("Bmi", "Bmi", True, 24, 30),
    ("BmiBelow", "Bmi", True, 24, 12),
    ("Length", "Len", True, 0, 40),
    ("LengthAbove", "Len", False, 20.5, 90),
    ("Head", "OFC", False, 0, 40),
    ("HeadBelow", "OFC", True, 12.5, 40),
    ("WeightForLength", "WtLen", True, 45, 3.5),
    ("WeightForLengthBelow", "WtLen", False, 80.5, 8),
    ("WeightForStature", "WtHt", False, 121.5, 20),
    ("WeightForStatureAbove", "WtHt", True, 100.5, 30),
]

OPERATION = {"Wt": "kWt", "Ht": "kHt", "Bmi": "kBmi", "Len": "kLen", "OFC": "kOfc", "WtLen": "kWtLen",
             "WtHt": "kWtHt"}


def number(x):
    return format(x, "g") if float(x) == int(x) else repr(float(x))


def case_lines():
    for name, chart, male, at, value in CASES:
        lms = length_lms(chart, male, at) if chart in ("WtLen", "WtHt") else age_lms(chart, male, at)
        z = modified_z(lms, value)
        yield (f"    OperationCase{{\"{name}\", {OPERATION[chart]}, {'kTrue' if male else 'kFalse'}, "
               f"{number(at)}, {number(value)}, {mpmath.nstr(z, 17, min_fixed=-1, max_fixed=2)}, 1e-13}},")


def main(argv):
    lines = list(case_lines())
    if len(argv) == 3 and argv[1] == "--check":
        text = pathlib.Path(argv[2]).read_text()
        missing = [line for line in lines if line not in text]
        for line in missing:
            print("not in " + argv[2] + ":\n" + line, file=sys.stderr)
        return 1 if missing else 0
    if len(argv) != 1:
        print(__doc__, file=sys.stderr)
        return 2
    print("\n".join(lines))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
