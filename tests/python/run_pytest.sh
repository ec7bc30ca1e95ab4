#!/usr/bin/env bash
# run_pytest.sh SOURCE SOMATRIX GENERATOR WORKDIR - installs the Python package into a fresh venv the way
# a user without a package index does, and runs its pytest tests against this build's somatrix.
set -euo pipefail
source=$1 somatrix=$2 generator=$3 work=$4
mkdir -p "$work"
rm -rf "$work/venv"
/usr/bin/python3 -m venv --system-site-packages "$work/venv"
# The extension's CMake build shares the machine: a few compile jobs, not one a core.
CMAKE_BUILD_PARALLEL_LEVEL=4 "$work/venv/bin/pip" install --quiet --no-index --no-build-isolation --no-deps \
    "$source/python"
"$generator" "$work/generated.txt"
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|.*//' "$source/tests/worked_examples.txt" >"$work/examples.txt"
cd "$work"
SOMATRIX="$somatrix" SOMATRIX_EXAMPLES="$work/examples.txt" SOMATRIX_CORPUS="$work/generated.txt" \
    SOMATRIX_SCORE_GOLDEN="$source/tests/score/golden" \
    "$work/venv/bin/python" -m pytest -q -p no:cacheprovider "$source/python/tests"
