"""Every worked example and every call of the generated corpus, through the Python functions, gives the
double somatrix eval prints, to the bit (compared as 17 significant digits, which give the double back)."""
import collections
import math

import numpy as np

import somatrix


def parse(formula):
    """BmiZ(TRUE, 60, 16.2) -> ("BmiZ", [1.0, 60.0, 16.2]); None where the line is no plain call."""
    name, _, rest = formula.strip().lstrip("=").partition("(")
    if not rest.endswith(")"):
        return None
    arguments = []
    for text in rest[:-1].split(","):
        text = text.strip()
        if text.upper() in ("TRUE", "FALSE"):
            arguments.append(1.0 if text.upper() == "TRUE" else 0.0)
            continue
        try:
            arguments.append(float(text))
        except ValueError:
            return None
    return name.strip(), arguments


def function_of(name):
    return getattr(somatrix, somatrix.python_name(name), None)


def same(printed, value):
    """The double somatrix eval printed is this one: same digits at 17 significant digits, NaN for nan."""
    if printed == "nan":
        return math.isnan(value)
    return f"{value:.17g}" == f"{float(printed):.17g}" and math.copysign(1, value) == math.copysign(1, float(printed))


def calls_by_function(evaluated):
    """The numeric results of somatrix eval gathered by function: name -> [(formula, arguments, printed)]."""
    calls = collections.defaultdict(list)
    for formula, printed in evaluated:
        if printed in ("", "#VALUE!"):
            continue
        parsed = parse(formula)
        # Every formula somatrix eval gives a number for is compared: none is passed over unread.
        assert parsed is not None and function_of(parsed[0]) is not None, f"{formula} is not read here"
        calls[parsed[0]].append((formula, parsed[1], printed))
    return calls


def check_array_calls(evaluated):
    calls = calls_by_function(evaluated)
    for name, rows in calls.items():
        columns = [np.array(column, dtype=np.float64) for column in zip(*(arguments for _, arguments, _ in rows))]
        results = function_of(name)(*columns, sentinels=True)
        assert results.dtype == np.float64 and results.shape == (len(rows),)
        for (formula, _, printed), value in zip(rows, results):
            assert same(printed, value), f"{formula}: somatrix eval {printed}, Python {value!r}"


def test_every_worked_example_one_call_at_a_time(worked_examples):
    for name, rows in calls_by_function(worked_examples).items():
        for formula, arguments, printed in rows:
            value = function_of(name)(*arguments, sentinels=True)
            assert isinstance(value, np.float64)
            assert same(printed, value), f"{formula}: somatrix eval {printed}, Python {value!r}"


def test_every_worked_example_as_arrays(worked_examples):
    check_array_calls(worked_examples)


def test_every_call_of_the_corpus_as_arrays(corpus):
    check_array_calls(corpus)


def test_every_worksheet_function_is_reached(corpus):
    reached = set(calls_by_function(corpus))
    missing = [name for name, *_ in somatrix._core.functions() if name not in reached]
    assert not missing
