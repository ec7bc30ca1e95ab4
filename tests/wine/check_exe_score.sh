#!/usr/bin/env bash
# check_exe_score.sh WINE EXE SOMATRIX PYTHON TESTS_DIR WORKDIR [--record] - `somatrix.exe score` under Wine
# against the native `somatrix score`, for each growth reference, on a file of 30000 children with CRLF
# line ends (make_score_input.py): on 1, 4 and 8 threads and by default, from a file and through a pipe,
# somatrix.exe writes the same bytes; its messages and exit status are the native ones byte for byte,
# and its cells the native ones but for the last digits compare_scored.py allows. With --record,
# rewrites recorded_score_maxima.txt from the measurement.
set -euo pipefail
wine=$1 exe=$2 somatrix=$3 python=$4 tests=$5 work=$6 record=${7:-}
mkdir -p "$work"
input=$work/children.csv
"$python" "$tests/make_score_input.py" 30000 >"$input"

status=0
for reference in cdc who cdc-who; do
    base=$work/$reference
    native_status=0
    "$somatrix" score --reference "$reference" "$input" -o "$base.native.csv" 2>"$base.native.err" || native_status=$?
    for threads in 1 4 8 default; do
        option=(--threads "$threads")
        [ "$threads" = default ] && option=()
        exe_status=0
        "$wine" "$exe" score --reference "$reference" "${option[@]}" "$input" -o "$base.exe$threads.csv" \
            2>"$base.exe$threads.err" || exe_status=$?
        cmp -s "$base.native.err" "$base.exe$threads.err" && [ "$exe_status" -eq "$native_status" ] || {
            echo "--reference $reference, $threads threads: messages or status (native $native_status, exe $exe_status) differ:"
            diff "$base.native.err" "$base.exe$threads.err" | head -5 || true
            status=1
        }
        if [ "$threads" != 1 ] && ! cmp "$base.exe1.csv" "$base.exe$threads.csv"; then
            echo "--reference $reference: somatrix.exe writes otherwise on $threads threads than on one"
            status=1
        fi
    done
    "$python" "$tests/compare_scored.py" "$base.native.csv" "$base.exe1.csv" "$tests/recorded_maxima.txt" \
        "$tests/recorded_score_maxima.txt" "$reference" $record || status=1
done
# Standard input to standard output, as in a pipeline: no line end translated.
"$wine" "$exe" score --threads 4 <"$input" >"$work/piped.csv" 2>/dev/null || true
cmp "$work/cdc.exe1.csv" "$work/piped.csv" || { echo "somatrix.exe score writes otherwise through a pipe"; status=1; }
exit "$status"
