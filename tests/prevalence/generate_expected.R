# generate_expected.R - the samples the prevalence tests score, and the prevalence tables R's survey package
# gives for them: the reference values of the tests.
#
#   Rscript tests/prevalence/generate_expected.R build/release/cli/somatrix tests/prevalence/data
#
# Each sample is written, scored by somatrix (without --prevalence), and its Z-scores and flags are
# turned into the indicators as the prevalence table defines them; every group's estimate comes from
# svymean, its interval from svyglm(quasibinomial) + confint(method = "Wald", ddf = degf) as
# svyciprop(method = "logit") computes it (with a tighter convergence, checked against svyciprop itself),
# a mean's from confint(svymean, df = degf), a standard deviation from sqrt(svyvar).
suppressMessages(library(survey))
options(survey.lonely.psu = "adjust")

args <- commandArgs(trailingOnly = TRUE)
if (length(args) != 2) stop("usage: generate_expected.R SOMATRIX OUTPUT_DIRECTORY")
somatrix <- args[1]
out <- args[2]
set.seed(20261226)

# ---- samples -------------------------------------------------------------------------------------------
who_sample <- function(n, designed) {
    days <- sample(0:1900, n, replace = TRUE)
    sex <- sample(c("M", "F"), n, replace = TRUE)
    region <- sample(c("north", "south", "east, coast"), n, replace = TRUE, prob = c(0.4, 0.35, 0.25))
    shift <- ifelse(region == "north", -1.2, ifelse(region == "south", -0.6, -0.2))
    height_median <- 49.9 + 25.8 * (1 - exp(-days / 200)) + 0.0195 * days + ifelse(sex == "M", 0.8, 0)
    weight_median <- 3.3 + 6.0 * (1 - exp(-days / 170)) + 0.0048 * days
    height <- round(height_median * (1 + 0.038 * (rnorm(n) + shift)), 1)
    weight <- round(weight_median * exp(0.11 * (rnorm(n) + 0.6 * shift)), 2)
    d <- data.frame(id = seq_len(n), sex = sex, age_days = days, height = height, weight = weight, region = region)
    if (designed) {
        # Some children with oedema: counted below -3 on the weight-based scores, left out of their means.
        d$oedema <- ifelse(runif(n) < 0.03, "y", "n")
        # Five strata: four of six clusters, one of a single cluster; weights by cluster, with some spread.
        d$stratum <- sample(c("A", "B", "C", "D", "E"), n, replace = TRUE, prob = c(0.25, 0.25, 0.2, 0.2, 0.1))
        d$cluster <- ifelse(d$stratum == "E", 1, sample(1:6, n, replace = TRUE))
        cluster_weight <- runif(30, 0.5, 4)
        d$weight_factor <- round(cluster_weight[(match(d$stratum, LETTERS) - 1) * 6 + d$cluster] *
                                 runif(n, 0.8, 1.25), 4)
        d$weight_factor[c(5, 17)] <- 0
        d$weight_factor[c(11, 12, 40)] <- NA
        d$cluster[c(23, 61)] <- NA
    } else {
        d$stratum <- sample(c("urban", "rural", "camp"), n, replace = TRUE, prob = c(0.5, 0.4, 0.1))
    }
    d
}

nhanes_sample <- function(n) {
    months <- sample(24:239, n, replace = TRUE)
    sex <- sample(1:2, n, replace = TRUE)
    years <- months / 12
    height_median <- 86 + 6.4 * (years - 2) - 0.05 * pmax(years - 12, 0)^2 * 6 + ifelse(sex == 1, 1, 0)
    bmi_median <- 16 + 0.018 * (years - 5)^2 + 0.12 * pmax(years - 5, 0)
    height <- round(height_median * (1 + 0.045 * rnorm(n)), 1)
    bmi <- bmi_median * exp(0.17 * rnorm(n) + 0.05)
    weight <- round(bmi * (height / 100)^2, 1)
    d <- data.frame(SEQN = 100000 + seq_len(n), RIAGENDR = sex, RIDAGEMN = months, BMXHT = height, BMXWT = weight)
    d$BMXBMI <- round(d$BMXWT / (d$BMXHT / 100)^2, 1)
    # Fifteen strata of two PSUs, the weights of a national sample.
    d$SDMVSTRA <- sample(134:148, n, replace = TRUE)
    d$SDMVPSU <- sample(1:2, n, replace = TRUE)
    d$WTMEC2YR <- round(runif(n, 3000, 60000) * ifelse(d$SDMVSTRA %% 3 == 0, 1.8, 1), 3)
    d
}

