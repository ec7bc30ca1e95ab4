#!/bin/bash
# measure_chart.sh - somatrix chart's time for one child's five charts, and a clinic export of many children
# into one PDF: time and peak memory at 1,000 and 10,000 children, to show that the pages stream (the memory
# stays flat as the children grow tenfold). Usage: bench/measure_chart.sh [build/release/cli/somatrix]
set -euo pipefail
somatrix=${1:-build/release/cli/somatrix}
work=$(mktemp -d /tmp/somatrix_chart_bench.XXXXXX)
trap 'rm -rf "$work"' EXIT

# One girl: four infant visits with length, weight and head, and one at 30 months with weight alone: length-,
# weight- and head circumference-for-age, weight-for-length, and the 2-to-20-years weight-for-age.
cat > "$work/one.csv" <<'CSV'
id,sex,age_months,height,weight,head
C5,F,1,53.0,4.2,37.0
C5,F,6,65.0,7.3,42.0
C5,F,12,74.0,9.0,44.8
C5,F,20,82.0,10.8,46.5
C5,F,30,,13.4,
CSV

# A clinic: each child seen at 5 and at 10 years (stature, weight, BMI and weight-for-stature: 4 pages).
clinic() {
    awk -v n="$1" 'BEGIN {
        print "child_id,sex,age_months,height,weight";
        srand(7);
        for (i = 1; i <= n; i++) {
            sex = i % 2 ? "M" : "F";
            z = rand() * 2 - 1;
            printf "K%06d,%s,60,%.1f,%.1f\n", i, sex, 110 + 4.5 * z, 18.5 + 2.5 * z;
            printf "K%06d,%s,120,%.1f,%.1f\n", i, sex, 138 + 6 * z, 32 + 6 * z;
        }
    }' > "$work/clinic$1.csv"
}

echo "one child, five charts into one PDF (10 runs, median):"
times=()
for _ in $(seq 10); do
    start=$(date +%s%N)
    "$somatrix" chart "$work/one.csv" -o "$work/one.pdf"
    times+=($(( ($(date +%s%N) - start) / 1000000 )))
done
pages=$(pdfinfo "$work/one.pdf" | awk '/^Pages:/ {print $2}')
median=$(printf '%s\n' "${times[@]}" | sort -n | sed -n 5p)
echo "  $pages pages, ${median} ms"

for n in 1000 10000; do
    clinic "$n"
    /usr/bin/time -f "%e %M" -o "$work/time" "$somatrix" chart "$work/clinic$n.csv" -o "$work/clinic.pdf"
    read -r seconds kilobytes < "$work/time"
    pages=$(pdfinfo "$work/clinic.pdf" | awk '/^Pages:/ {print $2}')
    size=$(du -m "$work/clinic.pdf" | cut -f1)
    echo "  $n children: $pages pages, ${seconds} s, peak memory ${kilobytes} KB, PDF ${size} MB"
done
