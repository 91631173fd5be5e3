# The algorithm floodfreq:estimates run in a headless QGIS on layers written
# to GeoPackages, compared with floodfreq-batch's records of the same sites.
import shutil

import floodfreq
import pytest
from conftest import (
    BATCH_COLUMNS,
    CROSSING_FIELDS,
    CROSSING_MAPPING,
    CROSSINGS,
    EXAMPLES,
    PERIODS,
    WIDE_NAMES,
    basin_geometry,
    batch_records,
    batch_wide,
    crossings_sites_file,
    memory_layer,
    point_geometry,
    read_layer,
    run_estimates,
    write_layer,
)

TRAILING = ["proximity", "warnings", "error", "sample_data", "method"]


@pytest.fixture
def crossings(tmp_path):
    return write_layer(tmp_path / "crossings.gpkg", CROSSING_FIELDS, CROSSINGS)


@pytest.fixture
def batch(tmp_path):
    status, records = batch_records(crossings_sites_file(tmp_path / "sites.csv"))
    assert status == 2  # two sites cannot be estimated
    return batch_wide(records)


def estimate_crossings(layer, output, **parameters):
    results, feedback = run_estimates({"INPUT": str(layer), "OUTPUT": str(output),
                                       **CROSSING_MAPPING, **parameters})
    assert results is not None, feedback.errors
    return feedback


def assert_same_as_batch(rows, batch):
    assert len(rows) == len(batch)
    for row, (numbers, warnings, error) in zip(rows, batch):
        assert row["error"] == (error or None)
        # No warnings is an empty text; a site not estimated has none at all.
        assert row["warnings"] == (None if error else warnings)
        if error:
            assert all(row[name] is None for name in WIDE_NAMES)
        else:
            assert {name: row[name] for name in WIDE_NAMES} == numbers


def test_points_give_the_batch_numbers_as_real_fields_beside_their_own(crossings, batch,
                                                                        tmp_path):
    output = tmp_path / "out.gpkg"
    feedback = estimate_crossings(crossings, output)
    fields, rows, shapes = read_layer(output)
    own = ["fid"] + [name for name, _ in CROSSING_FIELDS]
    assert list(fields) == own + WIDE_NAMES + TRAILING
    assert {fields[name] for name in WIDE_NAMES} == {"Real"}
    assert [fields[name] for name in own] == ["Integer64", "Integer", "String", "String"] + [
        "Real"] * 8 + ["String"]
    assert [fields[name] for name in TRAILING] == ["String"] * 3 + ["Boolean", "String"]
    assert {row["sample_data"] for row in rows} == {True}
    # Every feature, with its own fields as they were and its point.
    assert [tuple(row[name] for name, _ in CROSSING_FIELDS) for row in rows] == [
        tuple(crossing) for crossing in CROSSINGS]
    assert shapes[0] == "Point (-78 39)"
    assert_same_as_batch(rows, batch)
    assert rows[0]["proximity"] == "adjusted" and rows[1]["proximity"] == "not_asked"
    # The log names the fields used, the sample data and each failed site.
    assert "drainage_area: field DA_SQMI" in feedback.infos
    assert "forest: field FOREST" in feedback.infos
    assert "6 of 8 sites estimated, 2 failed" in feedback.infos
    assert feedback.errors == [f"feature 7: {batch[6][2]}", f"feature 8: {batch[7][2]}"]
    assert any("sample data" in w and "not for design" in w for w in feedback.warnings)


@pytest.mark.parametrize("name, driver, geometry, shape", [
    ("basins.gpkg", "GPKG", basin_geometry, "Polygon ((-77.8 39, -77.75 39"),
    ("crossings.shp", "ESRI Shapefile", point_geometry, "Point (-77.98 39.02)"),
    ("basins.geojson", "GeoJSON", basin_geometry, "Polygon ((-77.8 39, -77.75 39"),
])
def test_basins_and_other_formats_give_the_same_numbers(tmp_path, batch, name, driver,
                                                        geometry, shape):
    layer = write_layer(tmp_path / name, CROSSING_FIELDS, CROSSINGS, geometry, driver)
    output = tmp_path / "out.gpkg"
    estimate_crossings(layer, output)
    fields, rows, shapes = read_layer(output)
    assert {fields[name] for name in WIDE_NAMES} == {"Real"}
    assert [row["SITE_NAME"] for row in rows] == [crossing[1] for crossing in CROSSINGS]
    assert_same_as_batch(rows, batch)
    assert shapes[2].startswith(shape)


