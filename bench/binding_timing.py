#!/usr/bin/env python3
"""binding_timing.py ROWS RESULT | score CSV SOMATRIX - the Python package timed: somatrix.bmi_z over the
rows of ROWS (as somatrix_batch_timing reads them; median of 15 runs), its results written to RESULT; or
somatrix.score of the cohort CSV read as a DataFrame beside `somatrix score` of the file itself (median of
5 runs each, the two in turn)."""
import subprocess
import sys
import tempfile
import time
import warnings

import numpy as np

import somatrix


def median_seconds(action, runs=15):
    times = []
    for _ in range(runs):
        start = time.perf_counter()
        action()
        times.append(time.perf_counter() - start)
    return sorted(times)[runs // 2]


def time_array(rows_path, result_path):
    is_male, age, bmi = np.fromfile(rows_path, dtype=np.float64).reshape(3, -1)
    print(f"{median_seconds(lambda: somatrix.bmi_z(is_male, age, bmi)):.6f}")
    somatrix.bmi_z(is_male, age, bmi, sentinels=True).tofile(result_path)


def time_score(csv_path, somatrix_exe, runs=5):
    """Runs of the two in turn, so that a change in the machine's load falls on both."""
    import pandas as pd

    data = pd.read_csv(csv_path)
    warnings.simplefilter("ignore", somatrix.SomatrixWarning)
    python, command = [], []
    with tempfile.NamedTemporaryFile(suffix=".csv") as out:
        arguments = [somatrix_exe, "score", csv_path, "-o", out.name, "--age-unit", "months"]
        for _ in range(runs):
            python.append(median_seconds(lambda: somatrix.score(data, age_unit="months"), runs=1))
            command.append(median_seconds(lambda: subprocess.run(arguments, stderr=subprocess.DEVNULL), runs=1))
    print(f"{sorted(python)[runs // 2]:.6f} {sorted(command)[runs // 2]:.6f}")


if sys.argv[1] == "score":
    time_score(sys.argv[2], sys.argv[3])
else:
    time_array(sys.argv[1], sys.argv[2])
