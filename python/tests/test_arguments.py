"""What the Python functions take and give: scalars, lists, arrays and Series broadcast as NumPy
broadcasts, float64 out, NaN or the sentinel for rejected input, booleans as the spreadsheet reads a cell."""
import inspect
import math

import numpy as np
import pandas as pd
import pytest

import somatrix

# BmiZ(TRUE, 60, 16.2) and BmiZ(FALSE, 60, 16.2) as somatrix eval prints them; age 10 months is rejected.
BOY_60 = 0.6081673554713086
GIRL_60 = 0.7124873129711293
REJECTED = -10000.0


def bits(values):
    return np.asarray(values, dtype=np.float64).view(np.uint64).tolist()


def test_names_and_signatures_follow_the_table():
    assert somatrix.python_name("BmiPercentile") == "bmi_percentile"
    assert somatrix.python_name("OFCZ") == "ofcz"
    assert somatrix.python_name("ageMonths") == "age_months"
    assert list(inspect.signature(somatrix.bmi_percentile).parameters) == ["is_male", "age_months", "bmi",
                                                                           "sentinels"]
    for name, help_text, *_ in somatrix._core.functions():
        function = getattr(somatrix, somatrix.python_name(name))
        assert function.__doc__.startswith(help_text)
        assert name in function.__doc__


def test_a_scalar_gives_a_float64_scalar():
    value = somatrix.bmi_z(True, 60, 16.2)
    assert isinstance(value, np.float64) and value == BOY_60


@pytest.mark.parametrize("ages", [[60, 10, 60], (60, 10, 60), np.array([60, 10, 60]), np.array([60, 10, 60], dtype=np.int32)])
def test_lists_tuples_and_arrays_of_any_number_type(ages):
    result = somatrix.bmi_z(True, ages, 16.2)
    assert result.dtype == np.float64 and result.shape == (3,)
    assert bits(result[[0, 2]]) == bits([BOY_60, BOY_60]) and math.isnan(result[1])


def test_broadcasting_as_numpy_does():
    sexes = np.array([[True], [False]])
    ages = np.array([60, 10, 60])
    result = somatrix.bmi_z(sexes, ages, 16.2)
    assert result.shape == (2, 3)
    assert bits(result[:, 0]) == bits([BOY_60, GIRL_60]) and np.isnan(result[:, 1]).all()
    with pytest.raises(ValueError):
        somatrix.bmi_z([True, False], [60, 60, 60], 16.2)


def test_a_series_keeps_its_index():
    ages = pd.Series([60.0, 10.0], index=["ann", "bob"])
    result = somatrix.bmi_z(False, ages, 16.2)
    assert isinstance(result, pd.Series) and list(result.index) == ["ann", "bob"]
    assert result["ann"] == GIRL_60 and math.isnan(result["bob"])


def test_rejected_input_is_nan_or_the_sentinel_on_request():
    assert math.isnan(somatrix.bmi_z(True, 10, 16.2))
    assert somatrix.bmi_z(True, 10, 16.2, sentinels=True) == REJECTED
    # A function that rejects nothing passes NaN through either way.
    assert math.isnan(somatrix.pct_from_z(float("nan"), sentinels=True))


@pytest.mark.parametrize("number, is_male", [(1, True), (256, True), (-1, True), (0.5, True), (1e-300, True),
                                             (0, False), (-0.0, False)])
def test_a_number_in_a_boolean_is_read_as_a_cell_nonzero_true(number, is_male):
    assert somatrix.bmi_z(number, 60, 16.2) == (BOY_60 if is_male else GIRL_60)


def test_wrong_arguments_raise():
    with pytest.raises(TypeError):
        somatrix.bmi_z(True, 60)
    with pytest.raises(TypeError):
        somatrix.bmi_z(True, 60, 16.2, 1)
    with pytest.raises(ValueError):
        somatrix.bmi_z(True, "sixty", 16.2)
    with pytest.raises(TypeError):
        somatrix.bmi_z(True, 60, 16.2, colour="blue")


def test_an_empty_array_gives_an_empty_result():
    result = somatrix.bmi_z(True, [], 16.2)
    assert result.dtype == np.float64 and result.shape == (0,)
