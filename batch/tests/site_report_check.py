"""Checks a site report against the CSV records of the same run: every page
parses with each element closed in order, holds no script (the index one
script) and no reference outside the report, and shows the records' numbers;
texts from the sites file come back from the parsed page exactly as given.

    site_report_check.py REPORT_DIR RECORDS.csv SITES.csv
"""
import csv
import html.parser
import os
import sys

VOID = {"meta", "br", "img", "input", "link", "hr", "col", "wbr", "source", "area"}
# Elements whose end tag HTML lets the parser infer; the pages close them all.
failures = []


def fail(what):
    failures.append(what)
    print("FAILED: " + what)


class Page(html.parser.HTMLParser):
    """The tables, texts and references of one page, its nesting checked."""

    def __init__(self, name):
        super().__init__(convert_charrefs=True)
        self.name = name
        self.stack = []
        self.tables = {}  # class -> rows of cell texts (tbody only)
        self.table = None
        self.in_body = False
        self.row = None
        self.cell = None
        self.scripts = 0
        self.refs = []
        self.h1 = ""
        self.text = []
        self.doctype = False

    def handle_decl(self, decl):
        self.doctype = self.doctype or decl.lower() == "doctype html"

    def handle_starttag(self, tag, attrs):
        attrs = dict(attrs)
        if tag not in VOID:
            self.stack.append(tag)
        for key in ("src", "href"):
            if key in attrs:
                self.refs.append(attrs[key])
        if tag == "script":
            self.scripts += 1
        if tag == "table":
            self.table = attrs.get("class", "")
            self.tables.setdefault(self.table, [])
        if tag == "tbody":
            self.in_body = True
        if tag == "tr" and self.in_body:
            self.row = []
        if tag in ("td", "th") and self.row is not None:
            self.cell = []

    def handle_startendtag(self, tag, attrs):
        if tag not in VOID:
            # <svg .../> children such as <line/> are self-closed in SVG.
            pass
        for key in ("src", "href"):
            if key in dict(attrs):
                self.refs.append(dict(attrs)[key])

    def handle_endtag(self, tag):
        if not self.stack or self.stack[-1] != tag:
            fail(f"{self.name}: </{tag}> closes <{self.stack[-1] if self.stack else 'nothing'}>")
            return
        self.stack.pop()
        if tag in ("td", "th") and self.cell is not None:
            self.row.append("".join(self.cell).strip())
            self.cell = None
        if tag == "tr" and self.row is not None:
            self.tables[self.table].append(self.row)
            self.row = None
        if tag == "tbody":
            self.in_body = False

    def handle_data(self, data):
        if self.cell is not None:
            self.cell.append(data)
        if self.stack and self.stack[-1] == "h1":
            self.h1 += data
        self.text.append(data)


def parse(path):
    page = Page(os.path.basename(path))
    with open(path, encoding="utf-8") as f:
        page.feed(f.read())
    page.close()
    if page.stack:
        fail(f"{page.name}: elements left open: {page.stack}")
    if not page.doctype:
        fail(f"{page.name}: no <!DOCTYPE html>")
    for ref in page.refs:
        if ":" in ref or ref.startswith("/"):
            fail(f"{page.name}: a reference outside the report: {ref}")
    return page


def plain(text):
    return text.replace(",", "").replace("\u2020", "").strip()


def main(report, records_file, sites_file):
    with open(records_file, newline="", encoding="utf-8") as f:
        records = list(csv.DictReader(f))
    with open(sites_file, newline="", encoding="utf-8") as f:
        sites = {str(n + 2): row for n, row in enumerate(csv.DictReader(f))}
    by_line = {}
    for record in records:
        by_line.setdefault(record["line"], []).append(record)

    index = parse(os.path.join(report, "index.html"))
    if index.scripts != 1:
        fail(f"index.html: {index.scripts} scripts, expected the one that sorts")
    lines = index.tables.get("index", [])
    if len(lines) != len(by_line):
        fail(f"index.html: {len(lines)} lines for {len(by_line)} sites")
    pages = [ref for ref in index.refs if ref.startswith("sites/")]
    seen = 0
    for cells, (line, rows) in zip(lines, by_line.items()):
        site, line_text, region, area, q100, interval, warnings, remarks = cells
        given = sites[line]
        if site != (given["site"] or "(no identifier)") and site != given["site"]:
            fail(f"index line {line}: site {site!r}, given {given['site']!r}")
        if line_text != line:
            fail(f"index line {line}: line {line_text}")
        if area != given["drainage_area"].strip():
            fail(f"index line {line}: drainage area {area!r}")
        if rows[0]["error"]:
            if q100 or rows[0]["error"] not in remarks:
                fail(f"index line {line}: not estimated, yet {q100!r} / {remarks!r}")
            continue
        hundred = next(r for r in rows if r["return_period"] == "100.00")
        if plain(q100) != hundred["discharge"]:
            fail(f"index line {line}: Q100 {q100}, records {hundred['discharge']}")
        if plain(interval) != hundred["lower_90"] + "\u2013" + hundred["upper_90"]:
            fail(f"index line {line}: 90% interval {interval}")
        expected_warnings = len([w for w in hundred["warnings"].split(";") if w])
        if hundred["proximity"] in ("unknown_station", "area_too_different"):
            expected_warnings += 1
        if warnings != str(expected_warnings):
            fail(f"index line {line}: {warnings} warnings, records {expected_warnings}")
        page = parse(os.path.join(report, pages[seen]))
        seen += 1
        check_page(page, rows, given)
    return 1 if failures else 0


def check_page(page, rows, given):
    if page.scripts:
        fail(f"{page.name}: a site page with a script")
    expected_h1 = "Site " + (given["site"] or "(no identifier)")
    if page.h1 != expected_h1:
        fail(f"{page.name}: heading {page.h1!r}, expected {expected_h1!r}")
    table = page.tables.get("estimates", [])
    if len(table) != len(rows):
        fail(f"{page.name}: {len(table)} rows of estimates for {len(rows)} records")
    for cells, record in zip(table, rows):
        shown = [plain(c) for c in cells[:9]]
        expected = [record["return_period"], None, record["discharge"], record["sep_percent"],
                    record["equivalent_years"]] + [
            record[f"lower_{p}"] + "\u2013" + record[f"upper_{p}"] for p in ("50", "67", "90", "95")]
        for k, (have, want) in enumerate(zip(shown, expected)):
            if want is not None and have != want:
                fail(f"{page.name}: period {record['return_period']}, column {k}: {have!r}, "
                     f"records {want!r}")
    inputs = page.tables.get("", [])
    values = {cells[1]: cells[2].replace(" out of range", "") for cells in inputs if len(cells) > 2}
    for column, text in given.items():
        if column in values and values[column] != text.strip():
            fail(f"{page.name}: input {column} shown as {values[column]!r}, given {text!r}")
    text = "".join(page.text)
    for column in ("note",):
        if given.get(column) and given[column] not in text:
            fail(f"{page.name}: the {column} {given[column]!r} is not on the page as given")


if __name__ == "__main__":
    sys.exit(main(*sys.argv[1:4]))
