#!/usr/bin/env bash
# check_installed_library.sh BUILD SOMATRIX GENERATOR NAMEDCALLS EXAMPLES WORKDIR - installs the build into a fresh
# prefix, builds a C program from the installed header, libraries and pkg-config file alone (shared and
# static), and compares its results of the worked examples and the generated corpus with somatrix eval's.
set -euo pipefail
build=$1 somatrix=$2 generator=$3 named=$4 examples=$5 work=$6
here=$(cd "$(dirname "$0")" && pwd)
rm -rf "$work" && mkdir -p "$work"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
export PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig
# The header is C99 and compiles without a C++ compiler's help.
cc -std=c99 -Wall -Wextra -Werror -pedantic $(pkg-config --cflags somatrix) -I "$named" "$here/eval_formulas.c" \
    $(pkg-config --libs somatrix) -Wl,-rpath,"$work/prefix/lib" -o "$work/eval_shared"
cc -std=c99 -Wall -Wextra -Werror -pedantic -static $(pkg-config --cflags somatrix) -I "$named" "$here/eval_formulas.c" \
    $(pkg-config --static --libs somatrix) -o "$work/eval_static"
# The shared library exports its API and nothing else.
if nm -D --defined-only "$work/prefix/lib/libsomatrix.so" | awk '{print $3}' | grep -v '^somatrix_'; then
    echo "libsomatrix.so exports more than somatrix_*"
    exit 1
fi
[ "$("$work/eval_shared" --version)" = "$("$somatrix" --version | awk '{print $NF}') $("$somatrix" --version | awk '{print $NF}')" ] ||
    { echo "somatrix_version differs from somatrix --version: $("$work/eval_shared" --version)"; exit 1; }
"$generator" "$work/generated.txt"
sed -e '/^#/d' -e '/^[[:space:]]*$/d' -e 's/[[:space:]]*|.*//' "$examples" | cat - "$work/generated.txt" >"$work/corpus.txt"
"$somatrix" eval "$work/corpus.txt" >"$work/somatrix.txt"
# By name at run time through both libraries, and through every named scalar and array entry point.
for form in shared static; do
    "$work/eval_$form" <"$work/corpus.txt" >"$work/$form.txt"
    printf '%s, somatrix_call: ' "$form"
    python3 "$here/compare_with_eval.py" "$work/somatrix.txt" "$work/$form.txt" "$work/corpus.txt"
done
"$work/eval_shared" --named <"$work/corpus.txt" >"$work/named.txt"
printf 'named scalar and array forms: '
python3 "$here/compare_with_eval.py" "$work/somatrix.txt" "$work/named.txt" "$work/corpus.txt"
