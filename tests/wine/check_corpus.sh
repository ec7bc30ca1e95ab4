#!/usr/bin/env bash
# check_corpus.sh WINE GENERATOR COMPARE HOST ADDIN SOMATRIX EXAMPLES MAXIMA BITNESS WORKDIR [--record] -
# evaluates the corpus (the worked examples, then the generated calls) with the native `somatrix eval`
# and with the add-in under the host emulator, compares the two outputs line by line against the
# recorded maxima, and checks the add-in's results of the worked examples against those they must
# print. With --record, rewrites the bitness's column of the recorded maxima from the measurement.
set -euo pipefail
wine=$1 generator=$2 compare=$3 host=$4 addin=$5 somatrix=$6 examples=$7 maxima=$8 bitness=$9 work=${10}
record=${11:-}
if [ ! -x "$somatrix" ]; then
    echo "missing the native $somatrix: the build of this preset makes it (or set SOMATRIX_NATIVE_CLI to another)"
    exit 1
fi
mkdir -p "$work"
"$wine" "$generator" "$work/generated.txt"
# The formula of each example, in order: the text before its first '|' on every line not a comment.
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|.*//' "$examples" | cat - "$work/generated.txt" >"$work/corpus.txt"

native_status=0
"$somatrix" eval "$work/corpus.txt" >"$work/somatrix.txt" || native_status=$?
addin_status=0
"$wine" "$host" "$addin" "$work/corpus.txt" >"$work/addin.txt" || addin_status=$?
if [ "$native_status" -ne 0 ] || [ "$addin_status" -ne 0 ]; then
    echo "exit status: somatrix eval $native_status, host emulator $addin_status (every corpus line is a valid call)"
    exit 1
fi
"$wine" "$compare" "$work/corpus.txt" "$work/somatrix.txt" "$work/addin.txt" "$examples" "$maxima" "$bitness" $record
