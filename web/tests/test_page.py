"""The page as a whole: a label for every field, a result with the keyboard
alone, nothing loaded from elsewhere, a phone's width and a print view."""

import re
from pathlib import Path

from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

SITE = "region=A&drainage_area=8&land_slope=0.12&station=01606350"


def test_every_field_has_a_label(page):
    for region in ("A", "B", "PR", "PU", "WC", "EC"):
        page.open(f"region={region}")
        unlabelled = page.driver.execute_script("""
            return [...document.querySelectorAll('input, select, button')]
              .filter((field) => field.type !== 'hidden' && field.labels !== null
                && field.labels.length === 0 && !field.textContent.trim()
                && !field.getAttribute('aria-label'))
              .map((field) => field.id || field.outerHTML);""")
        assert unlabelled == [], region


def tab_to(page, id):
    """Presses Tab until the field `id` has the focus."""
    for _ in range(8):
        active = page.driver.switch_to.active_element
        if active.get_attribute("id") == id:
            return active
        active.send_keys(Keys.TAB)
    raise AssertionError(f"Tab never reaches {id}")


def test_keyboard_alone_gets_a_result(page):
    page.driver.find_element(By.TAG_NAME, "body").send_keys(Keys.TAB)  # the link to the estimates
    tab_to(page, "field-region").send_keys(Keys.DOWN)  # region B
    tab_to(page, "field-drainage_area")
    for value in ("25", "12", "800"):
        page.driver.switch_to.active_element.send_keys(value)
        page.driver.switch_to.active_element.send_keys(Keys.TAB)
    page.driver.switch_to.active_element.send_keys(Keys.ENTER)  # from the station field
    assert page.form_values()["region"] == "B"
    assert page.shown()
    assert page.driver.switch_to.active_element.get_attribute("id") == "results"


def test_page_loads_nothing_from_elsewhere(page, request):
    page.open(SITE)
    assert page.shown()
    loaded = page.driver.execute_script(
        "return performance.getEntriesByType('resource').map((entry) => entry.name)")
    assert loaded == []
    text = Path(request.config.getoption("--page")).read_text()
    assert not re.search(r"""(src|href)\s*=\s*["']?(https?:)?//""", text)
    assert "@import" not in text and "url(http" not in text


def test_phone_width(page):
    page.driver.set_window_size(390, 900)
    try:
        page.open(SITE)
        assert page.shown()
        # Only the table scrolls sideways, not the page.
        widths = page.driver.execute_script(
            "return [document.documentElement.scrollWidth, window.innerWidth]")
        assert widths[0] <= widths[1]
        # The estimates come right after the site's fields.
        order = page.driver.execute_script("""
            const top = (id) => document.getElementById(id).getBoundingClientRect().top;
            return [top('site-panel'), top('results'), top('data-panel')];""")
        assert order == sorted(order)
    finally:
        page.driver.set_window_size(1280, 1000)


def test_print_view_holds_the_estimates_alone(page):
    page.open(SITE)
    page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": "print"})
    try:
        shown = page.driver.execute_script("""
            const shown = (id) => getComputedStyle(document.getElementById(id)).display !== 'none'
              && document.getElementById(id).offsetParent !== null;
            return ['site-form', 'data-panel', 'download-csv', 'share-link', 'estimates-table',
                    'plot', 'sample-mark', 'provenance', 'site-summary'].map(shown);""")
        assert shown == [False, False, False, False, True, True, True, True, True]
    finally:
        page.driver.execute_cdp_cmd("Emulation.setEmulatedMedia", {"media": ""})
