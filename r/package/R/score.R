# score.R - a data frame scored by the scorer of `somatrix score`, with its column rules, units, options
# and messages, through a CSV file that carries every double exactly.

# The command line's options from score()'s: weight_unit = "lb" is --weight-unit lb, TRUE a flag, a
# vector the option once for each element.
.option_arguments <- function(options) {
    arguments <- character(0)
    for (key in names(options)) {
        flag <- paste0("--", gsub("_", "-", key, fixed = TRUE))
        value <- options[[key]]
        if (is.logical(value) && length(value) == 1L) {
            if (isTRUE(value)) arguments <- c(arguments, flag)
        } else {
            for (item in as.character(value)) arguments <- c(arguments, flag, item)
        }
    }
    arguments
}

# A column as the scorer reads it: doubles with 17 significant digits (they give the double back, which
# write.csv's 15 do not), missing values empty, dates as YYYY-MM-DD.
.csv_column <- function(column) {
    if (is.double(column) && !inherits(column, c("Date", "POSIXt"))) {
        return(ifelse(is.na(column), "", sprintf("%.17g", column)))
    }
    if (inherits(column, "POSIXt")) column <- format(column, "%Y-%m-%d %H:%M:%S")
    text <- as.character(column)
    text[is.na(column)] <- ""
    text
}

# A score column read back: doubles where every field is a number or empty, read exactly; else text.
.score_column <- function(text) {
    values <- .Call(C_somatrix_parse_doubles, text)
    if (!isTRUE(attr(values, "numbers"))) return(text)
    attr(values, "numbers") <- NULL
    values
}

score <- function(data, reference = "cdc", ...) {
    if (!is.data.frame(data)) stop("score() takes a data frame", call. = FALSE)
    work <- tempfile("somatrix-")
    dir.create(work)
    on.exit(unlink(work, recursive = TRUE), add = TRUE)
    source <- file.path(work, "input.csv")
    target <- file.path(work, "scored.csv")
    messages_path <- file.path(work, "messages.txt")
    fields <- as.data.frame(lapply(data, .csv_column), stringsAsFactors = FALSE, optional = TRUE)
    names(fields) <- names(data)
    write.csv(fields, source, row.names = FALSE, na = "", fileEncoding = "UTF-8")
    arguments <- c("score", source, "-o", target, "--reference", reference, .option_arguments(list(...)))
    status <- .Call(C_somatrix_score, arguments, messages_path)
    messages <- readLines(messages_path, warn = FALSE, encoding = "UTF-8")
    messages <- messages[nzchar(trimws(messages))]
    if (status == 2L) stop(paste(c(messages, if (!length(messages)) "somatrix score failed"), collapse = "\n"),
                           call. = FALSE)
    for (message in messages) warning(message, call. = FALSE)
    scored <- read.csv(target, colClasses = "character", na.strings = character(0), check.names = FALSE,
                       encoding = "UTF-8")
    added <- setdiff(names(scored), names(data))
    result <- data
    # With replace = TRUE a score goes in place of the column of its name: the scorer passes every other
    # field through as it was written.
    for (name in intersect(names(scored), names(data))) {
        if (!identical(scored[[name]], fields[[name]])) result[[name]] <- .score_column(scored[[name]])
    }
    for (name in added) result[[name]] <- .score_column(scored[[name]])
    result
}
