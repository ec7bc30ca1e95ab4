"""somatrix.score: a DataFrame scored by the scorer of `somatrix score`, with its column rules, units,
options and messages."""
import os
import tempfile
import threading
import warnings

import numpy as np
import pandas as pd

from . import _core

# Standard error is the process's own; one scoring at a time takes it over.
_stderr_lock = threading.Lock()


class SomatrixWarning(UserWarning):
    """A message of the scorer: a field it could not read, rows outside a reference's ages, a note."""


def _option_arguments(options):
    arguments = []
    for key, value in options.items():
        flag = "--" + key.replace("_", "-")
        if value is True:
            arguments.append(flag)
        elif value is False or value is None:
            continue
        elif isinstance(value, (list, tuple)):
            for item in value:
                arguments += [flag, str(item)]
        else:
            arguments += [flag, str(value)]
    return arguments


def _run(arguments, messages_path):
    with _stderr_lock:
        saved = os.dup(2)
        with open(messages_path, "wb") as messages:
            os.dup2(messages.fileno(), 2)
        try:
            return _core.score(["score"] + arguments)
        finally:
            os.dup2(saved, 2)
            os.close(saved)


def score(data, reference="cdc", **options):
    """Scores each row of a DataFrame as `somatrix score` scores a CSV file, and returns a new DataFrame:
    the columns of `data` with the score columns after them.

    reference is "cdc", "who" or "cdc-who"; any other option of `somatrix score` is a keyword with its
    dashes as underscores: score(df, weight="wt_lb", weight_unit="lb", age_completed=True,
    na=["weight=99.9"]). A list gives the option once for each item. The scorer's messages arrive as
    SomatrixWarning; a usage or file error raises ValueError with its message.
    """
    if not isinstance(data, pd.DataFrame):
        raise TypeError("score() takes a pandas DataFrame")
    with tempfile.TemporaryDirectory(prefix="somatrix-") as work:
        source = os.path.join(work, "input.csv")
        target = os.path.join(work, "scored.csv")
        messages_path = os.path.join(work, "messages.txt")
        data.to_csv(source, index=False)
        status = _run([source, "-o", target, "--reference", reference] + _option_arguments(options), messages_path)
        with open(messages_path, encoding="utf-8", errors="replace") as messages:
            lines = [line.rstrip("\n") for line in messages if line.strip()]
        if status == 2:
            raise ValueError("\n".join(lines) or "somatrix score failed")
        for line in lines:
            warnings.warn(line, SomatrixWarning, stacklevel=2)
        with open(target, encoding="utf-8") as scored:
            header = pd.read_csv(scored, nrows=0).columns
        added = [name for name in header if name not in data.columns]
        # round_trip: the doubles the scorer printed, read back exactly (pandas' default parser may miss
        # the last bit).
        scores = pd.read_csv(target, usecols=added, float_precision="round_trip", keep_default_na=False,
                             na_values=[""])
    result = data.copy()
    for name in added:
        column = scores[name]
        # A score is a float64 column whatever its values (a flag of 0 and 1 too); a word column, such as
        # the reference a row was scored by, stays text.
        result[name] = column.to_numpy(np.float64) if pd.api.types.is_numeric_dtype(column) else column.to_numpy()
    return result