score <- function(input, options) {
    scored <- tempfile(fileext = ".csv")
    status <- system2(somatrix, c("score", input, options, "-o", scored), stderr = FALSE)
    if (!(status %in% c(0, 1))) stop("somatrix score failed on ", input)
    read.csv(scored, stringsAsFactors = FALSE)
}

# ---- indicators ----------------------------------------------------------------------------------------
usable <- function(z, flag) ifelse(!is.na(z) & (is.na(flag) | flag == 0), z, NA)

share_names <- c("< -3", "< -2", "< -1", "> +1", "> +2", "> +3")
share_of <- function(z, k) {
    cut <- c(-3, -2, -1, 1, 2, 3)[k]
    if (cut < 0) as.numeric(z < cut) else as.numeric(z > cut)
}

# Each indicator: name, kind ("share", "mean", "sd") and the value on each row (NA outside its rows).
who_indicators <- function(d) {
    oedema <- if (is.null(d$oedema)) rep(FALSE, nrow(d)) else !is.na(d$oedema) & d$oedema == "y"
    z <- list(WhoLenHtZ = usable(d$WhoLenHtZ, d$WhoLenHtBiv), WhoWtZ = usable(d$WhoWtZ, d$WhoWtBiv),
              WhoWtLenHtZ = ifelse(!is.na(usable(d$WhoWtLenZ, d$WhoWtLenBiv)), usable(d$WhoWtLenZ, d$WhoWtLenBiv),
                                   usable(d$WhoWtHtZ, d$WhoWtHtBiv)),
              WhoBmiZ = usable(d$WhoBmiZ, d$WhoBmiBiv))
    indicators <- list()
    for (v in names(z)) {
        weight_based <- v != "WhoLenHtZ"
        if (weight_based) z[[v]][oedema] <- NA
        for (k in 1:6) {
            value <- share_of(z[[v]], k)
            if (weight_based) value[oedema] <- as.numeric(k <= 3)
            indicators[[length(indicators) + 1]] <- list(name = paste(v, share_names[k]), kind = "share", value = value)
        }
        indicators[[length(indicators) + 1]] <- list(name = paste(v, "mean"), kind = "mean", value = z[[v]])
        indicators[[length(indicators) + 1]] <- list(name = paste(v, "SD"), kind = "sd", value = z[[v]])
    }
    both <- ifelse(!is.na(z$WhoLenHtZ) & (oedema | !is.na(z$WhoWtLenHtZ)),
                   as.numeric(z$WhoLenHtZ < -2 & (oedema | (!is.na(z$WhoWtLenHtZ) & z$WhoWtLenHtZ < -2))), NA)
    indicators[[length(indicators) + 1]] <- list(name = "stunted and wasted", kind = "share", value = both)
    indicators
}

cdc_indicators <- function(d) {
    bmi_z <- usable(d$BmiZ, d$BmiBiv)
    p <- 100 * pnorm(bmi_z)
    obesity <- as.numeric(p >= 95)
    indicators <- list(
        list(name = "underweight", kind = "share", value = as.numeric(p < 5)),
        list(name = "healthy weight", kind = "share", value = as.numeric(p >= 5 & p < 85)),
        list(name = "overweight", kind = "share", value = as.numeric(p >= 85 & p < 95)),
        list(name = "obesity", kind = "share", value = obesity),
        list(name = "severe obesity", kind = "share",
             value = ifelse(is.na(p), NA, as.numeric(obesity == 1 & ((!is.na(d$BmiPct95) & d$BmiPct95 >= 120) |
                                                                     d$BMXBMI >= 35)))))
    z <- list(HtZ = usable(d$HtZ, d$HtBiv), WtZ = usable(d$WtZ, d$WtBiv), BmiZ = bmi_z)
    for (v in names(z)) {
        if (v != "BmiZ") {
            for (k in 1:6) indicators[[length(indicators) + 1]] <- list(name = paste(v, share_names[k]),
                                                                        kind = "share", value = share_of(z[[v]], k))
        }
        indicators[[length(indicators) + 1]] <- list(name = paste(v, "mean"), kind = "mean", value = z[[v]])
        indicators[[length(indicators) + 1]] <- list(name = paste(v, "SD"), kind = "sd", value = z[[v]])
    }
    indicators
}

