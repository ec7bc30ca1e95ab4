#!/usr/bin/env bash
# check_lifecycle.sh WINE HOST ADDIN EXPECTED_DIR - opens the real add-in in the host emulator and checks
# every host call it makes: the seventeen registrations with their argument and help texts, each
# registration's result asked for and handed back, the name handed back, the add-in manager's replies
# and closing; then the same with a registration refused both ways the host refuses (a nonzero return
# code, and return code 0 with #VALUE! as the result), whose message box is watched through Wine's call
# trace, and with a host that gives no module name.
set -euo pipefail
wine=$1 host=$2 addin=$3 expected=$4
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

diff -u "$expected/lifecycle.expected" <("$wine" "$host" --lifecycle "$addin") ||
    { echo "the lifecycle differs"; exit 1; }

# refused ROW:CODE EXPECTED_FILE MESSAGE
refused() {
    diff -u "$expected/$2" <(WINEDEBUG=-all,+relay "$wine" "$host" --lifecycle --refuse "$1" "$addin" 2>"$trace") ||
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

diff -u "$expected/lifecycle_no_name.expected" <("$wine" "$host" --lifecycle --no-name 32 "$addin") ||
    { echo "the lifecycle without a module name differs"; exit 1; }
echo "$(basename "$addin"): lifecycle, both kinds of refused registration and missing name as expected"
