# The module's tables: the return periods, the regions with their
# characteristics as the batch's sites file names them, and the version.
import csv
import re

import floodfreq
from conftest import EXAMPLES, SOURCE_DIR


def test_the_eleven_return_periods():
    assert floodfreq.RETURN_PERIODS == (1.25, 1.5, 1.75, 2.0, 5.0, 10.0, 25.0, 50.0, 100.0,
                                        200.0, 500.0)


def test_the_version_is_the_projects():
    text = (SOURCE_DIR / "CMakeLists.txt").read_text()
    assert floodfreq.__version__ == re.search(r"project\(floodfreq VERSION ([0-9.]+)", text)[1]


def test_regions_name_their_characteristics_as_the_sites_file_columns():
    regions = floodfreq.regions()
    assert [r.code for r in regions] == ["A", "B", "PR", "PU", "WC", "EC"]
    with open(EXAMPLES / "sites.csv", newline="") as sites:
        header = next(csv.reader(sites))
    columns = [c for c in header if c not in ("site", "region", "station")]
    named = []
    for region in regions:
        assert region.characteristics[0].name == "drainage_area"
        named += [c.name for c in region.characteristics if c.name not in named]
    assert named == columns


def test_observed_ranges_and_units():
    a = floodfreq.regions()[0]
    assert a.name == "Appalachian Plateaus and Allegheny Ridges (Rural)"
    area, slope = a.characteristics
    assert (area.label, area.unit, area.unit_words) == ("drainage area", "sq. mi.",
                                                        "square miles")
    # As the table writes them, not as their single-precision values print.
    assert (area.low, area.high) == (0.52, 293.7)
    assert (slope.name, slope.unit, slope.low, slope.high) == ("land_slope", "ft/ft", 0.06632,
                                                               0.22653)
    unchecked = [c for r in floodfreq.regions() for c in r.characteristics if c.low is None]
    assert unchecked and all(c.high is None for c in unchecked)
    for region in floodfreq.regions():
        for c in region.characteristics:
            assert c.low is None or c.low <= c.high
