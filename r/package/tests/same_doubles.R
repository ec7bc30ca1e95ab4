# Every formula of SOMATRIX_FORMULAS through the R functions, printed with 17 significant digits, must be
# the double somatrix eval printed for it (SOMATRIX_EVAL_OUTPUT); without them, the worked examples below.
library(somatrix)

doubles <- function(text) {
    values <- .Call(somatrix:::C_somatrix_parse_doubles, text)
    attr(values, "numbers") <- NULL
    values
}

formulas_file <- Sys.getenv("SOMATRIX_FORMULAS")
if (nzchar(formulas_file)) {
    formulas <- readLines(formulas_file)
    printed <- readLines(Sys.getenv("SOMATRIX_EVAL_OUTPUT"))
} else {
    formulas <- c("BmiZ(TRUE, 60, 16.2)", "BmiZ(FALSE, 60, 16.2)", "BmiZ(TRUE, 10, 16.2)")
    printed <- c("0.6081673554713086", "0.7124873129711293", "-10000")
}
stopifnot(length(formulas) == length(printed))
numeric <- !(printed %in% c("", "#VALUE!"))
name <- sub("^\\s*=?\\s*([A-Za-z0-9]+)\\(.*$", "\\1", formulas)
inside <- sub("^[^(]*\\((.*)\\)\\s*$", "\\1", formulas)
compared <- 0L
for (function_name in unique(name[numeric])) {
    rows <- which(numeric & name == function_name)
    fields <- strsplit(inside[rows], ",", fixed = TRUE)
    columns <- lapply(seq_along(fields[[1]]), function(k) {
        text <- trimws(vapply(fields, `[`, "", k))
        ifelse(toupper(text) == "TRUE", 1, ifelse(toupper(text) == "FALSE", 0, doubles(text)))
    })
    results <- do.call(get(function_name, envir = asNamespace("somatrix")), c(columns, list(sentinels = TRUE)))
    got <- ifelse(is.nan(results), "nan", sprintf("%.17g", results))
    want <- ifelse(printed[rows] == "nan", "nan", sprintf("%.17g", doubles(printed[rows])))
    wrong <- which(got != want)
    if (length(wrong)) stop(sprintf("%s: somatrix eval %s, R %s", formulas[rows][wrong[1]], want[wrong[1]],
                                    got[wrong[1]]))
    compared <- compared + length(rows)
}
stopifnot(compared == sum(numeric))
cat(compared, "results identical to somatrix eval's\n")
