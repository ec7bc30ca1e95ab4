#!/usr/bin/env bash
# compare_one_thread.sh - one-thread somatrix score of two builds on the same cohort file, pinned to one core,
# runs alternating between the builds: the median seconds of each and how much less time the second takes.
# Usage: bench/compare_one_thread.sh OLD_SOMATRIX NEW_SOMATRIX [ROWS [RUNS]]   (2 million rows, 7 runs each by
# default; SOMATRIX_BENCH_CORE picks the core, the last one by default). The cohort is made by the new
# build's somatrix_sheet beside it, in a temporary folder under /tmp; the outputs of both builds are
# compared byte for byte before timing (output to /dev/null while timed).
set -euo pipefail
old=${1:?usage: compare_one_thread.sh OLD_SOMATRIX NEW_SOMATRIX [ROWS [RUNS]]}
new=${2:?usage: compare_one_thread.sh OLD_SOMATRIX NEW_SOMATRIX [ROWS [RUNS]]}
rows=${3:-2000000}
runs=${4:-7}
sheet=$(dirname "$new")/../bench/somatrix_sheet
for tool in "$old" "$new" "$sheet" /usr/bin/time; do
    [ -x "$tool" ] || { echo "error: $tool not found" >&2; exit 2; }
done
work=$(mktemp -d /tmp/somatrix-compare.XXXXXX)
trap 'rm -rf "$work"' EXIT
core=${SOMATRIX_BENCH_CORE:-$(($(nproc) - 1))}
"$sheet" cohort "$rows" >"$work/cohort.csv"

# A build from before --threads scores on one thread without it.
threads_of() { if "$1" score --help 2>&1 | grep -q -- '--threads'; then echo "--threads 1"; fi; }
old_threads=$(threads_of "$old")
new_threads=$(threads_of "$new")

# shellcheck disable=SC2086 # the thread option is one word or none
score() { "$1" score "$work/cohort.csv" --age-unit months $2 -o "$3" 2>"$3.messages" || [ $? -eq 1 ]; }
score "$old" "$old_threads" "$work/old.csv"
score "$new" "$new_threads" "$work/new.csv"
if cmp -s "$work/old.csv" "$work/new.csv" && cmp -s "$work/old.csv.messages" "$work/new.csv.messages"; then
    echo "outputs and messages byte for byte the same ($(wc -c <"$work/new.csv") bytes)"
else
    echo "outputs differ" >&2
    exit 1
fi

timed() {
    local status=0
    # shellcheck disable=SC2086
    /usr/bin/time -f '%e' -o "$work/usage" taskset -c "$core" "$1" score "$work/cohort.csv" --age-unit months $2 \
        -o /dev/null 2>/dev/null || status=$?
    [ "$status" -le 1 ] || { echo "error: $1 exited with status $status" >&2; exit 1; }
    tail -1 "$work/usage"
}
: >"$work/old.times"; : >"$work/new.times"
for ((run = 0; run < runs; ++run)); do
    timed "$old" "$old_threads" >>"$work/old.times"
    timed "$new" "$new_threads" >>"$work/new.times"
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
old_s=$(median "$work/old.times")
new_s=$(median "$work/new.times")
echo "old: $(tr '\n' ' ' <"$work/old.times")"
echo "new: $(tr '\n' ' ' <"$work/new.times")"
awk -v o="$old_s" -v n="$new_s" -v r="$rows" -v c="$core" 'BEGIN {
    printf "%d rows on core %d, medians: old %.2f s, new %.2f s: %.1f%% less time, %.1f%% more rows a second\n",
        r, c, o, n, 100 * (1 - n / o), 100 * (o / n - 1) }'
