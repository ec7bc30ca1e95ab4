#!/usr/bin/env bash
# check_sse2.sh OBJDUMP OBJECT... - the calculator and the add-in layer do their arithmetic in SSE2:
# x87 extended precision would change results (55.00000000000001 would become 55). Loading and storing
# the x87 return register, which the 32-bit calling convention returns a double in, is exact and allowed.
set -euo pipefail
objdump=$1
shift
disassembly=$("$objdump" -d "$@")
x87=$(grep -E $'\t(f(i?add|i?sub|i?subr|i?mul|i?div|i?divr|sqrt|prem1?|scale|sin|cos|sincos|patan|ptan|yl2x|yl2xp1|2xm1|rndint|ild|ist|istp|isttp))[a-z]* ' <<<"$disassembly" || true)
if [ -n "$x87" ]; then
    echo "x87 arithmetic in the add-in's own code:"
    echo "$x87" | head -20
    exit 1
fi
echo "$# objects: SSE2 arithmetic only"
