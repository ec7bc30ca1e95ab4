#!/usr/bin/env bash
# compare_score_cells.sh - the time per score cell (seconds / (score columns x rows)) of one-thread somatrix score
# with --reference cdc, who and cdc-who, for one build or two side by side: pinned to one core, the runs of the
# builds and references taken by turns, so that a change in the machine's load falls on all of them.
# Usage: bench/compare_score_cells.sh SOMATRIX [OTHER_SOMATRIX] [ROWS [RUNS]]   (2 million rows, 7 runs each by
# default; SOMATRIX_BENCH_CORE picks the core, the last one by default). The cohort is made by the first
# build's somatrix_sheet beside it, in a temporary folder under /tmp; with two builds, the outputs and messages of
# each reference are compared byte for byte first (output to /dev/null while timed). Prints, for each build and
# reference, the median and fastest seconds, the ns a cell of each and its ratio to the CDC's.
set -euo pipefail
usage="usage: compare_score_cells.sh SOMATRIX [OTHER_SOMATRIX] [ROWS [RUNS]]"
builds=("${1:?$usage}")
shift
if [ $# -gt 0 ] && [ -x "$1" ]; then
    builds+=("$1")
    shift
fi
rows=${1:-2000000}
runs=${2:-7}
references=(cdc who cdc-who)
sheet=$(dirname "${builds[0]}")/../bench/somatrix_sheet
for tool in "${builds[@]}" "$sheet" /usr/bin/time; do
    [ -x "$tool" ] || { echo "error: $tool not found" >&2; exit 2; }
done
work=$(mktemp -d /tmp/somatrix-cells.XXXXXX)
trap 'rm -rf "$work"' EXIT
core=${SOMATRIX_BENCH_CORE:-$(($(nproc) - 1))}
"$sheet" cohort "$rows" >"$work/cohort.csv"
score=(score "$work/cohort.csv" --age-unit months --threads 1)

if [ ${#builds[@]} -eq 2 ]; then
    for reference in "${references[@]}"; do
        for b in 0 1; do
            "${builds[$b]}" "${score[@]}" --reference "$reference" -o "$work/out.$b" 2>"$work/messages.$b" ||
                [ $? -eq 1 ]
        done
        if ! cmp -s "$work/out.0" "$work/out.1" || ! cmp -s "$work/messages.0" "$work/messages.1"; then
            echo "error: --reference $reference: the outputs differ" >&2
            exit 1
        fi
    done
    rm -f "$work"/out.* "$work"/messages.*
    echo "outputs and messages byte for byte the same for --reference ${references[*]}"
fi

timed() {
    local status=0
    /usr/bin/time -f '%e' -o "$work/usage" taskset -c "$core" "$1" "${score[@]}" --reference "$2" -o /dev/null \
        2>/dev/null || status=$?
    [ "$status" -le 1 ] || { echo "error: $1 exited with status $status" >&2; exit 1; }
    tail -1 "$work/usage"
}
echo "$rows rows on core $core, $runs runs each, load average $(cut -d' ' -f1-3 /proc/loadavg) before"
for ((run = 0; run < runs; ++run)); do
    for reference in "${references[@]}"; do
        for b in "${!builds[@]}"; do timed "${builds[$b]}" "$reference" >>"$work/times.$b.$reference"; done
    done
done
median() { sort -n "$1" | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
fastest() { sort -n "$1" | head -1; }
printf '  %-40s %-8s %8s %8s %8s %8s %10s %8s\n' build reference median fastest columns "ns/cell" "vs cdc" fastest
for b in "${!builds[@]}"; do
    cdc_ns=''
    cdc_fast=''
    for reference in "${references[@]}"; do
        columns=$("${builds[$b]}" "${score[@]}" --reference "$reference" --columns | sed -n 's/^scores *//p' |
            tr ',' '\n' | wc -l)
        m=$(median "$work/times.$b.$reference")
        f=$(fastest "$work/times.$b.$reference")
        ns=$(awk -v s="$m" -v c="$columns" -v n="$rows" 'BEGIN { printf "%.2f", s * 1e9 / (c * n) }')
        fast=$(awk -v s="$f" -v c="$columns" -v n="$rows" 'BEGIN { printf "%.4f", s * 1e9 / (c * n) }')
        [ -n "$cdc_ns" ] || { cdc_ns=$ns; cdc_fast=$fast; }
        awk -v b="${builds[$b]}" -v r="$reference" -v m="$m" -v f="$f" -v c="$columns" -v ns="$ns" -v base="$cdc_ns" \
            -v fast="$fast" -v fbase="$cdc_fast" 'BEGIN {
                printf "  %-40s %-8s %8.2f %8.2f %8d %8.2f %10.3f %8.3f\n", b, r, m, f, c, ns, ns / base, fast / fbase }'
    done
done
echo "  (load average after: $(cut -d' ' -f1-3 /proc/loadavg))"
