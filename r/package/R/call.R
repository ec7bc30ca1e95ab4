# call.R - how every worksheet function reaches the calculator: its arguments as double vectors,
# recycled as R's arithmetic recycles them.
.somatrix_call <- function(index, arguments, sentinels) {
    arguments <- lapply(arguments, function(argument) {
        if (!is.numeric(argument) && !is.logical(argument)) {
            stop("the arguments of a worksheet function are numbers or logicals", call. = FALSE)
        }
        as.double(argument)
    })
    lengths <- lengths(arguments)
    if (length(lengths) > 0L && min(lengths) > 0L && any(max(lengths) %% lengths != 0L)) {
        warning("longer argument length is not a multiple of shorter argument length", call. = FALSE)
    }
    .Call(C_somatrix_call, index, arguments, isTRUE(sentinels))
}
