#!/usr/bin/env bash
# check_exe_eval.sh WINE EXE SOMATRIX HOST ADDIN GENERATOR COMPARE EXAMPLES MAXIMA WORKDIR - somatrix.exe
# under Wine against the native somatrix and the 64-bit XLL: on the corpus of the add-in's comparison,
# `somatrix.exe eval` prints what the XLL gives, byte for byte (the same C runtime math), and is as close
# to the native `somatrix eval` as the recorded maxima say; formulas on the command line, eval with
# faulty lines from standard input, and the commands that print text give the native output, messages
# and exit status byte for byte.
set -euo pipefail
wine=$1 exe=$2 somatrix=$3 host=$4 addin=$5 generator=$6 compare=$7 examples=$8 maxima=$9 work=${10}
mkdir -p "$work"
"$wine" "$generator" "$work/generated.txt"
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|.*//' "$examples" | cat - "$work/generated.txt" >"$work/corpus.txt"
"$somatrix" eval "$work/corpus.txt" >"$work/native.txt"
"$wine" "$exe" eval "$work/corpus.txt" >"$work/exe.txt"
"$wine" "$host" "$addin" "$work/corpus.txt" >"$work/addin.txt"
if ! cmp "$work/exe.txt" "$work/addin.txt"; then
    echo "somatrix.exe eval and the XLL differ on the corpus:"
    paste -d'|' "$work/corpus.txt" "$work/exe.txt" "$work/addin.txt" | awk -F'|' '$2 != $3' | head -10
    exit 1
fi
echo "somatrix.exe eval prints what the XLL gives on all $(wc -l <"$work/corpus.txt") corpus lines"
if ! "$wine" "$compare" "$work/corpus.txt" "$work/native.txt" "$work/exe.txt" "$examples" "$maxima" 64 \
    >"$work/comparison.txt"; then
    cat "$work/comparison.txt"
    exit 1
fi
tail -2 "$work/comparison.txt"

# Each case: the same standard output, standard error and exit status, byte for byte.
status=0
case_number=0
same() {
    local input=$1
    shift
    case_number=$((case_number + 1))
    local native_status=0 exe_status=0 base=$work/case$case_number
    printf '%b' "$input" | "$somatrix" "$@" >"$base.native.out" 2>"$base.native.err" || native_status=$?
    printf '%b' "$input" | "$wine" "$exe" "$@" >"$base.exe.out" 2>"$base.exe.err" || exe_status=$?
    if ! cmp -s "$base.native.out" "$base.exe.out" || ! cmp -s "$base.native.err" "$base.exe.err" ||
        [ "$native_status" -ne "$exe_status" ]; then
        echo "somatrix $*: somatrix.exe prints otherwise (status $native_status, $exe_status):"
        diff "$base.native.out" "$base.exe.out" | head -5 || true
        diff "$base.native.err" "$base.exe.err" | head -5 || true
        status=1
    fi
}
same '' 'BmiPercentile(TRUE, 60, 16.2)' '=bmipercentile(false, 60, 16.2)' 'PctFromZ(0.125)'
same '' 'HtZ(TRUE, 60)' 'NoSuch(1)'
same '\xef\xbb\xbfPctFromZ(0.125)\r\n# a comment\r\n\r\nHtZ(TRUE, 23.9, 86)\rPctFromZ(1,5)\nBmiZ(TRUE, 60\n\x00\xff\nPctFromZ(2)' eval
same 'CmFromIn(1)\n' eval -
same '' eval "$work/no such file.txt"
same '' functions
same '' --version
same '' --help
same '' score --help
same '' evl
same '' --frobnicate
[ "$status" -eq 0 ] && echo "$case_number commands print the native output, messages and status"
exit "$status"
