#!/usr/bin/env python3
"""compare_with_eval.py EVAL_OUTPUT OTHER_OUTPUT FORMULAS - every result of a binding, printed with 17
significant digits, must be the double `somatrix eval` printed for the same formula, to the bit."""
import math
import struct
import sys


def bits(text):
    value = float(text)
    return "nan" if math.isnan(value) else struct.pack("<d", value)


def main():
    expected, actual, formulas = (open(path).read().splitlines() for path in sys.argv[1:4])
    if len(expected) != len(actual):
        sys.exit(f"{len(actual)} results for {len(expected)} formulas")
    compared = 0
    for formula, want, got in zip(formulas, expected, actual):
        if want in ("", "#VALUE!"):
            continue
        compared += 1
        if got == "#VALUE!" or bits(want) != bits(got):
            sys.exit(f"{formula}: somatrix eval gives {want}, the binding {got}")
    print(f"{compared} results identical to somatrix eval's")


main()