def test_the_long_layout_gives_the_batch_records(crossings, tmp_path):
    status, records = batch_records(crossings_sites_file(tmp_path / "sites.csv"))
    output = tmp_path / "long.gpkg"
    estimate_crossings(crossings, output, LAYOUT="long")
    fields, rows, _ = read_layer(output)
    # The records of a site have ids of their own; the site's fid is carried.
    assert list(fields)[:3] == ["fid", "input_fid", "OBJECTID"]
    assert [row["input_fid"] for row in rows[:12]] == [1] * 11 + [2]
    assert [row["fid"] for row in rows] == list(range(1, len(rows) + 1))
    # The batch's records also say which part and method gave each row.
    numbers = [name for name in records[0]
               if name not in BATCH_COLUMNS + ["line"] + TRAILING + ["part", "method"]]
    assert numbers[:2] == ["return_period", "discharge"] and len(numbers) == 13
    assert {fields[name] for name in numbers} == {"Real"}
    assert len(rows) == len(records) == 6 * len(PERIODS) + 2
    for row, record in zip(rows, records):
        assert row["OBJECTID"] == int(record["line"]) - 1
        assert row["error"] == (record["error"] or None)
        assert [row[name] for name in numbers] == [
            float(record[name]) if record[name] else None for name in numbers]


def test_further_levels_give_the_batch_bounds_under_the_wide_names(crossings, tmp_path):
    status, records = batch_records(crossings_sites_file(tmp_path / "sites.csv"),
                                    "--interval", "84", "--interval", "99.5")
    output = tmp_path / "levels.gpkg"
    estimate_crossings(crossings, output, LEVELS="84, 99.5")
    fields, rows, _ = read_layer(output)
    estimated = [record for record in records if not record["error"]]
    assert estimated
    sites = {}
    for record in estimated:
        sites.setdefault(int(record["line"]), []).append(record)
    by_line = {row["OBJECTID"] + 1: row for row in rows}
    for line, site in sites.items():
        row = by_line[line]
        for record in site:
            period = PERIODS[float(record["return_period"])]
            for level in ("84", "99_5"):
                for side, bound in (("lo", "lower"), ("hi", "upper")):
                    name = f"q{period}_{side}{level}"
                    assert fields[name] == "Real"
                    assert row[name] == float(record[f"{bound}_{level}"])


@pytest.mark.parametrize("levels, message", [
    ("84, x", "a further interval level must be a number in percent, not 'x'"),
    ("150", "a level must be a percent between 0 and 100, not 150"),
])
def test_a_level_that_is_not_a_percent_is_refused(crossings, tmp_path, levels, message):
    output = tmp_path / "out.gpkg"
    results, feedback = run_estimates({"INPUT": str(crossings), "OUTPUT": str(output),
                                       **CROSSING_MAPPING, "LEVELS": levels})
    assert results is None
    assert any(message in error for error in feedback.errors), feedback.errors
    assert not output.exists()


