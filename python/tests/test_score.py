"""somatrix.score(df) is somatrix score of the same rows: the same columns, the same doubles to the bit,
its messages as warnings, its usage errors as ValueError."""
import io
import math
import os
import subprocess
import warnings

import numpy as np
import pandas as pd
import pytest

import somatrix


def run_somatrix_score(somatrix_exe, csv_text, arguments):
    """somatrix score of this CSV text: its output read as text (no parser's rounding between), its
    messages."""
    run = subprocess.run([somatrix_exe, "score", "-", *arguments], input=csv_text, capture_output=True,
                         text=True)
    assert run.returncode in (0, 1), run.stderr
    return pd.read_csv(io.StringIO(run.stdout), dtype=str, keep_default_na=False), run.stderr.splitlines()


def assert_same_as_somatrix_score(scored, expected, data):
    assert list(scored.columns) == list(expected.columns)
    assert list(scored.index) == list(data.index)
    for name in expected.columns[len(data.columns):]:
        assert_same_cells(scored[name].to_numpy(), expected[name].to_numpy(), name)


def assert_scores_as_somatrix_score(somatrix_exe, data, arguments=(), **options):
    """somatrix.score(data, **options) against somatrix score of data's CSV with those arguments: the same
    columns, cells and messages, the messages as SomatrixWarning."""
    expected, messages = run_somatrix_score(somatrix_exe, data.to_csv(index=False), list(arguments))
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        scored = somatrix.score(data, **options)
    assert_same_as_somatrix_score(scored, expected, data)
    assert [str(warning.message) for warning in caught] == messages
    assert all(issubclass(warning.category, somatrix.SomatrixWarning) for warning in caught)


def assert_same_cells(got, texts, name):
    """A score column against the cells somatrix score wrote: NaN or None for an empty cell, the same text in
    a column of words, else the double the text reads back as, to the bit."""
    empty = texts == ""
    assert all(cell is None or (isinstance(cell, float) and math.isnan(cell)) for cell in got[empty]), \
        f"{name}: a value for an empty cell"
    if got.dtype == object:
        assert list(got[~empty]) == list(texts[~empty]), name
        return
    want = np.array([float(text) for text in texts[~empty]], dtype=np.float64)
    differ = np.flatnonzero(got[~empty].view(np.uint64) != want.view(np.uint64))
    assert len(differ) == 0, f"{name}: somatrix score {texts[~empty][differ[0]]}, score() {got[~empty][differ[0]]!r}"


@pytest.mark.parametrize("case", ["cdc", "who", "cdc-who"])
def test_a_frame_scores_as_its_csv(somatrix_exe, golden, case):
    data = pd.read_csv(os.path.join(golden, f"{case}.input.csv"))
    options_path = os.path.join(golden, f"{case}.options.txt")
    arguments = open(options_path).read().split() if os.path.exists(options_path) else []
    reference = arguments[1] if arguments[:1] == ["--reference"] else "cdc"
    expected, messages = run_somatrix_score(somatrix_exe, data.to_csv(index=False),
                                            ["--reference", reference])
    data.index = data.index * 10 + 7  # any index is kept, not reset
    before = data.copy()
    with warnings.catch_warnings(record=True) as caught:
        warnings.simplefilter("always")
        scored = somatrix.score(data, reference=reference)
    pd.testing.assert_frame_equal(data, before)
    assert_same_as_somatrix_score(scored, expected, data)
    assert [str(warning.message) for warning in caught] == messages
    assert all(issubclass(warning.category, somatrix.SomatrixWarning) for warning in caught)


def test_options_are_the_command_lines(somatrix_exe):
    data = pd.DataFrame({"sex": ["M", "F", "F"], "age": [5, 7.5, 12], "wt_lb": [40.5, 52.25, 99.9],
                         "ht_in": [43.0, 48.5, 58.0]})
    arguments = ["--age-unit", "years", "--weight", "wt_lb", "--weight-unit", "lb", "--height", "ht_in",
                 "--height-unit", "in", "--na", "weight=99.9", "--age-completed"]
    expected, _ = run_somatrix_score(somatrix_exe, data.to_csv(index=False), arguments)
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", somatrix.SomatrixWarning)
        scored = somatrix.score(data, age_unit="years", weight="wt_lb", weight_unit="lb", height="ht_in",
                                height_unit="in", na=["weight=99.9"], age_completed=True)
    assert_same_as_somatrix_score(scored, expected, data)
    assert "WtZ" in scored.columns and math.isnan(scored["WtZ"].iloc[2])


