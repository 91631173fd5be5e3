"""The page shows, and downloads, the records floodfreq-batch writes for the
same site: a table of sites across the six regions, each typed into the form."""

from urllib.parse import urlencode

import pytest

from conftest import batch_output, batch_records, interval_options, records_of, sites_file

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

# Sites of the methods beyond one region's equation: a basin across regions
# (a table for each region's own estimate beside the basin's), gaged
# estimates weighted by the record length or by their variances, and further
# interval levels; each as the form takes it, in the order of its fields.
METHODS = {
    "basin": {"site": "Mill creek", "region": "PR=70+WC=30", "drainage_area": "14.5",
              "forest": "45", "impervious_area": "4", "d_soils": "15", "station": ""},
    "basin-three": {"site": "", "region": "B=0.2+PR=0.5+EC=0.3", "drainage_area": "30",
                    "limestone": "5", "basin_relief": "300", "forest": "30", "a_soils": "20",
                    "station": ""},
    "gaged-years": {"site": "Bridge 9", "region": "A", "drainage_area": "10", "land_slope": "0.1",
                    "station": "", "gaged_years": "42", "gaged_q2": "900", "gaged_q100": "5230"},
    "gaged-variance": {"site": "", "region": "PU", "drainage_area": "3.2",
                       "impervious_area": "28", "station": "", "gaged_q10": "700",
                       "gaged_var10": "0.01"},
    "levels": {"site": "Culvert 12", "region": "B", "drainage_area": "25", "limestone": "12",
               "basin_relief": "800", "station": "01610930", "interval": "84, 99.5"},
    "basin-levels": {"site": "", "region": "PR=70+WC=30", "drainage_area": "14.5", "forest": "45",
                     "impervious_area": "4", "d_soils": "15", "station": "", "interval": "80"},
}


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
    # its line in the sites file, its error and its part (the table's).
    assert list(page.tables()) == [records[0]["part"]]
    shown = set(rows[0]) | set(site_fields)
    assert set(records[0]) - set(site) - {"line", "error", "part"} <= shown


@pytest.mark.parametrize("name", METHODS)
def test_methods_tables_are_the_batch_records(page, programs, data_folder, name):
    site = METHODS[name]
    if site["region"].count("=") == 0:
        page.fill(site)
    else:
        page.open(urlencode({key: value for key, value in site.items() if value}))
    records = batch_records(programs, data_folder, site)
    assert records[0]["error"] == ""
    tables = page.tables()
    # One table per part of the records, in their order: the site's own, then
    # each region's own of a basin.
    parts = list(dict.fromkeys(record["part"] for record in records))
    assert list(tables) == parts
    for part, rows in tables.items():
        own = [record for record in records if record["part"] == part]
        assert len(rows) == len(own) == 11
        for row, record in zip(rows, own):
            assert row == {field: record[field] for field in row}
    # Every field of a row is in the table: the method, the bounds at the
    # further levels, the regression's and the gaged discharge.
    shown = set(tables["combined"][0]) | set(page.site_fields()) | {"part", "line", "error"}
    assert set(records[0]) - set(site) <= shown
    if "gaged_q100" in site:
        assert tables["combined"][8]["method"] == "weighted"
        assert tables["combined"][8]["gaged_discharge"] == site["gaged_q100"]


@pytest.mark.parametrize("site", [SITES[0], SITES[5], METHODS["basin"], METHODS["gaged-years"],
                                  METHODS["levels"]],
                         ids=["adjusted", "quoted-name", "basin", "gaged", "levels"])
def test_downloads_are_the_batch_output(page, programs, data_folder, site):
    page.open(urlencode({key: value for key, value in site.items() if value}))
    assert page.shown()
    stem = "".join(c if c.isalnum() or c in "._-" else "_" for c in site["site"] or "site")
    options, columns = interval_options(site)
    sites = sites_file(data_folder, [columns])
    csv_bytes = page.download("download-csv", f"{stem}.csv")
    assert csv_bytes == batch_output(programs, data_folder, sites, *options)
    assert len(records_of(csv_bytes)) % 11 == 0
    # The same document but for the program it names.
    batch_json = batch_output(programs, data_folder, sites, "--format", "json", *options)
    page_json = page.download("download-json", f"{stem}.json")
    assert b'"name":"floodfreq-batch"' in batch_json
    assert page_json == batch_json.replace(b'"name":"floodfreq-batch"', b'"name":"floodfreq-web"')


def test_sample_data_are_marked(page):
    page.fill(SITES[3])
    assert page.element("sample-mark").is_displayed()
    assert "not for design" in page.element("sample-mark").text
    assert "NOT FOR DESIGN" in page.element("plot").text
