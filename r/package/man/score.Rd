\name{score}
\alias{score}
\title{Score a data frame as somatrix score scores a CSV file}
\description{Scores each row of a data frame with the scorer of the \code{somatrix score} command: the
same column rules (columns found by name, a unit in a column's name), units, options and messages.}
\usage{score(data, reference = "cdc", ...)}
\arguments{
\item{data}{A data frame with a row for each visit: sex, age (or dates of birth and visit), measurements.}
\item{reference}{\code{"cdc"}, \code{"who"} or \code{"cdc-who"}, as \code{--reference}.}
\item{...}{Any other option of \code{somatrix score}, its dashes as underscores:
\code{weight = "wt_lb", weight_unit = "lb", age_completed = TRUE, na = "weight=99.9"}. \code{TRUE} gives a
flag, a vector the option once for each element.}
}
\details{Doubles reach the scorer with 17 significant digits and its results are read back exactly, so
every score is the double \code{somatrix score} writes for the same row.}
\value{\code{data} with the score columns after its own (double vectors, \code{NA} where a score is empty);
with \code{replace = TRUE} a column of \code{data} that has a score's name holds the new scores.
The scorer's messages are warnings; a usage error (an unknown option, no column to score) is an error.}
\examples{
visits <- data.frame(sex = c("M", "F"), age_months = c(60, 100.5), height = c(110, 131.2),
                     weight = c(18.3, 27.9))
score(visits)
}
