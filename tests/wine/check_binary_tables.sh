#!/usr/bin/env bash
# check_binary_tables.sh OBJDUMP ADDIN FORMAT EXPECTED_DIR - the add-in's export table holds exactly the
# twenty plain names with their ordinals, and it imports only the system libraries, the C runtime and
# the host's two callback entries.
set -euo pipefail
objdump=$1 addin=$2 format=$3 expected=$4
name=$(basename "$addin")
headers=$("$objdump" -p "$addin")

"$objdump" -f "$addin" | grep -q "file format $format" || { echo "$name is not $format"; exit 1; }
grep -Eq "^Name[[:space:]]+[0-9a-f]+ $name\$" <<<"$headers" || { echo "$name exports under another module name"; exit 1; }

base=$(sed -n 's/^Export Address Table -- Ordinal Base \([0-9]*\).*/\1/p' <<<"$headers")
exports=$(awk -v base="$base" '
    /^\[Ordinal\/Name Pointer\] Table/ { table = 1; next }
    table && /^[[:space:]]*$/ { table = 0 }
    table { gsub(/[][]/, " "); print $1 + base, $2 }' <<<"$headers" | sort -n)
diff -u "$expected/exports.expected" <(echo "$exports") || { echo "$name: export table differs"; exit 1; }

# The C runtime may appear in two import descriptors (the MinGW-w64 runtime's and the math import
# library's); the loader binds both to the same DLL, so each library is counted once.
imports=$(awk '
    /DLL Name:/ { dll = $3; print dll; members = (dll == "XLCALL32.DLL"); next }
    members && /^[[:space:]]*[0-9a-f]+[[:space:]]+[0-9]+[[:space:]]+[A-Za-z_]/ { print dll, $3 }
    /^[[:space:]]*$/ { members = 0 }' <<<"$headers" | LC_ALL=C sort -u)
diff -u "$expected/imports.expected" <(echo "$imports") || { echo "$name: import table differs"; exit 1; }
echo "$name: 20 exports by plain name and ordinal; imports $(grep -c -v ' ' <<<"$imports") libraries"