# ---- groups --------------------------------------------------------------------------------------------
# Each group: grouping, label and the rows in it, in the table's order.
groups_of <- function(age_group, age_labels, male, by) {
    groups <- list(list(grouping = "all", group = "all", rows = rep(TRUE, length(male))))
    for (a in seq_along(age_labels)) groups[[length(groups) + 1]] <-
        list(grouping = "age", group = age_labels[a], rows = !is.na(age_group) & age_group == a)
    sexes <- c("boys", "girls")
    for (s in 1:2) groups[[length(groups) + 1]] <- list(grouping = "sex", group = sexes[s], rows = male == (s == 1))
    for (a in seq_along(age_labels)) for (s in 1:2) groups[[length(groups) + 1]] <-
        list(grouping = "age by sex", group = paste0(age_labels[a], ", ", sexes[s]),
             rows = !is.na(age_group) & age_group == a & male == (s == 1))
    for (name in names(by)) {
        values <- by[[name]]
        for (value in sort(unique(values[!is.na(values) & values != ""]), method = "radix"))
            groups[[length(groups) + 1]] <- list(grouping = name, group = value, rows = !is.na(values) & values == value)
    }
    groups
}

# ---- estimates -----------------------------------------------------------------------------------------
logit_interval <- function(s) {
    m <- svyglm(y ~ 1, s, family = quasibinomial, control = glm.control(epsilon = 1e-14, maxit = 100))
    ci <- as.numeric(plogis(confint(m, 1, level = 0.95, method = "Wald", ddf = degf(s))))
    check <- attr(svyciprop(~y, s, method = "logit"), "ci")
    if (max(abs(ci - check) / check) > 1e-6) stop("svyglm's interval differs from svyciprop's")
    ci
}

estimate_line <- function(des, rows, indicator) {
    des$variables$y <- indicator$value
    keep <- rows & !is.na(indicator$value)
    if (sum(keep & weights(des) > 0) == 0) return(NULL)
    s <- subset(des, keep)
    n <- sum(weights(s) > 0)
    df <- degf(s)
    line <- list(estimate = NA, standard_error = NA, lower = NA, upper = NA, weighted_n = sum(weights(s)),
                 unweighted_n = n, degrees_of_freedom = df)
    if (indicator$kind == "sd") {
        if (n >= 2) line$estimate <- sqrt(as.numeric(coef(svyvar(~y, s))))
        return(line)
    }
    m <- svymean(~y, s)
    line$estimate <- as.numeric(coef(m))
    line$standard_error <- as.numeric(SE(m))
    if (df >= 1) {
        if (indicator$kind == "mean") {
            ci <- as.numeric(confint(m, df = df))
        } else if (line$estimate > 0 && line$estimate < 1) {
            ci <- logit_interval(s)
        } else {
            ci <- c(line$estimate, line$estimate)
        }
        line$lower <- ci[1]
        line$upper <- ci[2]
    }
    if (indicator$kind == "share") for (f in c("estimate", "standard_error", "lower", "upper"))
        line[[f]] <- 100 * line[[f]]
    line
}

expected_table <- function(des, groups, indicators) {
    lines <- list()
    for (g in groups) for (indicator in indicators) {
        line <- estimate_line(des, g$rows, indicator)
        if (is.null(line)) next
        lines[[length(lines) + 1]] <- data.frame(grouping = g$grouping, group = g$group, indicator = indicator$name,
                                                 line, stringsAsFactors = FALSE)
    }
    do.call(rbind, lines)
}

