#!/usr/bin/env bash
# wine_prefix.sh WINE - makes the test's Wine prefix (WINEPREFIX, inside the build folder) once, and lets
# Wine's call trace show only MessageBoxA, the one call the lifecycle test watches.
set -euo pipefail
wine=$1
if [ ! -f "$WINEPREFIX/system.reg" ]; then
    echo "Creating the Wine prefix $WINEPREFIX (about ten seconds, once)"
    "$wine" wineboot --init
fi
"$wine" reg add 'HKCU\Software\Wine\Debug' /v RelayInclude /t REG_SZ /d user32.MessageBoxA /f >/dev/null
