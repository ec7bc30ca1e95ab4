#!/usr/bin/env bash
# measure_bindings.sh [BUILD_DIR] [score] - the Python and R packages beside the calculator: BmiZ over a
# million rows through each package's array call beside the C++ span form, and somatrix.score of a
# million-row DataFrame beside somatrix score of the same rows as CSV (only that with "score"). Prints each
# time and ratio, and the load average before the scoring; the array results must be the span form's to the
# bit. Needs the release build with its Python and R tests run once (they install the packages:
# build/release/tests/python/work/venv, build/release/r/installed/library).
set -euo pipefail
build=$(cd "${1:-build/release}" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
python=$build/tests/python/work/venv/bin/python
export R_LIBS=$build/r/installed/library
for tool in "$build/bench/somatrix_batch_timing" "$build/bench/somatrix_sheet" "$python" "$build/cli/somatrix"; do
    [ -x "$tool" ] || { echo "error: $tool not found: build release and run ctest -R 'python|^r\\.' first" >&2; exit 2; }
done
work=$(mktemp -d /tmp/somatrix-bindings.XXXXXX)
trap 'rm -rf "$work"' EXIT
# One core for the array calls, as the span form runs on one.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "${SOMATRIX_BENCH_CORE:-$(($(nproc) - 1))}")

if [ "${2:-}" != score ]; then
# A million BmiZ rows: both sexes, ages 24 to 240 months, BMI 12 to 35, from a fixed seed.
"$python" -c "
import numpy as np
g = np.random.default_rng(2026)
n = 1000000
np.concatenate([g.integers(0, 2, n).astype(float), g.uniform(24, 240, n), g.uniform(12, 35, n)]).tofile('$work/rows.bin')"
batch=$("${pin[@]}" "$build/bench/somatrix_batch_timing" "$work/rows.bin" "$work/batch.bin")
py=$("${pin[@]}" "$python" "$here/binding_timing.py" "$work/rows.bin" "$work/python.bin")
r=$("${pin[@]}" Rscript "$here/binding_timing.R" "$work/rows.bin" "$work/r.bin")
cmp "$work/batch.bin" "$work/python.bin" || { echo "error: Python's doubles differ from the span form's" >&2; exit 1; }
cmp "$work/batch.bin" "$work/r.bin" || { echo "error: R's doubles differ from the span form's" >&2; exit 1; }
echo "BmiZ over 1 million rows (median of 15 runs, one core):"
awk -v b="$batch" -v p="$py" -v r="$r" 'BEGIN {
    printf "  C++ span form   %.1f ns a value\n", b * 1e3
    printf "  Python array    %.1f ns a value, %.2f times the span form (target 1.3)\n", p * 1e3, p / b
    printf "  R vector        %.1f ns a value, %.2f times the span form (target 1.5)\n", r * 1e3, r / b }'
fi

"$build/bench/somatrix_sheet" cohort 1000000 >"$work/cohort.csv"
load=$(cut -d" " -f1-3 /proc/loadavg)
read -r frame command < <("$python" "$here/binding_timing.py" score "$work/cohort.csv" "$build/cli/somatrix")
echo "Scoring 1 million rows (median of 5 runs each, in turn; the scorer's default threads both; load $load):"
awk -v f="$frame" -v c="$command" 'BEGIN {
    printf "  somatrix score of the CSV file     %.2f s\n", c
    printf "  somatrix.score of the DataFrame    %.2f s, %.2f times (target 1.5)\n", f, f / c }'
