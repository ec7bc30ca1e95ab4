#!/usr/bin/env bash
# check_lifecycle.sh WINE HOST ADDIN EXPECTED_DIR DEF - opens the real add-in in the host emulator and
# checks every host call it makes: the registrations with their argument and help texts, each
# registration's result asked for and handed back, the name handed back, the add-in manager's replies
# and closing; then the same with a registration refused both ways the host refuses (a nonzero return
# code, and return code 0 with #VALUE! as the result), whose message box is watched through Wine's call
# trace, and with a host that gives no module name.
#
# The expected traces hold the seventeen registrations as they have always been. A function added after
# them registers after them, in the order of its ordinal from 21 in DEF (the 64-bit export file, written
# from the function table): each such registration must be there, in that order and accepted, and is
# then left out with the handing back of its result, and with its count, before the trace is compared.
# Its texts are checked by the native lifecycle tests.
set -euo pipefail
wine=$1 host=$2 addin=$3 expected=$4 def=$5
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

added=$(awk '/^EXPORTS/ { listing = 1; next }
             listing && NF { ordinal = substr($2, 2) + 0; if (ordinal >= 21) print ordinal, $1 }' "$def" |
        sort -n | cut -d' ' -f2)

# The trace on standard input less the registrations of the added functions, which must all close the
# registrations, in their order, wherever anything is registered; "registered: N" counts the seventeen.
without_added() {
    awk -v added="$added" '
        BEGIN { count = split(added, names, "\n"); for (i = 1; i <= count; i++) wanted[names[i]] = i }
        skip_free && /^  xlFree\(num [0-9]+\) -> 0$/ { skip_free = 0; next }
        { skip_free = 0 }
        /^  xlfRegister\(name, "/ {
            ++registrations
            split($0, quoted, "\"")
            if (quoted[2] in wanted) {
                if (wanted[quoted[2]] != ++seen || $0 !~ /-> 0 num [0-9]+$/) { print "out of order or refused: " $0 }
                skip_free = 1
                next
            }
            if (seen > 0) print "registered after an added function: " $0
        }
        /^registered: / { print "registered: " ($2 - seen); next }
        { print }
        END { if (registrations > 0 && seen != count) print "added functions registered: " seen " of " count }'
}

diff -u "$expected/lifecycle.expected" <("$wine" "$host" --lifecycle "$addin" | without_added) ||
    { echo "the lifecycle differs"; exit 1; }

# refused ROW:CODE EXPECTED_FILE MESSAGE
refused() {
    diff -u "$expected/$2" \
        <(WINEDEBUG=-all,+relay "$wine" "$host" --lifecycle --refuse "$1" "$addin" 2>"$trace" | without_added) ||
        { echo "the lifecycle with the registration refused as $1 differs"; exit 1; }
    # One plain box: no owner window, the message alone, no caption of our own, MB_OK | MB_SETFOREGROUND.
    boxes=$(grep -E ':Call user32\.MessageBoxA\(' "$trace" || true)
    expected_box="Call user32\\.MessageBoxA\\(0+,[0-9a-f]+ \"$3\",0+,00010000\\)"
    if [ "$(grep -c . <<<"$boxes")" -ne 1 ] || ! grep -Eq "$expected_box" <<<"$boxes"; then
        echo "expected one message box \"$3\" without caption, got:"
        echo "$boxes"
        exit 1
    fi
}
refused 4:32 lifecycle_refused.expected "xlfRegister for function 4, err = 32"
refused 4:0 lifecycle_refused_value.expected "xlfRegister for function 4, err = 15"

diff -u "$expected/lifecycle_no_name.expected" <("$wine" "$host" --lifecycle --no-name 32 "$addin" | without_added) ||
    { echo "the lifecycle without a module name differs"; exit 1; }
echo "$(basename "$addin"): lifecycle, both kinds of refused registration and missing name as expected"
