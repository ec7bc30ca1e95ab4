#!/usr/bin/env bash
# check_bad_input.sh WINE HOST ADDIN SOMATRIX WORKDIR - gives the host emulator the input a careless or
# hostile user types (binary bytes, NUL, CR line ends, a line of 10 MB, unknown names, wrong counts, no
# final line end) and checks that it answers every line as the native `somatrix eval` does: the same
# results, the same messages under its own name, the same exit status.
set -euo pipefail
wine=$1 host=$2 addin=$3 somatrix=$4 work=$5
mkdir -p "$work"
input=$work/bad_input.txt
{
    printf '\xef\xbb\xbf=PctFromZ(1.96)\r\n\n   \t\n# a comment\n'
    printf 'pctfromz(0)\rPctFromZ(1)\nPctFromZ(1,5)\nBmiZ(TRUE, 60\nBmiZ(TRUE, 60, 16.2, 1)\n'
    printf 'PctFromZ(BmiZ(TRUE, 60, 16.2))\nNoSuch(1)\nCmFromIn(1e400)\nCmFromIn(0x10)\n'
    printf 'BmiZ(4294967296, 60, 16.2)\nBmiZ(256, 60, 16.2)\n\x00\x01\xff\xfe(\x7f)\n'
    printf 'BmiZ(nan, 60, 16.2)\nBPZ(TRUE, 120, 138.6, -NaN, 61)\nBmiZ(1e400, 60, 16.2)\n'
    printf 'PctFromZ('
    head -c 10000000 /dev/zero | tr '\0' 1
    printf ')\nHtZ(TRUE, 240, 1e300)\nBPZ(TRUE, 1e100, 1e308, TRUE, 100)\nPctFromZ(2)'
} >"$input"

native_status=0
"$somatrix" eval "$input" >"$work/somatrix.out" 2>"$work/somatrix.err" || native_status=$?
host_status=0
"$wine" "$host" "$addin" "$input" >"$work/host.out" 2>"$work/host.err" || host_status=$?
sed 's/^somatrix-host: /somatrix: /' "$work/host.err" >"$work/host_renamed.err"

[ "$native_status" -eq 1 ] && [ "$host_status" -eq 1 ] ||
    { echo "exit status: somatrix eval $native_status, host emulator $host_status (expected 1 for both)"; exit 1; }
cmp "$work/somatrix.out" "$work/host.out" || { echo "the results differ"; exit 1; }
cmp "$work/somatrix.err" "$work/host_renamed.err" || { echo "the messages differ"; exit 1; }
echo "$(basename "$addin"): $(wc -l <"$work/host.out") answers and $(wc -l <"$work/host.err") messages as somatrix eval gives them"
