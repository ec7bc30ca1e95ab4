# The R functions' vectors: recycling, NA for rejected input or the sentinel on request, NA in, booleans
# as cells, errors.
library(somatrix)

boy <- 0.6081673554713086   # BmiZ(TRUE, 60, 16.2) as somatrix eval prints it
girl <- 0.7124873129711293  # BmiZ(FALSE, 60, 16.2)
same <- function(a, b) identical(sprintf("%.17g", a), sprintf("%.17g", b))

stopifnot(same(BmiZ(TRUE, 60, 16.2), boy))
stopifnot(same(BmiZ(c(TRUE, FALSE), 60, 16.2), c(boy, girl)))
stopifnot(same(BmiZ(c(TRUE, FALSE, TRUE, FALSE), c(60, 60), 16.2), c(boy, girl, boy, girl)))
stopifnot(length(BmiZ(TRUE, numeric(0), 16.2)) == 0L)
recycled <- tryCatch(BmiZ(c(TRUE, FALSE), c(60, 60, 60), 16.2), warning = function(w) conditionMessage(w))
stopifnot(grepl("multiple", recycled))

# Rejected input: NA, or the worksheet's sentinel with sentinels = TRUE; NA in any argument gives NA.
stopifnot(is.na(BmiZ(TRUE, 10, 16.2)), BmiZ(TRUE, 10, 16.2, sentinels = TRUE) == -10000)
stopifnot(is.na(BmiZ(NA, 60, 16.2)), is.na(BmiZ(TRUE, NA, 16.2)), is.na(BmiZ(TRUE, 60, NA_real_)))
stopifnot(is.nan(PctFromZ(NaN)))

# A number in a boolean counts as a cell does: nonzero is TRUE, 256 too.
stopifnot(same(BmiZ(c(1, 256, -1, 0.5, 0), 60, 16.2), c(boy, boy, boy, boy, girl)))
stopifnot(same(BmiZ(1L, 60L, 16.2), boy))

stopifnot(inherits(tryCatch(BmiZ(TRUE, "sixty", 16.2), error = identity), "error"))
stopifnot(inherits(tryCatch(BmiZ(TRUE, 60), error = identity), "error"))
stopifnot(identical(names(formals(BmiPercentile)), c("isMale", "ageMonths", "bmi", "sentinels")))
