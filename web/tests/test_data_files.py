"""The user's own data files, read in the browser: the page names them by
their SHA-256 digests, estimates with them exactly as floodfreq-batch does, and
shows the checker's findings on them, those of a damaged file among them."""

import subprocess

import pytest

from conftest import batch_records, records_of, run_batch, sha256, sites_file

SITE = {"site": "Bridge 7 on the ridge road", "region": "A", "drainage_area": "8",
        "land_slope": "0.12", "station": "01606350"}
OTHER_REGION = {"site": "Culvert 12", "region": "B", "drainage_area": "25", "limestone": "12",
                "basin_relief": "800", "station": ""}


def edit(path, old, new, count=1):
    text = path.read_text()
    assert old in text
    path.write_text(text.replace(old, new, count))


def checker_lines(programs, folder):
    run = subprocess.run([programs["check"]], cwd=folder, capture_output=True, text=True,
                         check=False)
    return run.stdout.splitlines()


def shown_findings(page):
    return page.driver.execute_script("""
        return [...document.querySelectorAll('#data-status .findings li')]
          .map((item) => item.textContent);""")


def assert_findings_shown(page, programs, folder):
    lines = checker_lines(programs, folder)
    assert shown_findings(page) == lines[:-1]
    assert page.element("check-summary").text == lines[-1]


def use_own(page, folder):
    page.choose_own_files(folder / "mdregdat.txt", folder / "velkarratnew.dat")


def test_own_files_give_the_batch_numbers(page, programs, data_folder):
    # Other equations than the sample data's: the 1.25-year intercept of region A.
    edit(data_folder / "mdregdat.txt", "2.149912E+00", "2.049912E+00")
    use_own(page, data_folder)
    page.fill(SITE)
    records = batch_records(programs, data_folder, SITE)
    assert page.rows()[0]["discharge"] == records[0]["discharge"]
    for row, record in zip(page.rows(), records):
        assert row == {name: record[name] for name in row}
    assert not page.element("sample-mark").is_displayed()
    digests = page.driver.execute_script("""
        return [...document.querySelectorAll('#data-status [data-field]')]
          .map((cell) => cell.textContent);""")
    assert digests == [sha256(data_folder / "mdregdat.txt"), sha256(data_folder / "velkarratnew.dat")]
    assert_findings_shown(page, programs, data_folder)


def test_copies_of_the_sample_data_are_sample_data(page, data_folder):
    use_own(page, data_folder)
    page.fill(SITE)
    assert page.element("sample-mark").is_displayed()


# (what is damaged, file, text, replacement)
DAMAGES = [
    ("decimal comma", "mdregdat.txt", "2.275913E+00", "2,275913E+00"),
    ("exponent typo", "mdregdat.txt", "6.349362E-01", "6.349362E+01"),
    ("inconsistent t values", "mdregdat.txt", "0.681178 0.987110 1.687094", "0.681178 0.987110 1.587094"),
    ("section count", "mdregdat.txt", "A  46", "A  45"),
    ("duplicate station", "velkarratnew.dat", "'EC' 01483220", "'EC' 01483200"),
]


@pytest.mark.parametrize("what, name, old, new", DAMAGES, ids=[d[0] for d in DAMAGES])
def test_damaged_file_shows_the_findings(page, programs, data_folder, what, name, old, new):
    edit(data_folder / name, old, new)
    use_own(page, data_folder)
    assert_findings_shown(page, programs, data_folder)
    # More than the sample data's own two warnings.
    assert len(shown_findings(page)) > 2
    page.fill(SITE)
    run = run_batch(programs, data_folder, sites_file(data_folder, [SITE]), statuses=(0, 1, 2))
    records = records_of(run.stdout)
    if run.returncode == 1:
        # The batch cannot go on: the page has no estimate either, and says
        # which file and line.
        assert not page.shown()
        failure = run.stderr.decode().split(": ", 1)[1].split(": ")[0]  # "FILE, line N"
        assert failure in page.message()
    elif records[0]["error"]:
        assert not page.shown()
        assert records[0]["error"] in page.message()
    else:
        assert page.shown()
        for row, record in zip(page.rows(), records):
            assert row == {name: record[name] for name in row}
        # Estimates from files with errors say so.
        errors = page.element("check-summary").text.split()[0]
        assert ("checker found" in page.element("check-mark").text) == (errors != "0")


def test_region_whose_section_fails_leaves_the_others(page, programs, data_folder):
    # The file ends in the middle of the last region's section, EC's.
    regression = data_folder / "mdregdat.txt"
    regression.write_text("".join(regression.read_text().splitlines(keepends=True)[:-5]))
    use_own(page, data_folder)
    page.fill(SITE)
    assert page.shown()
    for row, record in zip(page.rows(), batch_records(programs, data_folder, SITE)):
        assert row == {name: record[name] for name in row}
    page.fill({"site": "Ditch crossing 2", "region": "EC", "drainage_area": "9.4",
               "basin_relief": "18", "a_soils": "22", "station": ""})
    assert not page.shown()
    assert "mdregdat.txt, line" in page.message()
    assert "Region EC cannot be estimated" in page.element("data-status").text


def test_file_that_cannot_be_read_shows_why(page, programs, data_folder):
    edit(data_folder / "velkarratnew.dat", "'EC' 01483200 19.70", "'EC' 01483200 nineteen")
    use_own(page, data_folder)
    assert_findings_shown(page, programs, data_folder)
    assert "These files cannot be used: ./velkarratnew.dat, line 1" in page.element("data-status").text
    page.fill(SITE)
    assert not page.shown()
    assert "cannot be used" in page.message()


def test_back_to_the_sample_data(page, programs, data_folder):
    edit(data_folder / "mdregdat.txt", "2.149912E+00", "2.049912E+00")
    use_own(page, data_folder)
    page.fill(SITE)
    own = page.rows()[0]["discharge"]
    page.element("data-sample").click()
    assert page.rows()[0]["discharge"] != own
    assert page.element("sample-mark").is_displayed()


def test_t_values_that_fit_no_distribution_refuse_further_levels(page, programs, data_folder):
    # Region A's 90 percent t value edited: its four fit no one Student's t
    # distribution, so its sites have intervals at the fixed levels alone.
    edit(data_folder / "mdregdat.txt", "0.681178 0.987110 1.687094", "0.681178 0.987110 1.787094")
    use_own(page, data_folder)
    page.fill({**SITE, "interval": "84"})
    assert not page.shown()
    refused = batch_records(programs, data_folder, {**SITE, "interval": "84"})[0]["error"]
    assert "the t values of region A fit no one Student's t distribution" in refused
    assert refused in page.message()
    assert refused in page.field_message("interval")
    assert page.element("field-interval").get_attribute("aria-invalid") == "true"
    # The levels given up, the site is estimated with the file's own t values.
    page.fill({"region": "A", "interval": ""})
    assert page.shown()
    for row, record in zip(page.rows(), batch_records(programs, data_folder, SITE)):
        assert row == {name: record[name] for name in row}
    # Other regions take the further levels.
    page.fill({**OTHER_REGION, "interval": "84"})
    assert page.shown()
    assert page.rows()[0]["lower_84"] != ""
