"""The page shows, and downloads, the records floodfreq-batch writes for the
same site: a table of sites across the six regions, each typed into the form."""

import pytest

from conftest import batch_output, batch_records, sites_file

# Each site's columns in the order of the page's form (and of its records).
SITES = [
    {"site": "Bridge 7 on the ridge road", "region": "A", "drainage_area": "8",
     "land_slope": "0.12", "station": "01606350"},
    {"site": "Big river reach", "region": "A", "drainage_area": "2000", "land_slope": "0.1",
     "station": ""},
    {"site": "Far from the gage", "region": "A", "drainage_area": "30", "land_slope": "0.09",
     "station": "01606350"},
    {"site": "Culvert 12", "region": "B", "drainage_area": "25", "limestone": "12",
     "basin_relief": "800", "station": ""},
    {"site": "Farm crossing", "region": "PR", "drainage_area": "14.5", "forest": "45",
     "station": "9999999"},
    {"site": "Outfall 3, Elm Street", "region": "PU", "drainage_area": "3.2",
     "impervious_area": "28", "station": ""},
    {"site": "County road 5", "region": "WC", "drainage_area": "6", "impervious_area": "4",
     "d_soils": "15", "station": ""},
    {"site": "Ditch crossing 2", "region": "EC", "drainage_area": "9.4", "basin_relief": "18",
     "a_soils": "22", "station": ""},
    {"site": "", "region": "EC", "drainage_area": "0.5e2", "basin_relief": "4",
     "a_soils": "60", "station": ""},
]


@pytest.mark.parametrize("site", SITES, ids=lambda site: f"{site['region']}-{site['drainage_area']}")
def test_cells_are_the_batch_records(page, programs, data_folder, site):
    page.fill(site)
    records = batch_records(programs, data_folder, site)
    assert records[0]["error"] == ""
    rows = page.rows()
    assert len(rows) == len(records) == 11
    for row, record in zip(rows, records):
        assert row == {name: record[name] for name in row}
    site_fields = page.site_fields()
    assert site_fields == {name: records[0][name] for name in site_fields}
    # Every field of the records is on the page but the site's own columns,
    # its line in the sites file and its error.
    shown = set(rows[0]) | set(site_fields)
    assert set(records[0]) - set(site) - {"line", "error"} <= shown


@pytest.mark.parametrize("site", [SITES[0], SITES[5]], ids=["adjusted", "quoted-name"])
def test_downloads_are_the_batch_output(page, programs, data_folder, site):
    page.fill(site)
    stem = "".join(c if c.isalnum() or c in "._-" else "_" for c in site["site"])
    sites = sites_file(data_folder, [site])
    assert page.download("download-csv", f"{stem}.csv") == batch_output(programs, data_folder, sites)
    # The same document but for the program it names.
    batch_json = batch_output(programs, data_folder, sites, "--format", "json")
    page_json = page.download("download-json", f"{stem}.json")
    assert b'"name":"floodfreq-batch"' in batch_json
    assert page_json == batch_json.replace(b'"name":"floodfreq-batch"', b'"name":"floodfreq-web"')


def test_sample_data_are_marked(page):
    page.fill(SITES[3])
    assert page.element("sample-mark").is_displayed()
    assert "not for design" in page.element("sample-mark").text
    assert "NOT FOR DESIGN" in page.element("plot").text
