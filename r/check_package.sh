#!/usr/bin/env bash
# check_package.sh TARBALL WORKDIR - R CMD check --no-manual of the built package, which must pass with no
# WARNING or ERROR (a NOTE is R's remark, not a fault).
set -euo pipefail
tarball=$1 work=$2
rm -rf "$work" && mkdir -p "$work"
cd "$work"
MAKEFLAGS=-j4 R CMD check --no-manual "$tarball" >check.txt 2>&1 || true
log=$work/somatrix.Rcheck/00check.log
cat "$log"
grep -q '^Status: ' "$log"
! grep -E '^\* .*\.\.\. (WARNING|ERROR)|^Status: .*(WARNING|ERROR)' "$log"
