#!/usr/bin/env bash
# same_doubles.sh TARBALL SOMATRIX GENERATOR EXAMPLES TESTS WORKDIR - installs the built R package and runs
# its tests against this build's somatrix: every worked example and corpus call, and score().
set -euo pipefail
tarball=$1 somatrix=$2 generator=$3 examples=$4 tests=$5 work=$6
rm -rf "$work" && mkdir -p "$work/library"
MAKEFLAGS=-j4 R CMD INSTALL --library="$work/library" "$tarball" >"$work/install.txt" 2>&1 ||
    { cat "$work/install.txt"; exit 1; }
"$generator" "$work/generated.txt"
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|.*//' "$examples" | cat - "$work/generated.txt" >"$work/corpus.txt"
"$somatrix" eval "$work/corpus.txt" >"$work/somatrix.txt"
export R_LIBS="$work/library"
SOMATRIX_FORMULAS="$work/corpus.txt" SOMATRIX_EVAL_OUTPUT="$work/somatrix.txt" Rscript "$tests/same_doubles.R"
Rscript "$tests/functions.R"
SOMATRIX="$somatrix" Rscript "$tests/score.R"
