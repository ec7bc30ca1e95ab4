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
        fast = _write_input(data, source)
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
        read = _core.read_score_columns(target, len(added), len(data)) if fast else None
        if read is None:
            return pd.concat([data.copy(), _read_scores(target, added, data.index)], axis=1)
    matrix, words = read
    result = _joined(data, matrix, added)
    for k, texts in words.items():
        result[added[k]] = np.array(texts, dtype=object)
    return result


def _joined(data, matrix, added):
    """A copy of data with the rows of matrix as the columns `added` after its own. The scores stay one
    block beside the frame's own: merged into one with its float columns, as concat does, every value
    would be copied twice more."""
    try:
        from pandas.core.internals import BlockManager, make_block

        own = data.copy()._mgr
        scores = make_block(matrix, placement=slice(data.shape[1], data.shape[1] + len(added)))
        manager = BlockManager(tuple(own.blocks) + (scores,), [data.columns.append(pd.Index(added)), data.index])
        return pd.DataFrame(manager)
    except (ImportError, TypeError, ValueError, AttributeError):
        # Another pandas: the same frame, built the slower public way.
        scores = pd.DataFrame(matrix.T, index=data.index, columns=added, copy=False)
        return pd.concat([data.copy(), scores], axis=1, copy=False)


def _write_input(data, path):
    """Writes the frame as CSV for the scorer, and says whether each row is one line of it. Double and
    integer columns go as their shortest texts, which read back to the same doubles; any other column as
    pandas writes it."""
    header = pd.DataFrame(columns=data.columns).to_csv(index=False, lineterminator="\n").rstrip("\n")
    columns = []
    for name in range(data.shape[1]):
        column = data.iloc[:, name]
        if _exact_as_double(column):
            columns.append(column.to_numpy(np.float64))
            continue
        if column.dtype == object and pd.api.types.infer_dtype(column, skipna=True) in ("string", "empty"):
            # Plain text: written by write_csv, quoted where it must be.
            columns.append((False, column.where(column.notna(), "").tolist()))
            continue
        lines = column.to_frame().to_csv(index=False, header=False, lineterminator="\n").split("\n")[:-1]
        if len(lines) != len(data):
            # A field holds a line break: the frame goes as pandas writes it, read back the same way.
            data.to_csv(path, index=False)
            return False
        columns.append((True, lines))
    # A field that holds a line break makes more lines than rows: then the scores are read back by pandas.
    return not _core.write_csv(path, header, columns, len(data))


def _exact_as_double(column):
    if pd.api.types.is_float_dtype(column) and column.dtype.itemsize <= 8:
        return True
    if pd.api.types.is_integer_dtype(column) and not pd.api.types.is_bool_dtype(column):
        values = column.to_numpy()
        return column.notna().all() and (len(values) == 0 or np.abs(values).max() <= 2**53)
    return False


def _read_scores(path, added, index):
    # round_trip: the doubles the scorer printed, read back exactly (pandas' default parser may miss the
    # last bit).
    scores = pd.read_csv(path, usecols=added, float_precision="round_trip", keep_default_na=False,
                         na_values=[""])
    # A score is a float64 column whatever its values (a flag of 0 and 1 too); a word column, such as the
    # reference a row was scored by, stays text.
    return pd.DataFrame({name: scores[name].to_numpy(np.float64) if pd.api.types.is_numeric_dtype(scores[name])
                         else scores[name].to_numpy() for name in added}, index=index, columns=added)
