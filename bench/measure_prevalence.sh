#!/bin/sh
# measure_prevalence.sh - what --prevalence and --report add to a `somatrix score --reference who` run: a
# survey file of N rows (10 million by default) in clusters within strata, scored with and without the
# prevalence table, runs alternating, each time's elapsed and user seconds and peak memory; medians.
#
#   bench/measure_prevalence.sh build/release/cli/somatrix [ROWS] [THREADS] [RUNS] [sorted|interleaved]
#
# sorted: each cluster's rows together, as survey files come (1000 clusters in 20 strata); interleaved:
# 800 clusters whose rows alternate, the worst case for the sums' cache of the last unit.
set -eu
somatrix=$1
rows=${2:-10000000}
threads=${3:-8}
runs=${4:-5}
layout=${5:-sorted}
work=$(mktemp -d /tmp/somatrix_prevalence.XXXXXX)
trap 'rm -rf "$work"' EXIT

/usr/bin/python3 - "$rows" "$work/survey.csv" "$layout" <<'PY'
import math, random, sys
random.seed(7)
rows, path, layout = int(sys.argv[1]), sys.argv[2], sys.argv[3]
regions = ["north", "south", "east", "west"]
with open(path, "w", buffering=1 << 22) as out:
    out.write("sex,age_days,height,weight,w,psu,stratum,region\n")
    lines = []
    for i in range(rows):
        day = random.randrange(0, 1857)
        height = 50 + 25.8 * (1 - math.exp(-day / 200)) + 0.0195 * day
        weight = 3.3 + 6.0 * (1 - math.exp(-day / 170)) + 0.0048 * day
        if layout == "sorted":
            cluster, stratum, region = i * 1000 // rows, i * 20 // rows, regions[(i * 1000 // rows) % 4]
        else:
            cluster, stratum, region = (i // 500) % 40, i % 20, regions[i % 4]
        lines.append("%s,%d,%.1f,%.2f,%.3f,%d,%d,%s\n" % ("MF"[i & 1], day, height * (1 + 0.04 * random.gauss(0, 1)),
                     weight * (1 + 0.1 * random.gauss(0, 1)), 0.5 + random.random() * 3, cluster, stratum, region))
        if len(lines) == 100000:
            out.write("".join(lines))
            lines = []
    out.write("".join(lines))
PY

run() {
    /usr/bin/time -f "%e %U %M" -o "$work/time" "$somatrix" score "$work/survey.csv" --reference who -o /dev/null \
        --threads "$threads" "$@" 2>/dev/null || true
    cat "$work/time"
}
: > "$work/plain"
: > "$work/prevalence"
i=0
while [ "$i" -lt "$runs" ]; do
    run >> "$work/plain"
    run --prevalence "$work/p.csv" --report "$work/r.html" --sample-weight w --cluster psu --strata stratum \
        --by region >> "$work/prevalence"
    i=$((i + 1))
done
median() { sort -n | awk '{v[NR] = $1} END {print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2}'; }
# Each pair of runs side by side: what the table added to the elapsed and to the user time of its plain run.
paste -d' ' "$work/plain" "$work/prevalence" | awk '{print $4 / $1, $5 / $2}' > "$work/ratios"
echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
for kind in plain prevalence; do
    elapsed=$(cut -d' ' -f1 "$work/$kind" | median)
    user=$(cut -d' ' -f2 "$work/$kind" | median)
    memory=$(cut -d' ' -f3 "$work/$kind" | median)
    echo "$kind: $rows rows ($layout), $threads threads: median elapsed ${elapsed} s, user ${user} s, peak ${memory} KB"
    echo "  runs (elapsed user KB): $(tr '\n' ';' < "$work/$kind")"
done
echo "prevalence / plain, pair by pair: median elapsed $(cut -d' ' -f1 "$work/ratios" | median), user $(cut -d' ' -f2 "$work/ratios" | median)"
echo "  pairs (elapsed user): $(tr '\n' ';' < "$work/ratios")"
