#!/usr/bin/env bash
# check_version.sh WINE READ_VERSION OBJDUMP ADDIN SOMATRIX - the add-in carries a version resource with
# the product name, a description naming its bitness and the version `somatrix --version` prints, read
# back under Wine as Windows reads it; and it carries no debug sections and no symbol table.
set -euo pipefail
wine=$1 read_version=$2 objdump=$3 addin=$4 somatrix=$5
name=$(basename "$addin")
if [ ! -x "$somatrix" ]; then
    echo "missing the native $somatrix: the build of this preset makes it (or set SOMATRIX_NATIVE_CLI to another)"
    exit 1
fi
version=$("$somatrix" --version | sed -n 's/^somatrix \([0-9][0-9.]*\)$/\1/p')
[ -n "$version" ] || { echo "somatrix --version printed no version"; exit 1; }
fixed=$version
while [ "$(tr -cd . <<<"$fixed" | wc -c)" -lt 3 ]; do fixed=$fixed.0; done
case $name in
    Somatrix64.xll) bits=64 ;;
    *) bits=32 ;;
esac

expected="fixed file version: $fixed
fixed product version: $fixed
file type: DLL
ProductName: Somatrix
FileDescription: Somatrix growth and vital-sign functions for $bits-bit spreadsheets
FileVersion: $version
ProductVersion: $version
InternalName: ${name%.xll}
OriginalFilename: $name"
diff -u <(echo "$expected") <("$wine" "$read_version" "$addin" | tr -d '\r') ||
    { echo "$name: the version resource differs"; exit 1; }

sections=$("$objdump" -h "$addin")
if grep -q '\.debug' <<<"$sections"; then
    echo "$name carries debug sections:"
    grep '\.debug' <<<"$sections"
    exit 1
fi
"$objdump" -t "$addin" | grep -qx 'no symbols' || { echo "$name carries a symbol table"; exit 1; }
echo "$name: version $version, product Somatrix, $bits-bit; no debug sections, no symbols"
