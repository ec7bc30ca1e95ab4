# score(data) is somatrix score of the same rows: the same score columns, the same doubles to the bit,
# its messages as warnings. With SOMATRIX (the command line) set, compared with its output.
library(somatrix)

visits <- data.frame(id = 1:5, sex = c("M", "F", "M", "F", "X"),
                     age_months = c(60.000000000000007, 100.99999999999999, 30, 200.25, 90),
                     height = c(110.12345678901234, 130.0000000000001, 92.5, 160.3, 120),
                     weight = c(18.300000000000001, 27.9, 14, NA, 22))
messages <- character(0)
scored <- withCallingHandlers(score(visits), warning = function(w) {
    messages <<- c(messages, conditionMessage(w))
    invokeRestart("muffleWarning")
})
stopifnot(identical(scored[names(visits)], visits), "BmiZ" %in% names(scored), is.double(scored$BmiZ))
stopifnot(any(grepl("unknown sex code", messages)))
stopifnot(inherits(tryCatch(score(visits, colour = "blue"), error = identity), "error"))
stopifnot(inherits(tryCatch(score(list(1)), error = identity), "error"))
# Re-scored with replace = TRUE, a frame's score column holds the new scores.
rescored <- suppressWarnings(score(transform(visits, HtZ = 9), replace = TRUE))
stopifnot(identical(rescored$HtZ, scored$HtZ), identical(rescored$height, visits$height))

somatrix_exe <- Sys.getenv("SOMATRIX")
if (nzchar(somatrix_exe)) {
    input <- tempfile(fileext = ".csv")
    text <- vapply(visits, function(column) ifelse(is.na(column), "",
                   if (is.double(column)) sprintf("%.17g", column) else as.character(column)), character(nrow(visits)))
    writeLines(c(paste(names(visits), collapse = ","), apply(text, 1, paste, collapse = ",")), input)
    output <- system2(somatrix_exe, c("score", input), stdout = TRUE, stderr = FALSE)
    expected <- read.csv(text = output, colClasses = "character", na.strings = character(0))
    stopifnot(identical(names(scored), names(expected)))
    for (name in setdiff(names(expected), names(visits))) {
        want <- expected[[name]]
        got <- ifelse(is.na(scored[[name]]), "", sprintf("%.17g", scored[[name]]))
        want <- ifelse(want == "", "", sprintf("%.17g", .Call(somatrix:::C_somatrix_parse_doubles, want)))
        if (!identical(got, want)) stop(name, ": somatrix score ", paste(want, collapse = " "), ", R ",
                                        paste(got, collapse = " "))
    }
    cat("score() equals somatrix score\n")
}