write_expected <- function(table, name) {
    write.csv(table, file.path(out, name), row.names = FALSE, na = "")
    # 17 significant digits: every double reads back to itself.
    text <- readLines(file.path(out, name))
    numbers <- c("estimate", "standard_error", "lower", "upper", "weighted_n", "unweighted_n", "degrees_of_freedom")
    for (column in numbers) table[[column]] <- ifelse(is.na(table[[column]]), "", sprintf("%.17g", table[[column]]))
    write.csv(table, file.path(out, name), row.names = FALSE, na = "", quote = c(1, 2, 3))
}

who_expected <- function(d, ids, strata, weights, name) {
    in_sample <- !is.na(d$weight_or_one) & !is.na(d$cluster_or_row)
    d <- d[in_sample, ]
    des <- svydesign(ids = ids, strata = strata, weights = weights, data = d, nest = TRUE)
    day <- d$age_days
    in_ages <- !is.na(day) & day <= 1826
    month <- floor(day / 30.4375)
    age_group <- findInterval(month, c(0, 6, 12, 24, 36, 48, 60))
    age_group[age_group < 1 | age_group > 6] <- NA
    labels <- c("0-5 months", "6-11 months", "12-23 months", "24-35 months", "36-47 months", "48-59 months")
    groups <- groups_of(age_group, labels, d$sex == "M", list(region = d$region))
    for (i in seq_along(groups)) groups[[i]]$rows <- groups[[i]]$rows & in_ages
    write_expected(expected_table(des, groups, who_indicators(d)), name)
}

# Designed WHO sample: weights, strata, clusters, a stratum of one cluster, rows left out.
designed <- who_sample(700, TRUE)
designed_file <- file.path(out, "who_designed_sample.csv")
write.csv(designed, designed_file, row.names = FALSE, na = "")
d <- score(designed_file, c("--reference", "who"))
d$weight_or_one <- d$weight_factor
d$cluster_or_row <- d$cluster
who_expected(d, ~cluster, ~stratum, ~weight_factor, "who_designed_expected.csv")

# Unweighted WHO sample: no design (every row its own unit), and the same sample by strata alone.
plain <- who_sample(360, FALSE)
plain_file <- file.path(out, "who_plain_sample.csv")
write.csv(plain, plain_file, row.names = FALSE, na = "")
d <- score(plain_file, c("--reference", "who"))
d$weight_or_one <- 1
d$cluster_or_row <- seq_len(nrow(d))
who_expected(d, ~1, NULL, NULL, "who_plain_expected.csv")
who_expected(d, ~1, ~stratum, NULL, "who_plain_strata_expected.csv")

# NHANES-shaped CDC sample: WTMEC2YR, SDMVPSU within SDMVSTRA.
nhanes <- nhanes_sample(900)
nhanes_file <- file.path(out, "nhanes_sample.csv")
write.csv(nhanes, nhanes_file, row.names = FALSE, na = "")
d <- score(nhanes_file, character(0))
des <- svydesign(ids = ~SDMVPSU, strata = ~SDMVSTRA, weights = ~WTMEC2YR, data = d, nest = TRUE)
in_ages <- d$RIDAGEMN >= 24 & d$RIDAGEMN < 240
age_group <- findInterval(d$RIDAGEMN, c(24, 72, 144, 240))
age_group[age_group < 1 | age_group > 3] <- NA
groups <- groups_of(age_group, c("2-5 years", "6-11 years", "12-19 years"), d$RIAGENDR == 1, list())
for (i in seq_along(groups)) groups[[i]]$rows <- groups[[i]]$rows & in_ages
write_expected(expected_table(des, groups, cdc_indicators(d)), "nhanes_expected.csv")

# Student's t quantiles of the intervals, at degrees of freedom from 1 to far beyond any design's.
df <- c(1, 2, 3, 4, 5, 7, 10, 12, 15, 29, 30, 60, 100, 359, 1000, 12345, 99999, 1e5, 1e6, 1e8)
write.csv(data.frame(df = sprintf("%.17g", df), upper_tail = "0.025", t = sprintf("%.17g", qt(0.975, df))),
          file.path(out, "student_t_expected.csv"), row.names = FALSE, quote = FALSE)