def test_doubles_of_the_frame_reach_the_scorer_unrounded(somatrix_exe):
    # Values whose shortest text has 17 digits, and one a parser that does not round correctly misreads.
    data = pd.DataFrame({"sex": ["M", "F"], "age_months": [60.000000000000007, 100.99999999999999],
                         "height": [110.12345678901234, 130.0000000000001],
                         "weight": [18.300000000000001, 2.2250738585072011e-308 + 25.5]})
    expected, _ = run_somatrix_score(somatrix_exe, data.to_csv(index=False), [])
    scored = somatrix.score(data)
    assert_same_as_somatrix_score(scored, expected, data)


def test_usage_errors_raise():
    data = pd.DataFrame({"sex": ["M"], "age_months": [60], "weight": [18]})
    with pytest.raises(ValueError, match="colour"):
        somatrix.score(data, colour="blue")
    with pytest.raises(ValueError):
        somatrix.score(data, reference="nchs")
    with pytest.raises(TypeError):
        somatrix.score([{"sex": "M"}])


def test_a_frame_with_nothing_to_score_is_refused_as_the_command_line_refuses_it():
    data = pd.DataFrame({"name": ["a", "b"], "colour": ["red", "blue"]})
    with pytest.raises(ValueError, match="no score applies"):
        somatrix.score(data)


@pytest.mark.parametrize("note", ["plain", 'said "hi", twice', "two\nlines"])
def test_text_integer_and_date_columns_reach_the_scorer_as_pandas_writes_them(somatrix_exe, note):
    data = pd.DataFrame({"id": np.array([1, 2, 2**60], dtype=np.int64), "sex": pd.Categorical(["M", "F", "M"]),
                         "dob": pd.to_datetime(["2015-03-01", "2012-07-04", None]),
                         "visit": pd.to_datetime(["2020-03-01", "2020-01-02", "2020-01-02"]),
                         "height": [110.5, 140.25, 120.0], "weight": [18.5, 33.0, 22.0], "note": [note, "", None]})
    assert_scores_as_somatrix_score(somatrix_exe, data)


def test_a_frame_of_many_parts_on_several_threads_scores_as_its_csv(somatrix_exe):
    # Megabytes of rows, so that the scorer cuts them into parts for its threads: rows of every kind, text
    # with commas, quotes and line breaks among them, and more messages than are shown.
    generator = np.random.default_rng(25)
    count = 60000
    age = generator.uniform(0, 240, count)
    data = pd.DataFrame({"id": np.arange(count), "sex": generator.choice(["M", "F", "x"], count, p=[0.49, 0.49, 0.02]),
                         "age_months": age, "height": 48 + age * 0.5 + generator.normal(0, 8, count),
                         "weight": 3 + age * 0.25 + generator.normal(0, 3, count),
                         "note": generator.choice(["", "plain", "a, b", 'said "hi"', "two\nlines", "\r\n"], count)})
    data.loc[::997, "height"] = np.nan
    data.loc[::1999, "weight"] = -1.0
    assert_scores_as_somatrix_score(somatrix_exe, data, ["--reference", "cdc-who", "--threads", "4"],
                                    reference="cdc-who", threads=4)


def test_a_field_with_a_line_break_in_a_column_pandas_writes(somatrix_exe):
    # A category pandas writes holds a line break: the frame goes to the scorer as pandas writes it.
    data = pd.DataFrame({"sex": ["M", "F", "M"], "age_months": [60.5, 100.25, 130.0], "height": [110.5, 131.0, 140.0],
                         "site": pd.Categorical(["north\nwing", "south", "east, \"old\""])})
    assert_scores_as_somatrix_score(somatrix_exe, data)


def test_replace_puts_the_new_scores_in_the_frames_columns(somatrix_exe):
    data = pd.DataFrame({"sex": ["M", "F"], "age_months": [60.0, 100.0], "height": [110.0, 130.0],
                         "HtZ": [9.0, 9.0], "htpercentile": ["old", "old"]})
    expected, _ = run_somatrix_score(somatrix_exe, data.to_csv(index=False), ["--replace"])
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", somatrix.SomatrixWarning)
        scored = somatrix.score(data, replace=True)
    assert list(scored.columns) == list(expected.columns)
    for name in expected.columns[2:]:
        assert_same_cells(scored[name].to_numpy(), expected[name].to_numpy(), name)
    assert scored["HtZ"].dtype == np.float64 and scored["HtZ"].iloc[0] != 9.0
    assert data["HtZ"].tolist() == [9.0, 9.0]


@pytest.mark.parametrize("option", [{"output": "scored.csv"}, {"columns": True}, {"help": True}])
def test_options_that_would_write_elsewhere_raise(option):
    data = pd.DataFrame({"sex": ["M"], "age_months": [60], "height": [110.0]})
    with pytest.raises(ValueError, match="the rows come from the DataFrame"):
        somatrix.score(data, **option)
