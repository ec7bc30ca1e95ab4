#!/usr/bin/env bash
# assemble_package.sh SOURCE GENERATOR VERSION OUT - assembles the R package in OUT/somatrix from r/package,
# the C++ sources of the calculator and the scorer, and the definitions and help pages make_r_package
# writes from the function table; then R CMD build makes OUT/somatrix_VERSION.tar.gz from it.
set -euo pipefail
source=$1 generator=$2 version=$3 out=$4
package=$out/somatrix
rm -rf "$package"
mkdir -p "$out"
cp -r "$source/r/package" "$package"
# R compiles the files of src/ itself; the tables' header keeps its folder, which the sources name.
mkdir -p "$package/src/tables"
for folder in calc text eval survey prevalence score cli; do
    cp "$source/$folder"/*.cpp "$source/$folder"/*.h "$package/src/"
done
# The Windows alternatives of the POSIX sources are the Windows build's.
rm "$package/src/main.cpp" "$package/src"/*_windows.cpp
# somatrix chart draws through cairo, which the package does not link: its sources stay out.
for file in "$source/cli"/chart_*; do rm "$package/src/$(basename "$file")"; done
cp "$source/calc/tables"/*.cpp "$package/src/"
cp "$source/calc/tables"/*.h "$package/src/tables/"
sed -i "s/@VERSION@/$version/" "$package/DESCRIPTION" "$package/src/Makevars.in"
"$generator" "$package"
cd "$out"
R CMD build --no-build-vignettes somatrix >build.log 2>&1 || { cat build.log; exit 1; }
