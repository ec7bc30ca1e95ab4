#!/usr/bin/env bash
# check_generated.sh PYTHON FILE SCRIPT [ARGUMENT...] - runs SCRIPT with its arguments and checks that what
# it writes is, byte for byte, the checked-in FILE it says it generates.
set -euo pipefail
python=$1 file=$2 script=$3
shift 3
written=$(mktemp)
trap 'rm -f "$written"' EXIT
"$python" "$script" "$@" >"$written"
if ! cmp -s "$written" "$file"; then
    echo "$file differs from what $script writes:"
    diff "$file" "$written" | head -20
    exit 1
fi
echo "$file is what $script writes"
