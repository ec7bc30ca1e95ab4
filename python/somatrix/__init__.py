"""Somatrix: paediatric growth, blood-pressure and vital-rate scores, the same doubles as the spreadsheet
add-in and the somatrix command line.

Every worksheet function is here under its Python name (BmiPercentile is bmi_percentile), taking scalars,
lists, NumPy arrays or pandas Series, broadcast as NumPy broadcasts, and giving float64 results: NaN for
input the function rejects, or the worksheet's sentinel with sentinels=True. A number in a boolean
argument (is_male) counts as the spreadsheet counts a cell: nonzero is TRUE. score() scores a DataFrame
as `somatrix score` scores a CSV file.
"""
import inspect
import re

import numpy as np

from . import _core
from ._score import SomatrixWarning, score

__version__ = _core.version
__all__ = ["score", "SomatrixWarning", "python_name"]


def python_name(name):
    """The Python name of a worksheet function or argument: BmiPercentile -> bmi_percentile,
    OFCZ -> ofcz, BP2017P90 -> bp2017_p90, ageMonths -> age_months."""
    name = re.sub(r"(?<=[a-z0-9])(?=[A-Z])", "_", name)
    name = re.sub(r"(?<=[A-Z])(?=[A-Z][a-z])", "_", name)
    return name.lower()


def _result(values, shape, index):
    if index is not None:
        import pandas as pd

        return pd.Series(values.reshape(shape), index=index)
    if shape == ():
        return np.float64(values[0])
    return values.reshape(shape)


def _make_function(index, name, help_text, result, rejected, arguments):
    parameters = [inspect.Parameter(python_name(argument[0]), inspect.Parameter.POSITIONAL_OR_KEYWORD)
                  for argument in arguments]
    parameters.append(inspect.Parameter("sentinels", inspect.Parameter.KEYWORD_ONLY, default=False))
    signature = inspect.Signature(parameters)

    def function(*args, **kwargs):
        bound = signature.bind(*args, **kwargs)
        sentinels = bool(bound.arguments.pop("sentinels", False))
        values = [bound.arguments[parameter.name] for parameter in parameters[:-1]]
        index = next((value.index for value in values if hasattr(value, "index") and hasattr(value, "values")), None)
        columns = np.broadcast_arrays(*[np.asarray(value, dtype=np.float64) for value in values])
        shape = columns[0].shape
        flat = [np.ascontiguousarray(column).reshape(-1) for column in columns]
        return _result(_core.call(index=index_of_row, columns=flat, sentinels=sentinels), shape, index)

    index_of_row = index
    function.__name__ = function.__qualname__ = python_name(name)
    function.__signature__ = signature
    lines = [f"{help_text}.", "", f"The worksheet function {name}."]
    lines += ["", "Parameters", "----------"]
    for argument in arguments:
        lines += [f"{python_name(argument[0])} : array_like ({argument[1]})", f"    {argument[2]}."]
    lines += ["sentinels : bool, default False",
              "    Give rejected input the worksheet's sentinel instead of NaN.", "",
              "Returns", "-------", f"float64: {result}; rejected input: {rejected}."]
    function.__doc__ = "\n".join(lines)
    return function


def _define_functions():
    for index, (name, help_text, result, rejected, _sentinel, arguments) in enumerate(_core.functions()):
        function = _make_function(index, name, help_text, result, rejected, arguments)
        globals()[function.__name__] = function
        __all__.append(function.__name__)


_define_functions()
