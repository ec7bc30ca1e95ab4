"""What the tests compare with: this build's somatrix (SOMATRIX), the worked examples and the generated
corpus as formula files (SOMATRIX_EXAMPLES, SOMATRIX_CORPUS), the scorer's golden inputs
(SOMATRIX_SCORE_GOLDEN). tests/python/run_pytest.sh sets them."""
import os
import subprocess

import pytest


def _path(variable):
    value = os.environ.get(variable)
    if not value:
        pytest.fail(f"{variable} is not set: run the tests through tests/python/run_pytest.sh")
    return value


@pytest.fixture(scope="session")
def somatrix_exe():
    return _path("SOMATRIX")


@pytest.fixture(scope="session")
def golden():
    return _path("SOMATRIX_SCORE_GOLDEN")


def evaluated(somatrix_exe, formulas_path):
    """(formula, the text somatrix eval prints for it) for each line of a formula file."""
    with open(formulas_path, encoding="utf-8") as formulas:
        lines = formulas.read().splitlines()
    printed = subprocess.run([somatrix_exe, "eval", formulas_path], capture_output=True, text=True).stdout
    results = printed.splitlines()
    assert len(results) == len(lines), "somatrix eval printed a line for each formula"
    return list(zip(lines, results))


@pytest.fixture(scope="session")
def worked_examples(somatrix_exe):
    return evaluated(somatrix_exe, _path("SOMATRIX_EXAMPLES"))


@pytest.fixture(scope="session")
def corpus(somatrix_exe):
    return evaluated(somatrix_exe, _path("SOMATRIX_CORPUS"))
