"""What the page's tests share: the programs and files they are given, one
browser for each test file, and the page and the batch as the user runs them."""

import csv
import hashlib
import io
import shutil
import subprocess
import time
from pathlib import Path

import pytest
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys
from selenium.webdriver.support.ui import Select, WebDriverWait

from browser import Browser


def pytest_addoption(parser):
    parser.addoption("--page", required=True, help="the built floodfreq.html")
    parser.addoption("--batch", required=True, help="the built floodfreq-batch")
    parser.addoption("--check", required=True, help="the built floodfreq-check")
    parser.addoption("--examples", required=True, help="the folder of the sample data files")


@pytest.fixture(scope="session")
def programs(request):
    option = request.config.getoption
    return {"batch": Path(option("--batch")).resolve(), "check": Path(option("--check")).resolve()}


@pytest.fixture(scope="session")
def examples(request):
    return Path(request.config.getoption("--examples")).resolve()


@pytest.fixture(scope="module")
def browser(tmp_path_factory):
    with Browser(downloads=tmp_path_factory.mktemp("downloads")) as opened:
        yield opened


@pytest.fixture
def page(request, browser):
    """The page in the browser, opened afresh for each test."""
    opened = Page(browser, Path(request.config.getoption("--page")).resolve())
    yield opened
    problems = [entry["message"] for entry in browser.driver.get_log("browser")
                if entry["level"] == "SEVERE"]
    assert problems == [], "the page reported errors on its console"


@pytest.fixture
def data_folder(tmp_path, examples):
    """A folder holding copies of the sample data files."""
    folder = tmp_path / "data"
    folder.mkdir()
    for name in ("mdregdat.txt", "velkarratnew.dat"):
        shutil.copy(examples / name, folder / name)
    return folder


def sha256(path):
    return hashlib.sha256(Path(path).read_bytes()).hexdigest()


class Page:
    """floodfreq.html in a browser, used as a person uses it."""

    def __init__(self, browser, path):
        self.browser = browser
        self.driver = browser.driver
        self.url = path.as_uri()
        self.open()

    def open(self, query=""):
        self.driver.get(self.url + (f"?{query}" if query else ""))
        self.wait_until_ready()

    def wait_until_ready(self):
        WebDriverWait(self.driver, 20).until(
            lambda driver: driver.execute_script("return document.body.dataset.ready === 'true'"))

    def element(self, id):
        return self.driver.find_element(By.ID, id)

    def type_into(self, id, text):
        field = self.element(id)
        field.send_keys(Keys.CONTROL, "a")
        field.send_keys(Keys.DELETE)
        if text:
            field.send_keys(text)

    def fill(self, site):
        """Types a site into the form: its region first, then each other column
        of `site` into the field of its name, then Tab out of the last."""
        Select(self.element("field-region")).select_by_value(site["region"])
        for name, value in site.items():
            if name.startswith("gaged_") and not self.element("gaged").get_attribute("open"):
                self.driver.find_element(By.CSS_SELECTOR, "#gaged summary").click()
            if name != "region":
                self.type_into(f"field-{name}", value)
        self.driver.switch_to.active_element.send_keys(Keys.TAB)

    def form_values(self):
        """The form's fields by name; those of the gaged values and the further
        levels only when given."""
        return self.driver.execute_script("""
            const values = {};
            for (const field of document.querySelectorAll('#site-form [name]')) {
              if (field.type === 'radio' || field.type === 'file') continue;
              if (field.dataset.optional !== undefined && field.value === '') continue;
              values[field.name] = field.value;
            }
            return values;""")

    def shown(self):
        """Whether a result is shown."""
        return self.element("result").is_displayed()

    def rows(self):
        """The table's rows, each the text of its cells by their data-field."""
        return self.tables().get("combined", [])

    def tables(self):
        """The rows of each table of estimates shown, by the part its
        data-part names (the site's own, and a basin's regions'), in the
        page's order."""
        return dict(self.driver.execute_script("""
            const shown = [...document.querySelectorAll('table.estimates')]
              .filter((table) => table.offsetParent !== null);
            return shown.map((table) => [table.dataset.part,
              [...table.tBodies[0].rows].map((row) =>
                Object.fromEntries([...row.querySelectorAll('[data-field]')]
                  .map((cell) => [cell.dataset.field, cell.textContent])))]);"""))

    def site_fields(self):
        """The site's own record fields shown beside the table, by data-field."""
        return self.driver.execute_script("""
            return Object.fromEntries([...document.querySelectorAll('#site-summary [data-field]')]
              .map((item) => [item.dataset.field, item.textContent]));""")

    def message(self):
        return self.element("results-message").text

    def field_message(self, name):
        return self.element(f"message-{name}").text

    def download(self, button, name):
        """Clicks `button` and returns the bytes of the file it downloads."""
        target = self.browser.downloads / name
        if target.exists():
            target.unlink()
        self.element(button).click()
        deadline = time.monotonic() + 10
        while time.monotonic() < deadline:
            if target.exists() and not (target.parent / (name + ".crdownload")).exists():
                return target.read_bytes()
            time.sleep(0.05)
        raise AssertionError(f"{button} downloaded no {name}")

    def choose_own_files(self, regression, station):
        self.element("data-own").click()
        self.element("file-regression").send_keys(str(regression))
        self.element("file-station").send_keys(str(station))
        self.wait_until_checked()

    def wait_until_checked(self):
        """Waits for the checker's findings on the data files in use."""
        WebDriverWait(self.driver, 10).until(lambda driver: driver.execute_script(
            "return document.getElementById('data-status').dataset.state === 'checked'"))


def sites_file(folder, sites, name="sites.csv"):
    """A sites file of `sites` (dicts of one header's columns, in order)."""
    path = Path(folder) / name
    with open(path, "w", newline="") as out:
        writer = csv.writer(out, lineterminator="\n")
        writer.writerow(sites[0].keys())
        for site in sites:
            writer.writerow(site.values())
    return path


def run_batch(programs, data, sites_path, *options, statuses=(0, 2)):
    """floodfreq-batch on `sites_path`, run in the data folder `data`: the
    finished process, whose status must be one of `statuses` (0, or 2 for a
    site it could not estimate, by default)."""
    run = subprocess.run([programs["batch"], *options, sites_path], cwd=data,
                         capture_output=True, check=False)
    assert run.returncode in statuses, run.stderr.decode()
    return run


def batch_output(programs, data, sites_path, *options):
    """The bytes floodfreq-batch writes for `sites_path` in the data folder `data`."""
    return run_batch(programs, data, sites_path, *options).stdout


def records_of(output):
    return list(csv.DictReader(io.StringIO(output.decode(), newline="")))


def interval_options(site):
    """The batch's --interval options for the further levels of a site of the
    page (its `interval` field), and the site's columns without it."""
    columns = dict(site)
    levels = columns.pop("interval", "").replace(",", " ").split()
    return [option for level in levels for option in ("--interval", level)], columns


def batch_records(programs, data, site):
    """The batch's CSV records of one site of the page, each a dict by field
    name."""
    options, columns = interval_options(site)
    return records_of(batch_output(programs, data, sites_file(data, [columns]), *options))
