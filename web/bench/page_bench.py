"""The page's two time budgets, measured in headless Chromium: the first
result after the page starts loading (a link with a site in its query
string), and each further estimate as the user types (the time from a
field's input event to the new table, plot and marks in place).

    /usr/bin/python3 web/bench/page_bench.py BUILD/web/floodfreq.html
"""

import statistics
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent.parent / "tests"))
from browser import Browser  # noqa: E402
from selenium.webdriver.support.ui import WebDriverWait  # noqa: E402

LINK = "region=A&drainage_area=8&land_slope=0.12&station=01606350"
LOADS = 10
EDITS = 300

# Types EDITS drainage areas into the form, one input event each, and times
# each from the event to the page's answer laid out.
TYPING = """
const field = document.getElementById('field-drainage_area');
const times = [];
for (let k = 0; k < arguments[0]; ++k) {
  field.value = String(2 + (k % 250) * 1.1);
  const started = performance.now();
  field.dispatchEvent(new Event('input', { bubbles: true }));
  document.body.offsetHeight;
  times.push(performance.now() - started);
}
return { times, engine: window.floodfreqPage.timing.lastEstimate,
         shown: !document.getElementById('result').hidden };
"""


def main():
    page = Path(sys.argv[1]).resolve().as_uri()
    first = []
    with Browser() as browser:
        driver = browser.driver
        for _ in range(LOADS):
            driver.get("about:blank")
            driver.get(f"{page}?{LINK}")
            WebDriverWait(driver, 20).until(lambda d: d.execute_script(
                "return document.body.dataset.ready === 'true'"))
            first.append(driver.execute_script("return window.floodfreqPage.timing.firstResult"))
        typed = driver.execute_script(TYPING, EDITS)
    assert typed["shown"], "the page showed no result for the typed sites"
    times = sorted(typed["times"])
    print(f"first result after the page starts loading: median {statistics.median(first):.0f} ms, "
          f"slowest {max(first):.0f} ms of {LOADS} loads (budget 1000 ms)")
    print(f"each further estimate, input event to the page laid out: median "
          f"{statistics.median(times):.1f} ms, 95th percentile {times[int(0.95 * len(times))]:.1f} ms, "
          f"slowest {times[-1]:.1f} ms of {EDITS} (budget 20 ms)")
    return 0 if max(first) < 1000 and times[-1] < 20 else 1


if __name__ == "__main__":
    sys.exit(main())