def test_fields_named_as_the_columns_are_found_without_parameters(tmp_path):
    # Case and blanks around a name do not matter, as in a sites file's header.
    fields = [("Region", "string"), (" Drainage_Area ", "double"), ("FOREST", "double"),
              ("q100", "double"), ("Error", "string")]
    rows = [("pr", 14.5, 45.0, 1.0, "x"), ("PR", 2.0, None, 2.0, None)]
    layer = memory_layer([(n, _kind(t)) for n, t in fields], rows)
    output = tmp_path / "out.gpkg"
    results, feedback = run_estimates({"INPUT": layer, "OUTPUT": str(output)})
    assert results is not None, feedback.errors
    names, out, _ = read_layer(output)
    # Own fields named like a result are carried with the prefix input_.
    assert list(names)[:6] == ["fid", "Region", " Drainage_Area ", "FOREST", "input_q100",
                               "input_Error"]
    assert [(row["input_q100"], row["input_Error"]) for row in out] == [(1.0, "x"), (2.0, None)]
    expected = floodfreq.Data().estimate(region="PR", drainage_area=14.5, forest=45)
    assert out[0]["q100"] == expected.rows[8].discharge
    assert out[1]["q100"] is None and "forest" in out[1]["error"]
    assert "drainage_area: field  Drainage_Area " in feedback.infos


def _kind(name):
    from qgis.PyQt.QtCore import QVariant

    return {"string": QVariant.String, "double": QVariant.Double, "int": QVariant.Int}[name]


@pytest.mark.parametrize("fields, parameters, message", [
    # A parameter that names no field of the layer.
    ([("region", "string"), ("drainage_area", "double")], {"FOREST": "FORST"},
     'FOREST: the layer has no field "FORST" (its fields: region, drainage_area)'),
    ([("region", "string"), ("drainage_area", "double")], {"REGION_SHARES": "shares"},
     'REGION_SHARES: the layer has no field "shares"'),
    # The region and the drainage area are needed, by name or by parameter.
    ([("REGION", "string"), ("DA_SQMI", "double")], {},
     "no field of the layer is named drainage_area: name the field that gives it with "
     "DRAINAGE_AREA=FIELD (the layer's fields: REGION, DA_SQMI)"),
    ([("code", "string"), ("drainage_area", "double")], {},
     "no field of the layer is named region: name the field that gives it with REGION=FIELD"),
    # Two fields that the name rule cannot tell apart.
    ([("region", "string"), ("Forest", "double"), ("FOREST", "double"),
      ("drainage_area", "double")], {},
     'the fields "Forest" and "FOREST" could each give forest: name one with FOREST=FIELD'),
])
def test_a_field_mapping_that_cannot_be_used_is_refused_by_name(tmp_path, fields, parameters,
                                                                message):
    layer = memory_layer([(n, _kind(t)) for n, t in fields], [tuple([None] * len(fields))])
    output = tmp_path / "out.gpkg"
    results, feedback = run_estimates({"INPUT": layer, "OUTPUT": str(output), **parameters})
    assert results is None
    assert any(message in error for error in feedback.errors), feedback.errors
    assert not output.exists()


def test_a_shares_field_gives_basins_across_regions_where_it_is_not_empty(tmp_path):
    fields = [("REGION", "string"), ("SHARES", "string"), ("DA", "double"),
              ("FOREST", "double"), ("IMPERV", "double"), ("D_SOILS", "double")]
    rows = [("PR", "PR=70+WC=30", 10.0, 40.0, 5.0, 10.0), ("PR", None, 10.0, 40.0, 5.0, 10.0),
            ("PR", "", 10.0, 40.0, 5.0, 10.0), (None, "WC=1", 10.0, 40.0, 5.0, 10.0)]
    layer = memory_layer([(n, _kind(t)) for n, t in fields], rows)
    output = tmp_path / "out.gpkg"
    results, feedback = run_estimates({"INPUT": layer, "OUTPUT": str(output),
                                       "REGION_SHARES": "SHARES", "DRAINAGE_AREA": "DA",
                                       "IMPERVIOUS_AREA": "IMPERV"})
    assert results is not None, feedback.errors
    _, out, _ = read_layer(output)
    data = floodfreq.Data()
    site = dict(drainage_area=10, forest=40, impervious_area=5, d_soils=10)
    basin = data.estimate(region="PR=70+WC=30", **site).rows[8].discharge
    piedmont = data.estimate(region="PR", forest=40, drainage_area=10).rows[8].discharge
    coastal = data.estimate(region="WC", impervious_area=5, drainage_area=10,
                            d_soils=10).rows[8].discharge
    assert [row["q100"] for row in out] == [basin, piedmont, piedmont, coastal]
    assert len({basin, piedmont, coastal}) == 3


