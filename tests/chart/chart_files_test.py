#!/usr/bin/python3
"""The files somatrix chart writes, read by the tools that read them in practice: the PDF by poppler's pdfinfo,
pdftotext and pdftoppm, the SVG by a headless chromium (its DOM with the hover titles, and a screenshot), the
PNG's signature; standard input through a pipe; usage errors."""
import os
import shutil
import subprocess
import sys
import tempfile

SOMATRIX, VISITS = sys.argv[1], sys.argv[2]
failures = []


def check(condition, message):
    if not condition:
        failures.append(message)
        print("FAIL:", message)


def run(*args, stdin=None):
    return subprocess.run([SOMATRIX, "chart", *args], input=stdin, capture_output=True)


work = tempfile.mkdtemp(prefix="somatrix_chart_test.")
try:
    # The PDF: a page for each chart of each child, in file order; the header and the axes as text.
    pdf = os.path.join(work, "visits.pdf")
    result = run(VISITS, "-o", pdf, "--label", "name", "--units", "us")
    check(result.returncode == 0, "chart to PDF: status %d, %s" % (result.returncode, result.stderr))
    info = subprocess.run(["pdfinfo", pdf], capture_output=True, text=True).stdout
    pages = int([line.split()[1] for line in info.splitlines() if line.startswith("Pages:")][0])
    # Anna (0 to 4 years): length, weight 0-36, head, weight-for-length, stature, weight 2-20, BMI,
    # weight-for-stature; Ben (4 to 11 years): stature, weight, BMI, weight-for-stature.
    check(pages == 12, "pages: %d, not 12" % pages)
    fonts = subprocess.run(["pdffonts", pdf], capture_output=True, text=True).stdout
    check("DejaVuSans" in fonts and all(l.split()[-5] == "yes" for l in fonts.splitlines()[2:]),
          "the fonts are not all embedded:\n" + fonts)
    first = subprocess.run(["pdftotext", "-f", "1", "-l", "1", pdf, "-"], capture_output=True, text=True).stdout
    for text in ["Length-for-age, girls, birth to 3 years", "Child A1", "Anna", "Sex: female",
                 "Date of birth: 2020-01-10", "CDC 2000 growth charts", "Age (months)", "Length (cm)", "50th",
                 "97th", "3rd", "in"]:
        check(text in first, "page 1 lacks %r" % text)
    last = subprocess.run(["pdftotext", "-f", str(pages), "-l", str(pages), pdf, "-"], capture_output=True,
                          text=True).stdout
    check("Weight-for-stature, boys" in last and "Child B2" in last, "the last page is not Ben's weight-for-stature")
    ninth = subprocess.run(["pdftotext", "-f", "9", "-l", "9", pdf, "-"], capture_output=True, text=True).stdout
    check("Stature-for-age, boys, 2 to 20 years" in ninth and "Age (years)" in ninth, "page 9 is not Ben's stature")
    rendered = subprocess.run(["pdftoppm", "-r", "30", "-png", pdf, os.path.join(work, "page")])
    check(rendered.returncode == 0 and len([f for f in os.listdir(work) if f.startswith("page")]) == pages,
          "pdftoppm did not render every page")

    # A point above the chart is listed under it.
    heavy = "id,sex,age_months,weight\nX,M,12,30\nX,M,14,10\n"
    result = run("-", "--format", "pdf", "-o", os.path.join(work, "heavy.pdf"), stdin=heavy.encode())
    text = subprocess.run(["pdftotext", os.path.join(work, "heavy.pdf"), "-"], capture_output=True, text=True).stdout
    check("Outside the chart" in text and "line 2: 12.0 months, 30.00 kg, above its values" in text,
          "the point above the chart is not listed:\n" + text)

    # The references: the WHO's under 24 months and the CDC's from 24, and the WHO's alone to 5 years.
    for reference, first_page, pages_wanted in [
            ("cdc-who", "Length-for-age, girls, birth to 2 years", 13),
            ("who", "Length/height-for-age, girls, birth to 5 years", 10)]:
        path = os.path.join(work, reference + ".pdf")
        result = run(VISITS, "--reference", reference, "-o", path)
        text = subprocess.run(["pdftotext", "-f", "1", "-l", "1", path, "-"], capture_output=True, text=True).stdout
        info = subprocess.run(["pdfinfo", path], capture_output=True, text=True).stdout
        count = int([line.split()[1] for line in info.splitlines() if line.startswith("Pages:")][0])
        check(result.returncode == 0 and first_page in text and "WHO Child Growth Standards" in text and
              "2nd" in text and "98th" in text and count == pages_wanted,
              "--reference %s: %d pages, page 1:\n%s" % (reference, count, text))

    # Standard input through a pipe, the PDF to standard output.
    with open(VISITS, "rb") as visits:
        piped = subprocess.run("cat | '%s' chart --child B2 | cat" % SOMATRIX, shell=True, stdin=visits,
                               capture_output=True)
    check(piped.returncode == 0 and piped.stdout.startswith(b"%PDF-"), "a pipe gives no PDF: %s" % piped.stderr)

    # SVG files, one a chart, in a folder; opened in chromium.
    folder = os.path.join(work, "svg") + "/"
    result = run(VISITS, "-o", folder)
    check(result.returncode == 0, "chart to a folder: %s" % result.stderr)
    names = sorted(os.listdir(folder))
    check("A1-length-for-age.svg" in names and "B2-bmi-for-age.svg" in names and len(names) == 12,
          "the folder holds %s" % names)
    svg = os.path.join(folder, "A1-length-for-age.svg")
    profile = tempfile.mkdtemp(prefix="chromium.", dir=work)
    flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile]
    if os.geteuid() == 0:
        flags.append("--no-sandbox")
    dom = subprocess.run(["/usr/bin/chromium", *flags, "--dump-dom", "file://" + svg], capture_output=True,
                         text=True, timeout=120)
    check(dom.returncode == 0, "chromium failed on the SVG: %s" % dom.stderr[-2000:])
    check("<svg" in dom.stdout and "parsererror" not in dom.stdout, "chromium did not parse the SVG")
    check("<title>line 3: 3.2 months, 60.1 cm, Z " in dom.stdout,
          "no hover title for the visit on line 3 in chromium's DOM")
    shot = os.path.join(work, "shot.png")
    screenshot = subprocess.run(["/usr/bin/chromium", *flags, "--screenshot=" + shot, "--window-size=800,1130",
                                 "file://" + svg], capture_output=True, text=True, timeout=120)
    check(screenshot.returncode == 0 and os.path.getsize(shot) > 10000, "no screenshot of the SVG")

    # A preterm girl (30 weeks): the dot at the age the file gives, the cross at the corrected age, both scored.
    preterm = os.path.join(work, "preterm.svg")
    result = run("-", "--chart", "weight-for-age-infant", "-o", preterm,
                 stdin=b"id,sex,age_months,ga,weight\nP1,F,3,30+0,4.1\n")
    with open(preterm, encoding="utf-8") as svg_file:
        svg_text = svg_file.read()
    check(result.returncode == 0 and
          "<title>line 2: 3.0 months, 4.10 kg, Z -2.14, percentile 1.6; corrected age 0.7 months, Z 0.28, "
          "percentile 61.2</title>" in svg_text, "the corrected age's title: %s" % result.stderr)

    # One PNG.
    png = os.path.join(work, "ben.png")
    result = run(VISITS, "--child", "B2", "--chart", "bmi-for-age", "-o", png, "--dpi", "72")
    with open(png, "rb") as image:
        check(result.returncode == 0 and image.read(8) == b"\x89PNG\r\n\x1a\n", "no PNG: %s" % result.stderr)

    # Usage errors and row messages, as score gives them.
    result = run(VISITS, "-o", os.path.join(work, "two.svg"))
    check(result.returncode == 2 and b"more than one chart" in result.stderr, "an SVG of many charts was not refused")
    result = run(VISITS, "-o", os.path.join(work, "x.txt"))
    check(result.returncode == 2 and b"--format" in result.stderr, "an unknown extension was not refused")
    result = run("-", "-o", os.path.join(work, "bad.pdf"), stdin=b"id,sex,age_months,weight\nX,M,abc,10\nX,M,12,10\n")
    check(result.returncode == 1 and b"line 2: column #3 'age_months': not a number: 'abc'" in result.stderr,
          "the bad field's message: %s" % result.stderr)
    missing = os.path.join(work, "nobody.pdf")
    result = run(VISITS, "--child", "Z9", "-o", missing)
    check(result.returncode == 2 and b"no rows of child 'Z9'" in result.stderr and not os.path.exists(missing),
          "an unknown child: status %d, %s" % (result.returncode, result.stderr))
    result = run(VISITS, "--threads", "2")
    check(result.returncode == 2 and b"option of score" in result.stderr, "--threads was taken")
finally:
    shutil.rmtree(work)

if failures:
    sys.exit(1)
print("all chart file checks passed")
