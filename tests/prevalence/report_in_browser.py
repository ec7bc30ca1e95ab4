#!/usr/bin/python3
"""The prevalence report opened in a real browser (headless Debian chromium): the page renders without an
error, loads nothing, every table cell holds the numbers of the CSV written beside it, every Z-score has
its two charts, and a screenshot is taken.

    report_in_browser.py SOMATRIX DATA_DIRECTORY OUTPUT_DIRECTORY
"""
import csv
import html.parser
import os
import shutil
import subprocess
import sys
import tempfile

CHROMIUM_FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                  "--disable-background-networking", "--disable-component-update", "--disable-sync"]
NUMBERS = {"data-estimate": "estimate", "data-standard-error": "standard_error", "data-lower": "lower",
           "data-upper": "upper", "data-weighted-n": "weighted_n", "data-unweighted-n": "unweighted_n"}


class Cells(html.parser.HTMLParser):
    """The estimate cells of the tables, their text, and the charts."""

    def __init__(self):
        super().__init__()
        self.cells = []
        self.svgs = 0
        self.bars = 0
        self.curves = 0
        self.loads = []
        self._cell = None

    def handle_starttag(self, tag, attrs):
        attributes = dict(attrs)
        for name in ("src", "href"):
            if name in attributes:
                self.loads.append((tag, attributes[name]))
        if tag in ("link", "script", "img", "iframe"):
            self.loads.append((tag, ""))
        if tag == "svg":
            self.svgs += 1
        if tag == "rect" and attributes.get("class") == "bar":
            self.bars += 1
        if tag == "polyline" and attributes.get("class") == "curve":
            self.curves += 1
        if tag == "td" and attributes.get("class") == "estimate":
            self._cell = dict(attributes, text="")

    def handle_data(self, data):
        if self._cell is not None:
            self._cell["text"] += data

    def handle_endtag(self, tag):
        if tag == "td" and self._cell is not None:
            self.cells.append(self._cell)
            self._cell = None


def fail(message):
    print("FAIL: " + message)
    sys.exit(1)


def chromium(arguments, profile):
    command = ["chromium"] + CHROMIUM_FLAGS + ["--user-data-dir=" + profile]
    if os.geteuid() == 0:
        command.append("--no-sandbox")  # chromium's sandbox refuses to run as root
    return subprocess.run(command + arguments, capture_output=True, text=True, timeout=120)


def shown(value, share):
    return "%.*f" % (1 if share else 2, float(value))


def main():
    somatrix, data, output = sys.argv[1:4]
    if shutil.which("chromium") is None:
        fail("chromium is not installed (scripts/lib/install.sh installs it)")
    os.makedirs(output, exist_ok=True)
    work = tempfile.mkdtemp(prefix="somatrix_report_")
    table = os.path.join(output, "report_prevalence.csv")
    report = os.path.join(output, "report.html")
    screenshot = os.path.join(output, "report_screenshot.png")
    for path in (table, report, screenshot):
        if os.path.exists(path):
            os.remove(path)
    run = subprocess.run([somatrix, "score", os.path.join(data, "who_designed_sample.csv"), "--reference", "who",
                          "-o", os.path.join(work, "scored.csv"), "--prevalence", table, "--report", report,
                          "--sample-weight", "weight_factor", "--cluster", "cluster", "--strata", "stratum",
                          "--by", "region"], capture_output=True, text=True)
    if run.returncode != 0:
        fail("somatrix score: " + run.stderr)

    dom = chromium(["--enable-logging=stderr", "--v=0", "--dump-dom", "file://" + report],
                   os.path.join(work, "profile-dom"))
    if dom.returncode != 0 or "</html>" not in dom.stdout:
        fail("chromium --dump-dom: status %d\n%s" % (dom.returncode, dom.stderr))
    for line in dom.stderr.splitlines():
        if "CONSOLE" in line or "Uncaught" in line:
            fail("the page logged: " + line)

    parser = Cells()
    parser.feed(dom.stdout)
    if parser.loads:
        fail("the page loads %s" % parser.loads)
    if parser.svgs != 8 or parser.curves != 8 or parser.bars < 40:
        fail("charts: %d svg, %d curves, %d bars" % (parser.svgs, parser.curves, parser.bars))

    with open(table, newline="") as f:
        lines = {(r["grouping"], r["group"], r["indicator"]): r for r in csv.DictReader(f)}
    if len(parser.cells) != len(lines):
        fail("%d cells in the page, %d lines in the CSV" % (len(parser.cells), len(lines)))
    for cell in parser.cells:
        key = (cell["data-grouping"], cell["data-group"], cell["data-indicator"])
        if key not in lines:
            fail("a cell of no CSV line: %s" % (key,))
        line = lines[key]
        for attribute, column in NUMBERS.items():
            if cell[attribute] != line[column]:
                fail("%s %s: page %r, CSV %r" % (key, column, cell[attribute], line[column]))
        share = line["unit"] == "percent"
        text = cell["text"].strip()
        if line["estimate"] == "":
            expected = "\u2013"
        elif line["lower"] == "":
            expected = shown(line["estimate"], share)
        else:
            expected = "%s (%s\u2013%s)" % (shown(line["estimate"], share), shown(line["lower"], share),
                                            shown(line["upper"], share))
        if text != expected:
            fail("%s shows %r, the CSV gives %r" % (key, text, expected))

    shot = chromium(["--window-size=1400,2400", "--hide-scrollbars", "--screenshot=" + screenshot,
                     "file://" + report], os.path.join(work, "profile-shot"))
    if shot.returncode != 0 or not os.path.exists(screenshot):
        fail("chromium --screenshot: status %d\n%s" % (shot.returncode, shot.stderr))
    with open(screenshot, "rb") as f:
        png = f.read()
    if not png.startswith(b"\x89PNG\r\n\x1a\n") or len(png) < 20000:
        fail("the screenshot is no picture of the page (%d bytes)" % len(png))
    shutil.rmtree(work, ignore_errors=True)
    print("%d cells as in the CSV, %d charts; screenshot %s" % (len(parser.cells), parser.svgs, screenshot))


if __name__ == "__main__":
    main()