def test_a_data_folder_is_read_and_a_bad_one_refused(tmp_path, crossings, batch):
    folder = tmp_path / "data"
    folder.mkdir()
    output = tmp_path / "out.gpkg"
    results, feedback = run_estimates({"INPUT": str(crossings), "OUTPUT": str(output),
                                       "DATA": str(folder), **CROSSING_MAPPING})
    assert results is None
    assert any(f"{folder}/velkarratnew.dat: severe (29): file not found" in error
               for error in feedback.errors), feedback.errors

    for name in ("mdregdat.txt", "velkarratnew.dat"):
        shutil.copy(EXAMPLES / name, folder / name)
    feedback = estimate_crossings(crossings, output, DATA=str(folder))
    assert f"data folder: {folder}" in feedback.infos
    # A copy of the sample data is known by its digests, and still marked.
    assert feedback.warnings == ["the data files are the sample data: synthetic, for trying "
                                 "the algorithm out, not for design"]
    assert_same_as_batch(read_layer(output)[1], batch)

    # Data files of their own are not marked.
    with open(folder / "velkarratnew.dat", "a") as stations:
        stations.write("\n")
    output = tmp_path / "own.gpkg"
    feedback = estimate_crossings(crossings, output, DATA=str(folder))
    assert feedback.warnings == []
    rows = read_layer(output)[1]
    assert {row["sample_data"] for row in rows} == {False}
    assert_same_as_batch(rows, batch)


def test_an_empty_layer_gives_an_empty_layer_and_cells_of_any_type_are_read_as_text(
        tmp_path):
    fields = [("region", _kind("string")), ("drainage_area", _kind("double"))]
    output = tmp_path / "empty.gpkg"
    results, feedback = run_estimates({"INPUT": memory_layer(fields, []), "OUTPUT": str(output)})
    assert results is not None, feedback.errors
    names, rows, _ = read_layer(output)
    assert rows == [] and "q100" in names
    assert "0 of 0 sites estimated, 0 failed" in feedback.infos
    # Whole numbers and text in fields of their own types, as a sites file's cells.
    fields = [("region", _kind("int")), ("REGION_TEXT", _kind("string")),
              ("drainage_area", _kind("string")), ("land_slope", _kind("int"))]
    rows = [(1, "a", " 10 ", 0), (None, "A", "10", 1), (None, None, "", None)]
    output = tmp_path / "typed.gpkg"
    results, feedback = run_estimates({"INPUT": memory_layer(fields, rows), "OUTPUT": str(output),
                                       "REGION_SHARES": "REGION_TEXT"})
    assert results is not None, feedback.errors
    _, out, _ = read_layer(output)
    expected = floodfreq.Data().estimate(region="A", drainage_area=10, land_slope=1)
    assert out[1]["q100"] == expected.rows[8].discharge and out[1]["error"] is None
    assert [row["error"] for row in out] == [out[0]["error"], None, "the region is empty"]
    assert "land_slope" in out[0]["error"]


def test_every_failed_site_is_kept_and_the_log_counts_them(tmp_path):
    rows = [("XX", 10.0)] * 105 + [("A", 10.0)]
    layer = memory_layer([("region", _kind("string")), ("drainage_area", _kind("double"))],
                         rows)
    output = tmp_path / "out.gpkg"
    results, feedback = run_estimates({"INPUT": layer, "OUTPUT": str(output)})
    assert results is not None
    _, out, _ = read_layer(output)
    assert len(out) == 106
    assert all(row["error"].startswith('unknown region "XX"') for row in out[:105])
    assert "land_slope" in out[105]["error"]
    assert "0 of 106 sites estimated, 106 failed" in feedback.infos
    assert len(feedback.errors) == 101
    assert feedback.errors[0].startswith('feature 1: unknown region "XX"')
    assert feedback.errors[-1] == "... and 6 more failed sites: see the error field"
