#!/usr/bin/env bash
# check_lifecycle.sh WINE HOST ADDIN EXPECTED_DIR - opens the real add-in in the host emulator and checks
# every host call it makes: the seventeen registrations, the name handed back, the add-in manager's
# replies and closing; then the same with a refused registration, whose message box is watched through
# Wine's call trace, and with a host that gives no module name.
set -euo pipefail
wine=$1 host=$2 addin=$3 expected=$4
trace=$(mktemp)
trap 'rm -f "$trace"' EXIT

diff -u "$expected/lifecycle.expected" <("$wine" "$host" --lifecycle "$addin") ||
    { echo "the lifecycle differs"; exit 1; }

diff -u "$expected/lifecycle_refused.expected" \
    <(WINEDEBUG=-all,+relay "$wine" "$host" --lifecycle --refuse 4:32 "$addin" 2>"$trace") ||
    { echo "the lifecycle with a refused registration differs"; exit 1; }
# One plain box: no owner window, the message alone, no caption of our own, MB_OK | MB_SETFOREGROUND.
boxes=$(grep -E ':Call user32\.MessageBoxA\(' "$trace" || true)
expected_box='Call user32\.MessageBoxA\(0+,[0-9a-f]+ "xlfRegister for function 4, err = 32",0+,00010000\)'
if [ "$(grep -c . <<<"$boxes")" -ne 1 ] || ! grep -Eq "$expected_box" <<<"$boxes"; then
    echo "expected one message box \"xlfRegister for function 4, err = 32\" without caption, got:"
    echo "$boxes"
    exit 1
fi

diff -u "$expected/lifecycle_no_name.expected" <("$wine" "$host" --lifecycle --no-name 32 "$addin") ||
    { echo "the lifecycle without a module name differs"; exit 1; }
echo "$(basename "$addin"): lifecycle, refused registration and missing name as expected"
