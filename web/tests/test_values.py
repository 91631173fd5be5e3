"""Values that cannot be estimated show a clear message at their field and in
the results, and no result; values outside the observed data are marked as
they are typed, and the site is still estimated."""

import pytest

GOOD = {"A": {"drainage_area": "8", "land_slope": "0.12"},
        "PU": {"drainage_area": "3.2", "impervious_area": "28"},
        "B": {"drainage_area": "25", "limestone": "12", "basin_relief": "800"}}

# (region, field, value typed, words the message holds)
BAD = [
    ("A", "drainage_area", "ten", "not a number"),
    ("A", "drainage_area", "-5", "logarithm"),
    ("A", "drainage_area", "0", "logarithm"),
    ("A", "land_slope", "1e39", "single precision"),
    ("PU", "impervious_area", "5", "below 10 percent"),
    ("B", "limestone", "12%", "not a number"),
]


@pytest.mark.parametrize("region, name, value, words", BAD,
                         ids=[f"{case[1]}={case[2]}" for case in BAD])
def test_bad_value_is_said_and_not_estimated(page, region, name, value, words):
    page.fill({"region": region, **GOOD[region], name: value})
    assert not page.shown()
    assert words in page.message().lower()
    assert words in page.field_message(name).lower()
    assert page.element(f"field-{name}").get_attribute("aria-invalid") == "true"
    # Mending the value brings the result back and the marks away.
    page.fill({"region": region, name: GOOD[region][name]})
    assert page.shown()
    assert page.element(f"field-{name}").get_attribute("aria-invalid") is None


def test_missing_value_asks_for_it(page):
    page.fill({"region": "A", "drainage_area": "8"})
    assert not page.shown()
    assert "land slope" in page.message().lower()


def test_bad_station_is_said(page):
    page.fill({"region": "A", **GOOD["A"], "station": "01-606"})
    assert not page.shown()
    assert "station" in page.field_message("station").lower()


def test_out_of_range_is_marked_as_typed(page):
    page.fill({"region": "A", "drainage_area": "8", "land_slope": ""})
    page.type_into("field-drainage_area", "2000")
    # Marked before the site is complete, while the slope is still missing.
    assert "observed" in page.field_message("drainage_area").lower()
    assert "out-of-range" in page.element("field-drainage_area").get_attribute("class")
    page.type_into("field-land_slope", "0.1")
    assert page.shown()
    assert "out-of-range" in page.element("field-drainage_area").get_attribute("class")
    assert page.site_fields()["warnings"] == "beyond_observed_data;drainage_area_out_of_range"


# The gaged values and the further levels: (fields typed beside a good site of
# region A, the field marked, the message that says it (the gaged values share
# one), words the message holds).
BAD_METHODS = [
    ({"gaged_years": "42", "gaged_q100": "lots"}, "gaged_q100", "gaged", "not a number"),
    ({"gaged_years": "42", "gaged_q100": "-3"}, "gaged_q100", "gaged", "gaged_q100"),
    ({"gaged_q100": "5230"}, "gaged_q100", "gaged", "gaged_q100"),
    ({"gaged_years": "42", "gaged_var100": "0.01", "gaged_q100": "5230"}, "gaged_var100", "gaged",
     "gaged_var100"),
    ({"station": "01606350", "gaged_years": "42", "gaged_q100": "5230"}, "station", "station",
     "station"),
    ({"interval": "84, 100"}, "interval", "interval", "between 0 and 100, not 100"),
    ({"interval": "eighty"}, "interval", "interval", "between 0 and 100, not eighty"),
]


@pytest.mark.parametrize("fields, marked, message, words", BAD_METHODS,
                         ids=[",".join(f"{k}={v}" for k, v in case[0].items()) for case in BAD_METHODS])
def test_bad_gaged_value_or_level_is_said(page, fields, marked, message, words):
    page.fill({"region": "A", **GOOD["A"], **fields})
    assert not page.shown()
    assert words in page.message()
    assert words in page.field_message(message)
    assert page.element(f"field-{marked}").get_attribute("aria-invalid") == "true"
    # Emptying them brings the result back.
    page.fill({"region": "A", **{name: "" for name in fields}})
    assert page.shown()
    assert not page.element(f"message-{message}").is_displayed()
