#!/usr/bin/env bash
# check_binary_tables.sh OBJDUMP ADDIN FORMAT EXPECTED_DIR DEF - the add-in's export table holds exactly
# the plain names and ordinals of DEF (the 64-bit export file, written from the function table), beginning
# with the twenty of exports.expected that have always been there; and it imports only the system
# libraries, the C runtime and the host's two callback entries.
set -euo pipefail
objdump=$1 addin=$2 format=$3 expected=$4 def=$5
name=$(basename "$addin")
headers=$("$objdump" -p "$addin")

"$objdump" -f "$addin" | grep -q "file format $format" || { echo "$name is not $format"; exit 1; }
grep -Eq "^Name[[:space:]]+[0-9a-f]+ $name\$" <<<"$headers" || { echo "$name exports under another module name"; exit 1; }

base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p' <<<"$headers")
exports=$(awk -v base="$base" '
    /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    table && /^[[:space:]]*$/ { table = 0 }
    table { gsub(/[][]/, " "); print $1 + base, $2 }' <<<"$headers" | sort -n)
listed=$(awk '/^EXPORTS/ { listing = 1; next } listing && NF { sub(/^@/, "", $2); print $2, $1 }' "$def" | sort -n)
diff -u <(echo "$listed") <(echo "$exports") || { echo "$name: export table differs from $(basename "$def")"; exit 1; }
pinned=$(wc -l <"$expected/exports.expected")
diff -u "$expected/exports.expected" <(head -n "$pinned" <<<"$exports") ||
    { echo "$name: the first $pinned exports moved"; exit 1; }

# The C runtime may appear in two import descriptors (the MinGW-w64 runtime's and the math import
# library's); the loader binds both to the same DLL, so each library is counted once.
imports=$(awk '
    /DLL Name:/ { dll = $3; print dll; members = (dll == "XLCALL32.DLL"); next }
    members && /^[[:space:]]*[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[A-Za-z_]/ { print dll, $3 }
    /^[[:space:]]*$/ { members = 0 }' <<<"$headers" | LC_ALL=C sort -u)
diff -u "$expected/imports.expected" <(echo "$imports") || { echo "$name: import table differs"; exit 1; }
echo "$name: $(grep -c . <<<"$exports") exports by plain name and ordinal; imports $(grep -c -v ' ' <<<"$imports") libraries"
