#!/usr/bin/env python3
"""compare_scored.py NATIVE.csv WINDOWS.csv EVAL_MAXIMA SCORE_MAXIMA REFERENCE [--record] - compares, cell by
cell, what the native `somatrix score --reference REFERENCE` and `somatrix.exe score` wrote for one input.

The rows, their line ends, the header and every cell must be the same bytes, except a number in a score
column whose worksheet function passes through C runtime math: somatrix.exe takes pow, exp, log and
log10 from the C runtime DLL and erfc, expm1 and log1p from the MinGW-w64 runtime, as the XLL does, so
such a cell may differ in its last digits. Which functions may: those EVAL_MAXIMA (recorded_maxima.txt)
lists; under --reference cdc-who a CDC column also holds the WHO chart's scores under 24 months, and
may differ as the WHO function does. How far: SCORE_MAXIMA (recorded_score_maxima.txt) records for each
reference and column the most units in the last place (counted at 1 for results below 1) seen on this
test's input; a cell further apart fails, printed, and so does a record looser than the measurement.
--record rewrites the reference's rows of SCORE_MAXIMA from the measurement instead.
"""

import math
import sys

# The CDC columns that hold a WHO chart's scores in a WHO row of --reference cdc-who.
WHO_CHART_OF = {"Len": "WhoLenHt", "Wt": "WhoWt", "OFC": "WhoOFC", "Bmi": "WhoBmi", "WtLen": "WhoWtLen"}


def read_eval_functions(path):
    """The functions whose results may differ: those recorded_maxima.txt lists."""
    with open(path, encoding="utf-8") as file:
        return {line.split()[0] for line in file if line.strip() and not line.startswith("#")}


def read_score_maxima(path):
    """{(reference, column): units} of recorded_score_maxima.txt."""
    maxima = {}
    with open(path, encoding="utf-8") as file:
        for line in file:
            if line.strip() and not line.startswith("#"):
                reference, column, units = line.split()
                maxima[(reference, column)] = int(units)
    return maxima


def write_score_maxima(path, old, reference, measured):
    maxima = {key: units for key, units in old.items() if key[0] != reference}
    maxima.update({(reference, column): math.ceil(units) for column, units in measured.items()})
    with open(path, "w", encoding="utf-8") as file:
        file.write("# recorded_score_maxima.txt - the most units in the last place (counted at 1 for results below 1) by\n"
                   "# which a cell of somatrix.exe score has differed from the native somatrix score's, for each\n"
                   "# reference and score column, on the input of the somatrix_exe_score test under 64-bit Wine.\n"
                   "# A column not listed is identical. Written by the build target record_wine_maxima (win64).\n"
                   "# reference  column              units\n")
        for (ref, column), units in sorted(maxima.items()):
            file.write("%-12s %-18s %6d\n" % (ref, column, units))


def records(data):
    """The records of a CSV as (fields, line end), quotes kept, a line break inside quotes in its field."""
    result, fields, field, quoted, i = [], [], [], False, 0
    while i < len(data):
        ch = data[i:i + 1]
        if quoted:
            if ch == b'"' and data[i + 1:i + 2] == b'"':
                field.append(b'""')
                i += 2
                continue
            quoted = ch != b'"'
            field.append(ch)
            i += 1
            continue
        if ch == b'"':
            quoted = True
            field.append(ch)
        elif ch == b",":
            fields.append(b"".join(field))
            field = []
        elif ch in (b"\r", b"\n"):
            end = b"\r\n" if data[i:i + 2] == b"\r\n" else ch
            fields.append(b"".join(field))
            result.append((fields, end))
            fields, field = [], []
            i += len(end)
            continue
        else:
            field.append(ch)
        i += 1
    if field or fields:
        fields.append(b"".join(field))
        result.append((fields, b""))
    return result


def may_differ(column, eval_functions):
    """True when the column's function, or under cdc-who its WHO chart's, passes through C runtime math."""
    name = column.split("_")[0]  # BPZ_systolic is BPZ's
    if name in eval_functions:
        return True
    for suffix in ("Z", "Percentile"):
        chart = name[:-len(suffix)] if name.endswith(suffix) else None
        if chart in WHO_CHART_OF and WHO_CHART_OF[chart] + suffix in eval_functions:
            return True
    return False


def units_apart(a, b):
    return abs(a - b) / math.ulp(max(abs(a), 1.0))


def main():
    record = len(sys.argv) == 7 and sys.argv[6] == "--record"
    if len(sys.argv) != 6 and not record:
        sys.exit(__doc__)
    native_path, windows_path, eval_path, score_path, reference = sys.argv[1:6]
    with open(native_path, "rb") as file:
        native = records(file.read())
    with open(windows_path, "rb") as file:
        windows = records(file.read())
    eval_functions = read_eval_functions(eval_path)
    maxima = read_score_maxima(score_path)
    if len(native) != len(windows):
        sys.exit("%d records from somatrix, %d from somatrix.exe" % (len(native), len(windows)))
    header = [name.decode() for name in native[0][0]]
    faults, worst, cells = 0, {}, 0
    for number, ((a_fields, a_end), (b_fields, b_end)) in enumerate(zip(native, windows), 1):
        if a_end != b_end or len(a_fields) != len(b_fields):
            faults += 1
            print("record %d: another line end or number of fields" % number)
            continue
        for column, (a, b) in enumerate(zip(a_fields, b_fields)):
            cells += 1
            if a == b:
                continue
            name = header[column] if column < len(header) else "#%d" % (column + 1)
            try:
                units = units_apart(float(a), float(b))
            except ValueError:
                units = math.inf
            if not may_differ(name, eval_functions) or math.isinf(units):
                faults += 1
                if faults <= 20:
                    print("record %d, %s: somatrix %s, somatrix.exe %s: must be identical"
                          % (number, name, a.decode(), b.decode()))
                continue
            if units > worst.get(name, (0,))[0]:
                worst[name] = (units, number, a.decode(), b.decode())
    if record and faults == 0:
        write_score_maxima(score_path, maxima, reference, {name: w[0] for name, w in worst.items()})
        print("rewrote the %s rows of %s" % (reference, score_path))
        return
    for name in sorted(set(worst) | {column for ref, column in maxima if ref == reference}):
        measured = math.ceil(worst[name][0]) if name in worst else 0
        recorded = maxima.get((reference, name), 0)
        shown = "; record %d: %s, %s" % worst[name][1:] if name in worst else ""
        print("%-18s %6d recorded %6d measured%s" % (name, recorded, measured, shown))
        if measured > recorded:
            faults += 1
            print("  %s: further apart than recorded" % name)
        elif measured < recorded:
            faults += 1
            print("  %s: the record is looser than the measurement (the build target record_wine_maxima rewrites it)"
                  % name)
    print("--reference %s: %d records, %d cells compared; %d faults" % (reference, len(native), cells, faults))
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
