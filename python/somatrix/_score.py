"""somatrix.score: a DataFrame scored by the scorer of `somatrix score`, with its column rules, units,
options and messages: the frame's rows reach it as CSV bytes in memory, and the scores come back as
doubles, with no file between."""
import os
import sys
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


def _run(score, *arguments):
    """score(*arguments) with the scorer's messages taken from standard error: (status, scores, messages)."""
    with _stderr_lock, tempfile.TemporaryFile() as messages:
        sys.stderr.flush()
        saved = os.dup(2)
        os.dup2(messages.fileno(), 2)
        try:
            status, scores = score(*arguments)
        finally:
            os.dup2(saved, 2)
            os.close(saved)
        messages.seek(0)
        lines = [line.rstrip("\n") for line in messages.read().decode("utf-8", errors="replace").splitlines()]
    return status, scores, [line for line in lines if line.strip()]


def score(data, reference="cdc", **options):
    """Scores each row of a DataFrame as `somatrix score` scores a CSV file, and returns a new DataFrame:
    the columns of `data` with the score columns after them.

    reference is "cdc", "who" or "cdc-who"; any other option of `somatrix score` is a keyword with its
    dashes as underscores: score(df, weight="wt_lb", weight_unit="lb", age_completed=True,
    na=["weight=99.9"]). A list gives the option once for each item. With replace=True a column of the
    frame that has a score's name holds the new scores. The scorer's messages arrive as SomatrixWarning; a
    usage error raises ValueError with its message.
    """
    if not isinstance(data, pd.DataFrame):
        raise TypeError("score() takes a pandas DataFrame")
    arguments = ["score", "--reference", reference] + _option_arguments(options)
    columns = _frame_columns(data)
    if columns is None:
        # A field holds a line break in a column pandas writes: the frame goes as pandas writes it, quoted.
        csv = data.to_csv(index=False, lineterminator="\n").encode("utf-8")
        status, scores, lines = _run(_core.score_csv, arguments, csv, len(data))
    else:
        status, scores, lines = _run(_core.score_columns, arguments, _header(data), columns, len(data))
    if status == 2 or scores is None:
        raise ValueError("\n".join(lines) or "somatrix score failed")
    for line in lines:
        warnings.warn(line, SomatrixWarning, stacklevel=2)
    names, in_place, matrix, words = scores
    added = [k for k in range(len(names)) if in_place[k] < 0]
    block = matrix if len(added) == len(names) else matrix[added]
    result = _joined(data, block, [names[k] for k in added])
    for k, texts in words.items():
        if in_place[k] < 0:
            result[names[k]] = np.array(texts, dtype=object)
    for k in range(len(names)):
        if in_place[k] >= 0:
            result.isetitem(in_place[k], np.array(words[k], dtype=object) if k in words else matrix[k].copy())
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


def _header(data):
    return pd.DataFrame(columns=data.columns).to_csv(index=False, lineterminator="\n").rstrip("\n")


def _frame_columns(data):
    """The frame's columns as _core.score_columns takes them, None where a column pandas writes holds a
    line break (its rows are then more lines than rows). Double and integer columns go as their shortest
    texts, which read back to the same doubles; text as it is, quoted where it must be; any other column as
    pandas writes it."""
    columns = []
    for name in range(data.shape[1]):
        column = data.iloc[:, name]
        if _exact_as_double(column):
            columns.append(column.to_numpy(np.float64))
            continue
        if column.dtype == object and pd.api.types.infer_dtype(column, skipna=True) in ("string", "empty"):
            # Plain text, its missing values among it: written by the extension, quoted where they must be.
            columns.append((False, column.tolist()))
            continue
        lines = column.to_frame().to_csv(index=False, header=False, lineterminator="\n").split("\n")[:-1]
        if len(lines) != len(data):
            return None
        columns.append((True, lines))
    return columns


def _exact_as_double(column):
    if pd.api.types.is_float_dtype(column) and column.dtype.itemsize <= 8:
        return True
    if pd.api.types.is_integer_dtype(column) and not pd.api.types.is_bool_dtype(column):
        values = column.to_numpy()
        return column.notna().all() and (len(values) == 0 or np.abs(values).max() <= 2**53)
    return False
