#!/usr/bin/env python3
"""bp2017_reference.py - the reference values of the 2017 AAP blood-pressure tests, computed apart from the
calculator: the tables read from calc/tables/data/aap2017/aap2017_bp_tables.csv, the height interpolation in
exact fractions, the least-squares fit of the Z-scores on the 50th, 90th and 95th pressures and the normal
distribution with mpmath at 50 digits. Prints one line a case: sex, age in months, height, measure,
pressure, then the 90th, 95th and 95th + 12 at that height, the Z-score and the percentile (17 digits).

Usage: bp2017_reference.py [CSV]
"""
import csv
import fractions
import pathlib
import sys

import mpmath

mpmath.mp.dps = 50
HERE = pathlib.Path(__file__).resolve().parent
DEFAULT_CSV = HERE.parent.parent / "calc/tables/data/aap2017/aap2017_bp_tables.csv"

# (isMale, ageMonths, heightCm, systolic, mmHg): at a column, between two columns, outside the end columns,
# at the last month of a year.
CASES = [
    (True, 12, "77.2", True, "98"),
    (True, 12, "77.2", True, "102"),
    (False, 120, "140", False, "75"),
    (False, 126.5, "135.35", True, "110"),
    (True, 215.99, "190", True, "130"),
    (True, 30, "70", False, "60"),
    (False, 155.9, "151.5", True, "121"),
    (True, 96, "127.6320362", True, "97.9921028875892"),
]


def read_table(path):
    table = {}
    with open(path, newline="") as f:
        for row in csv.DictReader(f):
            key = (row["sex"] == "1", int(row["age_years"]), row["measure"] == "sbp")
            table.setdefault(key, []).append(
                (fractions.Fraction(row["height_cm"]),
                 [fractions.Fraction(row[c]) for c in ("p50", "p90", "p95", "p95plus12")]))
    return table


def at_height(columns, height):
    columns = sorted(columns)
    if height <= columns[0][0]:
        return columns[0][1]
    if height >= columns[-1][0]:
        return columns[-1][1]
    for (h0, v0), (h1, v1) in zip(columns, columns[1:]):
        if h0 <= height < h1:
            t = (height - h0) / (h1 - h0)
            return [a + (b - a) * t for a, b in zip(v0, v1)]
    raise AssertionError("no column brackets the height")


def fitted_z(pressures, mmhg):
    z = [mpmath.mpf(0), mpmath.sqrt(2) * mpmath.erfinv(mpmath.mpf("0.8")), mpmath.sqrt(2) * mpmath.erfinv(mpmath.mpf("0.9"))]
    v = [mpmath.mpf(p.numerator) / p.denominator for p in pressures[:3]]
    vbar = sum(v) / 3
    zbar = sum(z) / 3
    slope = sum((vi - vbar) * (zi - zbar) for vi, zi in zip(v, z)) / sum((vi - vbar) ** 2 for vi in v)
    return zbar + slope * (mmhg - vbar)


def main():
    table = read_table(pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else DEFAULT_CSV)
    for male, months, height, systolic, mmhg in CASES:
        years = int(months // 12)
        p = at_height(table[(male, years, systolic)], fractions.Fraction(height))
        z = fitted_z(p, mpmath.mpf(mmhg))
        pct = 100 * mpmath.ncdf(z)
        values = " ".join(repr(float(x)) for x in p[1:])
        print(f"{'boy' if male else 'girl'} {months} {height} {'sbp' if systolic else 'dbp'} {mmhg}: "
              f"{values} z {mpmath.nstr(z, 17)} pct {mpmath.nstr(pct, 17)}")


if __name__ == "__main__":
    main()
