// score_help.cpp - the text of `somatrix score --help`; the header names and the score columns come
// from the mapping's and the scorer's own tables.
#include "score_help.h"

#include "column_mapping.h"
#include "row_reader.h"
#include "score_columns.h"
#include "who_score_columns.h"

#include <algorithm>
#include <string>
#include <string_view>

namespace somatrix {
namespace {

// Builds the whole help text of the command as one string: fixed paragraphs held as string
// constants, with generated lists between them. ScoreHelpText walks kInputHelp for the input
// options and fetches each option's name and header names from the mapping, then hands the entries
// of three score tables, one table after another, to ColumnHelp, which puts their needs into words
// with NeedsText. Wrapped breaks the lists of header names into lines. Nothing is printed here and
// no state is kept between calls. The order of the pieces matters, since the paragraphs refer to
// one another as "above" and "below".
struct InputHelp {
    // The key of the entry: ScoreHelpText asks InputOptionName for the option's spelling with it,
    // and InputAliases or AgeNamesText for the header names, so neither is repeated in this table.
    Input input;
    // Points to a string literal, which lives as long as the program, so nothing owns or frees it.
    // It is printed from column 24 on the option's own line and is not wrapped, which leaves it 80
    // characters before kHelpWidth is passed.
    const char* meaning;
};

// The options are listed in the order of these entries. An input without an entry here is missing
// from the help even when the mapping knows it, so a new Input needs a line. The gestation entry
// is the tightest: 80 characters after the 24 of the option make exactly 104, the full width. Its
// two notations agree, as 34+2 is 34 and 2/7 weeks, or 34.3. The "below" in several entries points
// into kValues, which is printed after the lists.
constexpr InputHelp kInputHelp[] = {
    {Input::Sex, "sex code (see below)"},
    {Input::Age, "age, in the unit its name gives or --age-unit"},
    {Input::Birth, "date of birth (see dates below)"},
    {Input::Visit, "date of the visit (see dates below)"},
    {Input::Height, "height, cm (or --height-unit); see the height rule below"},
    {Input::Length, "recumbent length, cm (or --length-unit)"},
    {Input::Weight, "weight, kg (or --weight-unit)"},
    {Input::Head, "head circumference, cm (or --head-unit)"},
    {Input::Bmi, "body-mass index, kg/m2"},
    {Input::Sbp, "systolic blood pressure, mmHg"},
    {Input::Dbp, "diastolic blood pressure, mmHg"},
    {Input::Hr, "heart rate, beats per minute"},
    {Input::Rr, "respiratory rate, breaths per minute"},
    {Input::AgeFallback, "a second age column, read where the age field is empty"},
    {Input::Position, "lying or standing, for the height or length column (see WHO conventions)"},
    {Input::Oedema, "bilateral pitting oedema, y/n (see WHO conventions)"},
    {Input::Gestation, "gestational age at birth, 34+2 or weeks (34.3); days by name or --gestation-unit"},
    {Input::Arm, "mid-upper arm circumference, cm (or --arm-unit)"},
    {Input::Triceps, "triceps skinfold, mm"},
    {Input::Subscapular, "subscapular skinfold, mm"},
    {Input::Father, "the father's height, cm (or --father-unit)"},
    {Input::Mother, "the mother's height, cm (or --mother-unit)"},
};

// Ends with "the names found for each:" and a line break, so the input list has to follow
// directly. Its lines are broken by hand, because Wrapped is used for the header names alone; an
// edited sentence has to be broken again within the width. The units, the delimiters and the 1 MiB
// limit are plain words here and do not follow a change in the code that applies them.
constexpr const char* kIntroduction =
    "Usage: somatrix score [IN.csv] [-o OUT.csv] [options]\n"
    "\n"
    "Reads a delimited file with a header line (standard input when IN is missing or -) and writes every\n"
    "row unchanged and in order, followed by one column for each score its columns allow (standard\n"
    "output when -o is missing or -). The delimiter (comma, semicolon, tab or '|') is the one the header\n"
    "line holds most, or --delimiter. Fields may be quoted as RFC 4180 has it: delimiters, quotes and\n"
    "line breaks inside quotes; a quote inside an unquoted field is a plain character. Lines end in LF,\n"
    "CRLF or CR, and the output keeps each line's own ending. Blank lines before the header are passed\n"
    "over (written as they came) and counted. The file must be UTF-8 (or ASCII), a byte-order mark\n"
    "before the header kept and no part of the first name; a UTF-16 file, and an .xlsx, .xls, .zip,\n"
    "Stata .dta or SPSS .sav file (known by its first bytes), are refused with a word:\n"
    "save it as CSV UTF-8. A header line over 1 MiB is refused too.\n"
    "\n"
    "Input columns, found by header name (case-insensitive; spaces, dashes, dots, commas, slashes and\n"
    "brackets count as '_': \"Age (months)\" is age_months), or named with the option, by name or by position\n"
    "('#3'). A name may end in its unit, and a column named by option is read in it too: height_in,\n"
    "\"Weight (pounds)\", weight_lbs, \"Weight (g)\", \"BMI (kg/m2)\", \"SBP (mmHg)\" (the words: pounds, lbs,\n"
    "lb, kgs, kg, grams, g, inches, in, cm, mm, m); a unit in the name that is not the --*-unit given\n"
    "stops the run. NHANES's numbered pressure readings (BPXSY1 to BPXSY4, BPXDI1 to BPXDI4, the\n"
    "oscillometric BPXOSY1 to 3, BPXODI1 to 3) are found by name; where a file has several, the run stops\n"
    "and names them: choose one with --sbp and --dbp (no average is taken). A column that looks like\n"
    "an input's but is not taken for it is named in a warning. The inputs, and the names found for\n"
    "each:\n";

// Opens with a line break, which makes the blank line after the input list, and ends in a colon
// that the lines of ScoreColumns() complete. The later introductions are built in the same way, so
// the caller adds no separators of its own.
constexpr const char* kScoresIntroduction =
    "\n"
    "Score columns, named after the worksheet functions, added when their inputs are there; each is\n"
    "written only for the ages its reference covers, unless --extrapolate is given:\n";

// Says "the CDC growth-chart columns above", so it must come after the lines of ScoreColumns().
// The limits are typed in by hand: by them a Z-score of 5.5 is flagged 1 for weight, whose upper
// limit is 5, but 0 for length or height, whose upper limit is 6. A change of the limits where the
// flags are computed has to be repeated here.
constexpr const char* kWhoIntroduction =
    "\n"
    "With --reference who, these take the place of the CDC growth-chart columns above (BmiCompute, blood\n"
    "pressure and the rates stay); each chart's Biv column is -1 below the WHO's limit of a plausible\n"
    "Z-score, 1 above it, 0 between (length/height -6 and 6, weight -6 and 5, the others -5 and 5), and\n"
    "the summary counts the flagged rows:\n";

// Speaks of "the WHO's columns above", so it belongs after the lines of WhoScoreColumns(). The two
// bounds in it fit together: 61 months x 30.4375 is 1856.69 days, so day 1856 is the last whole
// day before 61 months, the age from which these columns take over.
constexpr const char* kWho2007Introduction =
    "\n"
    "With --reference who-2007, the WHO's columns above and these of the WHO Reference 2007 (5 to 19\n"
    "years) after them, from 61 months, where the WHO's software leaves the 2006 standard (whose tables\n"
    "end at day 1856): L, M and S interpolated between whole months, weight and BMI restricted beyond\n"
    "+-3 as the standards' are, flags as the WHO's (height -6 and 6, weight -6 and 5, BMI -5 and 5):\n";

// The longest piece, all of it written by hand, so its limits and defaults must be changed
// together with the code that applies them. For instance, the 256 KiB under --threads puts a
// number to what ScoreThreads takes from options.partInputBytes. The day bounds follow from
// 30.4375 days a month: 9 months are 273.94 days, so day 274 is the first past them; 24 months are
// 730.5, which parts day 730 from day 731; 60 months are 1826.25, so day 1826 is the last one
// before 5 years.
constexpr const char* kValues =
    "\n"
    "References: CDC 2000 growth charts (2000): infant charts from birth to 36 months, child charts\n"
    "from 2 to 20 years, weight for length (45 to 103.5 cm, read under 24 months) and for stature (77\n"
    "to 121.5 cm, read from 24 months); CDC extended BMI-for-age (2022): 2 to 20 years; WHO Child\n"
    "Growth Standards (2006): birth to 5 years (days 0 to 1856, an age rounded to its day as months x\n"
    "30.4375); NHBPEP Fourth Report (2004): blood pressure from 1 to 17 years; the closed-form\n"
    "heart-rate (4 to 16 years) and respiratory-rate (birth to 16 years) references.\n"
    "Each chart's modified Z-score (the CDC's, for cleaning data) has a flag column beside it: -1\n"
    "(implausibly low), 0 or 1 (implausibly high), by the CDC's cut-offs for biologically implausible\n"
    "values: weight for age below -5 or above 8, length and stature below -5 or above 4, weight for\n"
    "length or stature and BMI below -4 or above 8, head circumference below -5 or above 5. A flagged\n"
    "row keeps its scores; the summary counts the flagged rows of each measure. The modified Z-score\n"
    "takes the distance to Z = 2 or -2 as the CDC's program does: M (1 +- 2 L S)^(1/L) at every L but 0.\n"
    "--reference chooses the growth charts: cdc (the default), who, who-2007 (who, and from 61 months the\n"
    "WHO Reference 2007 in its own columns), or cdc-who, the CDC's recommendation: the WHO's scores under\n"
    "24 months and the CDC's from 24 months in the CDC's columns (the WHO's flags in the CDC's flag\n"
    "columns; the CDC's scores without a WHO counterpart, the modified Z-scores among them, left empty\n"
    "under 24 months), and a GrowthReference column saying WHO or CDC for each row. WHO percentiles are\n"
    "100 Phi(Z) of the exact normal distribution, written unrounded. The WHO's length/height-for-age\n"
    "chart holds recumbent length to day 730 and standing height from day 731: a stature (a height column\n"
    "from 24 months, or with --height-is-stature) scored before day 731 is taken 0.7 cm longer, a\n"
    "recumbent length scored from day 731 0.7 cm shorter, as the WHO does, and the WHO's BMI (where the\n"
    "file has no bmi), weight-for-length (to day 730) and weight-for-height (from day 731) use that\n"
    "length or height. The WHO's tables end at day 1856, a little over 60 months: --extrapolate does not\n"
    "go past.\n"
    "With --extrapolate the child charts are read at 240 months for later ages, the rate references\n"
    "at 16 years, and blood pressure is scored at any age, as the worksheet functions do; the\n"
    "summary counts the rows left empty for their age.\n"
    "\n"
    "WHO conventions, as the WHO's software applies them:\n"
    "  measure with --reference who or cdc-who, a position column (found by the names measure,\n"
    "          position, lorh, or --position) says how the one height or length column was measured:\n"
    "          l, lying, length, recumbent or h, standing, height (any case); other codes with\n"
    "          --position-codes LYING,STANDING (DHS: 1,2). Before day 731 a standing height is scored\n"
    "          0.7 cm longer as a recumbent length, from day 731 a lying length 0.7 cm shorter as a\n"
    "          standing height, and every length- or height-based score reads that value: length/height-\n"
    "          for-age, weight-for-length/height, the BMI (BmiCompute too), blood pressure and, with\n"
    "          cdc-who, the CDC's scores from 24 months. A standing height under 9 months (before day\n"
    "          274) is taken as of unknown position, as the WHO does, and WhoPositionFlag is 1 (0 where\n"
    "          the position was used). Without a position, the height rule above\n"
    "  wfl/wfh weight-for-length to day 730, weight-for-height from day 731, of that length or\n"
    "          height; without an age, the position chooses the table, else a length column or\n"
    "          --height-is-length/--height-is-stature, else the measurement: under 87 cm the length table.\n"
    "          Outside the chosen table (45 to 110 cm, 65 to 120 cm) no score\n"
    "  oedema  an oedema column (found by the names oedema, edema, or --oedema): y/n, yes/no, 1/2 (1\n"
    "          yes), true/false. For a child with oedema weight-for-age, weight-for-length/height and\n"
    "          BMI-for-age (their percentiles, modified Z-scores and flags, the extended BMI) are left\n"
    "          empty, with the CDC's charts and the WHO's; the summary counts the rows\n"
    "  flags   the WHO's Biv columns keep the WHO's limits; --flag-limits MEASURE=LOW,HIGH sets others\n"
    "          for one measure, named by its flag column with or without Biv (WhoWtHt=-3,3; WtBiv=-5,5),\n"
    "          flagged below LOW or above HIGH; repeat it for more measures. The summary names the\n"
    "          limits of every flag column then\n"
    "  days    an age column in days (or weeks) is taken as its whole day, rounded half up, for the\n"
    "          WHO's tables and the day 274 and 731 rules: 62.5 days is day 63\n"
    "\n"
    "Each cell holds what the worksheet function returns for the row (a flag, what the cut-offs give\n"
    "for the modified Z-score beside it). A percentile is written with its one decimal (68.3, 50.0),\n"
    "any other result, the unrounded BmiExtPercentile too, in the shortest form that reads back to the\n"
    "same number; --exact writes every cell as somatrix eval prints it (68.30000000000001). In a file\n"
    "with a decimal comma the cells are written with a comma too.\n"
    "\n"
    "Values:\n"
    "  sex     M/F, male/female, boy/girl, 1/2 (1 male, 2 female, as coded in the CDC files),\n"
    "          TRUE/FALSE (TRUE male); any letter case\n"
    "  age     never guessed: a column whose name says its unit (age_months, agemos, age_mo,\n"
    "          RIDEXAGM, RIDAGEMN, age_days, agedays, age_weeks, age_years, ageyears, age_yrs, age_y,\n"
    "          RIDAGEYR, Age (months), ...) is read in that unit; a bare 'age' needs --age-unit. Days\n"
    "          and weeks become months as days / 30.4375, years as years * 12. Of several age\n"
    "          columns with units the finest is read (days, weeks, months, years), the examination's\n"
    "          (RIDEXAGM) before the screening's (RIDAGEMN); a note and --columns say which. A warning\n"
    "          says when every age is a whole number of years and nothing finer is there, and when\n"
    "          most rows would be children under 24 months taller than 100 cm or heavier than 25 kg\n"
    "  completed ages  --age-completed reads an age as a completed count (11 for 11.0 to 11.99\n"
    "          months) and scores it at its middle: + 0.5 of its unit. It is the default for\n"
    "          NHANES's month columns (RIDEXAGM, RIDAGEMN), as the CDC has NHANES analysts do;\n"
    "          --age-exact reads them as exact ages. --columns says which is done\n"
    "  empty ages  where a row's age field is empty, the column --age-fallback names (its name\n"
    "          gives its unit) is read, else the dates of birth and of the visit where the file has\n"
    "          both; the summary counts the rows so scored, and the rows left without an age or a sex\n"
    "  dates   YYYY-MM-DD, 2019-5-7, 2019/05/07, 20190507, each with a time or not\n"
    "          (2021-05-07T10:30:00, 2021-05-07 10:30, seconds, a fraction, Z or an offset); with\n"
    "          --date-format mdy or dmy\n"
    "          also the month and day before the year, joined by '/', '.' or '-' (05/17/2019,\n"
    "          17.05.2019). Without it such a date stops the run before anything is written, naming\n"
    "          the option. Age in months = days from birth to visit / 30.4375\n"
    "  units   --height-unit, --length-unit, --head-unit, --arm-unit, --father-unit, --mother-unit cm,\n"
    "          mm, m or in; --weight-unit kg, g or lb; skinfolds in mm;\n"
    "          or a unit at the end of the header name (height_in, weight_lb, weight_g, height_m).\n"
    "          1 in = 2.54 cm and 1 lb = 0.45359237 kg exactly; the worksheet function KgFromLb's\n"
    "          2.2 lb to the kg is not used here. --columns shows the unit each input is read in\n"
    "  height  the CDC's rule: without a length column, a height under 24 months is a recumbent\n"
    "          length (LenPercentile) and from 24 months a stature (HtZ, HtPercentile);\n"
    "          --height-is-length or --height-is-stature takes it as one of them at every age\n"
    "  numbers decimal: 12, 104.5, .5, 1e2; in a file whose delimiter is not a comma also 104,5.\n"
    "          There the mark the rows use most is the file's; the other before exactly three digits\n"
    "          (13,500 in a file of points) could be a thousands separator and is not read. Spaces\n"
    "          around a field are ignored\n"
    "\n"
    "Missing and implausible values:\n"
    "  An empty field, NA, N/A, NaN, ., -, NULL (any case) and the codes given with --na are missing\n"
    "  values (--na 999 in every column, --na weight=99.9,999.9 in the weight column only; the summary\n"
    "  counts the values each code removed); so is a measurement of 0 or below, or one no person has\n"
    "  (height or length over 250 cm,\n"
    "  weight over 300 kg, head over 100 cm, bmi over 200, blood pressure over 300/250 mmHg, heart rate\n"
    "  over 350, respiratory rate over 200; arm circumference over 100 cm, a skinfold over 100 mm, a\n"
    "  parent's height over 250 cm; an age below 0 or over 130 years), which the summary counts.\n"
    "  A missing value leaves empty only the scores that need it; the others are computed, and it is\n"
    "  not an error (an empty bmi is not computed from height and weight, but with --reference cdc-who\n"
    "  at every age, as the WHO's is under 24 months). A score whose input the\n"
    "  function rejects (its sentinel: -10000 or below for a Z-score and BPI, -1 for a percentile, 0\n"
    "  for BmiCompute) is left empty too, unless --sentinels is given.\n"
    "\n"
    "Errors:\n"
    "  A field that cannot be read (not a number, an unknown sex code, a bad date) is named on standard\n"
    "  error (line, column, value) and leaves empty the scores that need it. A row with a different\n"
    "  number of fields than the header is written with all its scores empty (a short row is padded\n"
    "  with empty fields first, so that the scores stay in their columns). A quoted field over more\n"
    "  than five line breaks, or open at the end of the input, is reported with the lines where it\n"
    "  opens and closes. Each makes the exit status 1; the summary counts lines and records. The\n"
    "  first hundred messages are shown; --log FILE writes every one. A row outside a reference's\n"
    "  ages is counted once for each chart. Empty lines are copied as they are.\n"
    "\n"
    "Corrected age: with a gestation column, a row born before 37+0 weeks is scored at its corrected age,\n"
    "the age less the weeks short of 40+0 (in months of 30.4375 days), while the age is under 24 months\n"
    "(--correct-until); the CorrectedAgeMonths column shows it. A row before term-equivalent age (its\n"
    "corrected age below 0) is scored on the INTERGROWTH-21st postnatal preterm standard (IgPreterm...)\n"
    "at its postmenstrual age, gestation plus age, from 27 to 64 weeks, and its chart scores are empty; at\n"
    "age 0 (or without an age column) the newborn's size for its gestation is written (IgBirth...).\n"
    "\n"
    "Prevalence (--prevalence FILE.csv, --report FILE.html), written after the rows:\n"
    "  With --reference who or who-2007 (whose 2007 scores begin after these ages), for ages to day 1826:\n"
    "  for each of WhoLenHtZ, WhoWtZ, WhoWtLenHtZ (WhoWtLenZ to day 730, WhoWtHtZ from day 731) and\n"
    "  WhoBmiZ the shares below -3, -2, -1 and above +1, +2, +3, the mean and standard deviation, and the\n"
    "  share stunted and wasted together; age groups 0-5, 6-11, 12-23, 24-35, 36-47 and 48-59 completed\n"
    "  months. With cdc or cdc-who, for ages 2 to under 20 years: the CDC's BMI categories from BmiZ\n"
    "  (underweight below the 5th percentile, healthy weight, overweight 85th to below 95th, obesity from\n"
    "  the 95th, severe obesity from 120% of the 95th or a BMI of 35), the same shares, mean and standard\n"
    "  deviation of HtZ and WtZ, the mean and standard deviation of BmiZ; age groups 2-5, 6-11 and 12-19\n"
    "  years. A flagged score (its Biv column -1 or 1) is left out; a child with oedema counts below -3\n"
    "  in the WHO's weight-based shares and is left out of their means. Groups: all, age, sex, age by\n"
    "  sex, and each value of each --by column. Estimates are weighted (--sample-weight); standard errors\n"
    "  by Taylor linearisation for clusters (--cluster, the primary sampling units, numbered within their\n"
    "  stratum) drawn with replacement within strata (--strata), a stratum of one cluster centred on the\n"
    "  sample's mean, as R's survey package with survey.lonely.psu = \"adjust\"; without --cluster every\n"
    "  row is its own unit, without --strata the sample is one stratum, without --sample-weight every row\n"
    "  weighs 1. A group is a domain of the whole sample, as survey's subset(). 95% intervals use\n"
    "  Student's t on the group's units less its strata: for a share on the logit scale (svyciprop method\n"
    "  \"logit\"; a share of 0 or 100% is its own interval), for a mean on the linear scale; a standard\n"
    "  deviation (svyvar's) has none. A row whose weight is missing, not a number or below 0, or whose\n"
    "  cluster or stratum is missing, is left out of the sample and counted; a weight of 0 keeps the\n"
    "  row's unit in the sample. A cluster, stratum or --by value longer than 256 bytes (two that begin\n"
    "  alike could not be told apart; the message names the first line), or a --by column of more than\n"
    "  1000 values, writes no table: the scores are written and the run fails. The CSV has one line a\n"
    "  group and indicator: reference, grouping, group, indicator, description, unit (percent or Z),\n"
    "  estimate, standard_error, lower, upper, weighted_n, unweighted_n, degrees_of_freedom. The report\n"
    "  is one HTML file that loads nothing: a table a Z-score, and the distribution of the Z-score by sex\n"
    "  drawn over the standard normal curve.\n"
    "\n"
    "Options:\n"
    "  -o, --output FILE       write to FILE (never the input file itself): to a new file beside\n"
    "                          it, renamed over it once the whole run has succeeded; a full\n"
    "                          disk, a write error or SIGINT, SIGTERM or SIGHUP removes the new\n"
    "                          file and leaves FILE as it was\n"
    "  --age-unit UNIT         days, weeks, months or years: the unit of the age column\n"
    "  --age-completed         the ages are completed counts: each scored at its middle (+ 0.5)\n"
    "  --age-exact             the ages are exact, NHANES's months too\n"
    "  --date-format ORDER     ymd, mdy or dmy: the order of a date's parts where the year is last\n"
    "  --height-unit UNIT      and --length-unit, --head-unit, --weight-unit, --arm-unit, --father-unit,\n"
    "                          --mother-unit: see units above\n"
    "  --height-is-length      score a height column as recumbent length at every age\n"
    "  --height-is-stature     score a height column as stature at every age\n"
    "  --reference REF         cdc, who, who-2007 or cdc-who: the growth charts (see References)\n"
    "  --position-codes L,S    the lying and standing codes of the position column (1,2)\n"
    "  --flag-limits M=LO,HI   limits of a plausible score for one measure's flag column\n"
    "  --gestation-unit UNIT   weeks or days: the unit of the gestation column\n"
    "  --correct-until MONTHS  correct the age of a preterm birth under this age (24 by default)\n"
    "  --no-correction         score every row at its chronological age\n"
    "  --na CODE,...           more missing-value codes (999, -9), in every column\n"
    "  --na INPUT=CODE,...     codes of one input's column only (weight=99.9,999.9)\n"
    "  --delimiter D           ',', ';', tab or '|', instead of the one found in the header line\n"
    "  --decimal-mark M        '.' or ',': the decimal mark of the numbers and the cells, instead of\n"
    "                          the one the rows use most; only that one is read then\n"
    "  --extrapolate           score outside each reference's ages, as the worksheet functions do\n"
    "  --exact                 write every cell as somatrix eval prints it\n"
    "  --replace               write the scores into the score columns a file already has\n"
    "                          (without it, such a file is refused)\n"
    "  --sentinels             write the functions' rejection values instead of empty cells\n"
    "  --columns               print which column feeds each input, in which unit, and which\n"
    "                          scores apply, then stop\n"
    "  --scores LIST           write only these score columns (names, any case) and families: cdc,\n"
    "                          who, bp, bp2017, rates, flags (--scores WtZ,HtZ,flags); in the table's\n"
    "                          order\n"
    "  --keep LIST             write only these input columns (names or '#3'), then the scores\n"
    "  --drop LIST             write all input columns but these (an identifier before sharing)\n"
    "  --log FILE              write every message about a row to FILE too\n"
    "  --threads N             score on N threads (1 to 256); the output, the messages and the\n"
    "                          exit status are the same for every N. Default: the cores the\n"
    "                          process may use, and one for each MiB of an input file at most;\n"
    "                          never more than an input file has parts of 256 KiB\n"
    "  --prevalence FILE       write the prevalence table, CSV (see Prevalence)\n"
    "  --report FILE           write the prevalence report, HTML\n"
    "  --sample-weight COLUMN  the survey's weights (NHANES: WTMEC2YR)\n"
    "  --cluster COLUMN        its primary sampling units (NHANES: SDMVPSU)\n"
    "  --strata COLUMN         its strata (NHANES: SDMVSTRA)\n"
    "  --by COLUMN,...         more groupings: each value of each column\n"
    "  --age-groups M,M,...    age groups by their bounds in months (0,6,12,24,60), in place of the\n"
    "                          reference's\n"
    "  -h, --help              this text\n"
    "Write --opt VALUE or --opt=VALUE.\n"
    "\n"
    "Exit status: 0 all rows read, 1 some fields or records could not be read, 2 usage or file error\n"
    "(nothing is written then, or no file replaced). A progress line is shown on standard error when it\n"
    "is a terminal.\n"
    "\n"
    "Example (NHANES, the demographics and body measures merged on SEQN, two pressure readings):\n"
    "  somatrix score nhanes.csv --sbp BPXSY1 --dbp BPXDI1 --drop SEQN -o scored.csv\n"
    "  reads the age from RIDEXAGM at its completed month's middle, the sex from RIAGENDR, BMXWT,\n"
    "  BMXRECUM and BMXHT, and says so in a note; --columns shows it before a run.\n";

// Two columns deeper than the 24 at which an input's meaning starts, so that the header names read
// as belonging to the line above them.
constexpr std::size_t kNamesIndent = 26;
// Where a score column's inputs start, after its name (BmiExtPercentile, the longest, and two spaces).
constexpr std::size_t kScoreIndent = 20;
// The limit that Wrapped keeps, a line of exactly 104 being allowed. With the indent of 26 the
// header names have 78 characters to a line. ColumnHelp does not look at this limit, so a score
// column with long needs or a long population text can run past it.
constexpr std::size_t kHelpWidth = 104;

// Words as lines of at most kHelpWidth characters, each indented, each ending in a line break.
std::string Wrapped(const std::string& words, std::size_t indent) {
    // Holds the finished lines, while the line being filled stays apart in the next variable until
    // a word no longer fits or the words run out.
    std::string text;
    // Starts as the bare indent and never gets shorter than it. A size above indent therefore
    // means that the line already holds a word, which both tests in the loop rely on.
    std::string line(indent, ' ');
    std::size_t start = 0;
    // Each turn takes the word from start up to the next space. Empty words skip the loop, and the
    // result is then one line of nothing but the indent.
    while (start < words.size()) {
        std::size_t space = words.find(' ', start);
        // The last word has no space after it. If npos stayed, start = space + 1 would wrap round
        // to 0 and the loop would begin again at the first word without end. With the size in its
        // place, start passes the end and the loop stops.
        if (space == std::string::npos) space = words.size();
        const std::string word = words.substr(start, space - start);
        // The 1 is the space that would go before the word. On a line of 100 characters a word of
        // 3 makes 104 and stays, while a word of 4 makes 105 and opens a new line. The first test
        // keeps a word too long for any line from leaving a bare indent behind it: such a word
        // stands alone and runs over the width. Sizes are bytes, which equal characters as long as
        // the names are ASCII.
        if (line.size() > indent && line.size() + 1 + word.size() > kHelpWidth) {
            text += line + "\n";
            // Back to the indent alone, so that the test below adds no space and the word starts
            // exactly at the indent.
            line.assign(indent, ' ');
        }
        // Joins with a space only after an earlier word. Because the list is cut at spaces, a
        // comma stays with the name before it and never begins a line, but a name that holds a
        // space itself could be divided between two lines.
        if (line.size() > indent) line += ' ';
        line += word;
        start = space + 1;
    }
    // The line being filled has not been added to text yet, so it is added here; without this the
    // last names would be lost.
    return text + line + "\n";
}

// "sex, age, height": the inputs a column needs, in words.
std::string NeedsText(unsigned needs) {
    // Ties one bit of the needs mask to the phrase printed for it. A phrase may say more than the
    // name of a quantity, such as "bmi (or weight and length or height)" for a value that can be
    // derived from others.
    struct Word {
        Quantity quantity;
        const char* word;
    };
    // The order here is the order of the words, whatever the values of the bits: a mask of Weight,
    // Age and Sex reads "sex, age, weight". A quantity that has no entry is left out without a
    // message, so a new Quantity that a score column can need must be added here too. WhoForLength
    // and WhoForHeight share one phrase, which a mask with both bits would print twice.
    static constexpr Word kWords[] = {
        {Quantity::Sex, "sex"},       {Quantity::Age, "age"},       {Quantity::Height, "height"},
        {Quantity::Stature, "stature"}, {Quantity::Length, "length"}, {Quantity::Weight, "weight"},
        {Quantity::Head, "head"},     {Quantity::Bmi, "bmi"},       {Quantity::Sbp, "sbp"},
        {Quantity::Dbp, "dbp"},       {Quantity::Hr, "hr"},         {Quantity::Rr, "rr"},
        {Quantity::WhoLengthHeight, "length or height"}, {Quantity::WhoBmi, "bmi (or weight and length or height)"},
        {Quantity::WhoForLength, "length or height (age optional)"},
        {Quantity::WhoForHeight, "length or height (age optional)"},
        {Quantity::WhoPositionFlag, "position, age, length or height"},
        {Quantity::CorrectedAge, "age and gestation"}, {Quantity::GaWeeks, "gestation at birth (age 0)"},
        {Quantity::Pma, "age and gestation, before term-equivalent age"},
        {Quantity::Arm, "arm"},       {Quantity::Triceps, "triceps"}, {Quantity::Subscapular, "subscapular"},
        {Quantity::Father, "father"}, {Quantity::Mother, "mother"},
    };
    std::string text;
    for (const Word& word : kWords) {
        // Tests one bit at a time, so a mask may hold several quantities; a mask of 0 passes none
        // of them and gives an empty text.
        if ((needs & Bit(word.quantity)) == 0) continue;
        // The separator goes before each phrase but the first, so the text never ends in a comma
        // and the caller can append its own, as ColumnHelp does for the bmi condition.
        if (!text.empty()) text += ", ";
        text += word.word;
    }
    return text;
}

// A score column's two lines: its name and inputs, then its reference and ages.
std::string ColumnHelp(const ScoreColumn& column) {
    // The conversion to std::string makes the + a joining of strings whether the name is a
    // character pointer or a string view.
    std::string line = "  " + std::string(column.name);
    // Pads the name to the column where the needs start, and leaves at least one space after a
    // longer name. BmiExtPercentile has 16 characters, 18 with the two in front, and is padded to
    // 20; a name of 20 would make 22 and get a single space, its needs starting at 23. Without the
    // max, resize would cut such a name short.
    line.resize(std::max(line.size() + 1, kScoreIndent), ' ');
    line += NeedsText(column.Needs());
    // A nonzero unlessInput marks a column that depends on some input being absent. The words are
    // fixed and name bmi without looking at which input is set, so a column that gives way to
    // another input would need wording of its own.
    if (column.unlessInput != 0) line += ", when there is no bmi column";
    line += "\n";
    // The line above has just ended, so these spaces begin the second one and place the reference
    // under the needs. The indent is always 20 here, even where a long name has pushed the needs
    // further right.
    line.append(kScoreIndent, ' ');
    return line + std::string(ReferenceText(column)) + ", " + column.populationText + "\n";
}

}  // namespace

// Puts the text together anew on each call and returns it by value, so the caller owns it. The
// result holds percent signs, as in "120% of the 95th", and so has to be written out as plain data
// and not used as a printf format.
std::string ScoreHelpText() {
    std::string text = kIntroduction;
    // Gives each input one line with its option and meaning, then one or more lines with the
    // header names it is found by.
    for (const InputHelp& help : kInputHelp) {
        // The option's name comes from the mapping, so a renamed option shows here at once; the
        // fixed paragraphs, which spell options out, have to be edited by hand.
        std::string line = std::string("  --") + InputOptionName(help.input) + " COLUMN";
        // Brings the meanings to one column. The fixed parts take 11 characters, so age-fallback,
        // with 12, makes 23 and leaves one space. A name of 13 would touch its meaning, and a
        // longer one would lose its end, since resize also shortens.
        line.resize(24, ' ');
        line += help.meaning;
        line += "\n";
        std::string names;
        // This input is given only by its option, so a sentence stands where the others have
        // header names. It goes through Wrapped like a list and gets the same indent.
        if (help.input == Input::AgeFallback) {
            names = "named only by option; its name gives its unit";
        } else if (help.input == Input::Age) {
            // Age takes its words from AgeNamesText and not from the alias list, because a header
            // name for an age also settles the unit it is read in.
            names = AgeNamesText();
        } else {
            // Lists the aliases in the mapping's own order, so a name added there appears here
            // with no change to this code. If an input had no aliases, names would stay empty and
            // Wrapped would return a line of spaces.
            for (std::string_view alias : InputAliases(help.input)) {
                if (!names.empty()) names += ", ";
                names += alias;
            }
        }
        // The option's line is added as it stands and the names alone are wrapped. Both end in a
        // line break, so the next option starts on a fresh line.
        text += line + Wrapped(names, kNamesIndent);
    }
    text += kScoresIntroduction;
    // The lines follow the order of the scorer's table, and a column added to that table is
    // described without a change here, provided that NeedsText has a word for each of its
    // quantities.
    for (const ScoreColumn& column : ScoreColumns()) text += ColumnHelp(column);
    text += kWhoIntroduction;
    // The WHO's columns go through the same ColumnHelp as the CDC's, so the lists share one layout
    // and a change to it reaches all three.
    for (const ScoreColumn& column : WhoScoreColumns()) text += ColumnHelp(column);
    text += kWho2007Introduction;
    // Holds the columns that who-2007 adds, not the WHO's columns over again; the introduction
    // before it sends the reader to the list above for those.
    for (const ScoreColumn& column : Who2007ScoreColumns()) text += ColumnHelp(column);
    // Comes last because the introduction and the input list point forward to it for the sex
    // codes, the dates, the height rule and the WHO conventions. It ends in a line break, so the
    // whole text does as well.
    text += kValues;
    return text;
}

}  // namespace somatrix
