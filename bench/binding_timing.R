# binding_timing.R ROWS RESULT - the R package's BmiZ over the rows of ROWS (as somatrix_batch_timing reads
# them), timed (median of 15 runs), its results written to RESULT.
library(somatrix)
paths <- commandArgs(trailingOnly = TRUE)
n <- file.size(paths[1]) / 8 / 3
values <- readBin(paths[1], "double", n = 3 * n)
isMale <- values[seq_len(n)]
ageMonths <- values[n + seq_len(n)]
bmi <- values[2 * n + seq_len(n)]
times <- vapply(1:15, function(run) system.time(BmiZ(isMale, ageMonths, bmi))[["elapsed"]], 0)
cat(sprintf("%.6f\n", sort(times)[8]))
writeBin(BmiZ(isMale, ageMonths, bmi, sentinels = TRUE), paths[2])
