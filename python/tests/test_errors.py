# Sites and data files that cannot be used raise floodfreq's exceptions with
# their fields; a site's message is the batch's error for the same site.
import os

import pytest

import floodfreq
from conftest import run_batch

# keyword arguments of Data.estimate -> problem, region, characteristic, text, value
SITE_ERRORS = [
    (dict(region="ZZ", drainage_area=10), "unknown_region", None, None, "ZZ", None),
    (dict(region="", drainage_area=10), "region_empty", None, None, None, None),
    (dict(region=None, drainage_area=10), "region_empty", None, None, None, None),
    (dict(region="A", land_slope=0.1), "missing_characteristic", "A", "drainage_area", None,
     None),
    (dict(region="A", drainage_area=10), "missing_characteristic", "A", "land_slope", None, None),
    (dict(region="A", drainage_area=10, land_slope=None), "missing_characteristic", "A",
     "land_slope", None, None),
    (dict(region="A", drainage_area=10, land_slope=0.1, forest=30), "unused_characteristic", "A",
     "forest", "forest", None),
    (dict(region="A", drainage_area=10, land_slope=0.1, slope=0.1), "unknown_characteristic",
     "A", None, "slope", None),
    (dict(region="A", drainage_area=0, land_slope=0.1), "no_logarithm", "A", "drainage_area",
     None, 0.0),
    (dict(region="A", drainage_area=10, land_slope=-0.1), "no_logarithm", "A", "land_slope",
     None, -0.1),
    (dict(region="PU", drainage_area=5, impervious_area=9.99), "below_gate", "PU",
     "impervious_area", None, 9.99),
    (dict(region="A", drainage_area=float("nan"), land_slope=0.1), "not_finite", "A",
     "drainage_area", "nan", None),
    (dict(region="A", drainage_area=float("inf"), land_slope=0.1), "not_finite", "A",
     "drainage_area", "inf", None),
    (dict(region="A", drainage_area=1e40, land_slope=0.1), "beyond_single_precision", "A",
     "drainage_area", "1e+40", None),
    # The region is read first, the station last.
    (dict(region="ZZ", drainage_area=10, station=10**30), "unknown_region", None, None, "ZZ",
     None),
]


@pytest.mark.parametrize("arguments, problem, region, characteristic, text, value", SITE_ERRORS)
def test_site_errors_name_what_is_wrong(arguments, problem, region, characteristic, text, value):
    with pytest.raises(floodfreq.SiteError) as raised:
        floodfreq.Data().estimate(**arguments)
    error = raised.value
    assert (error.problem, error.region, error.characteristic, error.text, error.value) == (
        problem, region, characteristic, text, value)
    assert isinstance(error, ValueError) and isinstance(error, floodfreq.Error)
    if characteristic:
        assert characteristic in str(error)


@pytest.mark.parametrize("station", [2**31, -2**31 - 1, 10**30])
def test_a_station_beyond_32_bits_is_estimated_without_the_adjustment(station):
    data = floodfreq.Data()
    plain = data.estimate(region="A", drainage_area=10, land_slope=0.1)
    beyond = data.estimate(region="A", drainage_area=10, land_slope=0.1, station=station)
    assert beyond.rows == plain.rows
    assert beyond.proximity.status == "unknown_station"
    assert [(w.kind, w.code) for w in beyond.warnings] == [
        ("station_beyond_32_bits", "station_beyond_32_bits")]


def test_a_site_error_says_what_the_batch_says(tmp_path):
    sites = [("A", "0", "0.1"), ("A", "10", "-0.1"), ("ZZ", "10", "0.1"), ("PU", "5", "9.99")]
    csv = "site,region,drainage_area,land_slope,impervious_area\n" + "".join(
        f"s{k},{r},{a},{v if r != 'PU' else ''},{v if r == 'PU' else ''}\n"
        for k, (r, a, v) in enumerate(sites))
    status, records = run_batch(tmp_path, csv)
    assert status == 2
    data = floodfreq.Data()
    for (region, area, value), error in zip(sites, records["error"]):
        named = {"impervious_area" if region == "PU" else "land_slope": float(value)}
        with pytest.raises(floodfreq.SiteError) as raised:
            data.estimate(region=region, drainage_area=float(area), **named)
        assert str(raised.value) == error


@pytest.mark.parametrize("arguments", [
    dict(region=5, drainage_area=10),
    dict(region="A", drainage_area="10", land_slope=0.1),
    dict(region="A", drainage_area=10, land_slope=[0.1]),
    dict(region="A", drainage_area=True, land_slope=0.1),
    dict(region="A", drainage_area=10, land_slope=0.1, station="x"),
    dict(region="A", drainage_area=10, land_slope=0.1, station=1606350.0),
])
def test_values_of_the_wrong_type_raise_type_error(arguments):
    with pytest.raises(TypeError):
        floodfreq.Data().estimate(**arguments)


def damage(folder, name, old, new):
    path = folder / name
    text = path.read_text()
    assert old in text
    path.write_text(text.replace(old, new, 1))


def test_a_value_that_is_not_a_number_raises_data_file_error_with_its_line(data_folder):
    lines = (data_folder / "mdregdat.txt").read_text().splitlines()
    # A coefficient of region B's section, a few lines into it.
    start = next(k for k, line in enumerate(lines) if line.startswith("B"))
    target = start + 4
    number = lines[target].split()[0]
    lines[target] = lines[target].replace(number, "x" + number[1:], 1)
    (data_folder / "mdregdat.txt").write_text("\n".join(lines) + "\n")
    data = floodfreq.Data(data_folder)  # the other regions still work
    assert data.estimate(region="A", drainage_area=10, land_slope=0.1).rows
    with pytest.raises(floodfreq.DataFileError) as raised:
        data.estimate(region="B", drainage_area=25, limestone=12, basin_relief=800)
    error = raised.value
    assert (error.number, error.line, error.name) == (59, target + 1, "mdregdat.txt")
    assert error.file == str(data_folder / "mdregdat.txt")
    assert error.reason == "syntax error in a free-form value"
    assert f"line {target + 1}" in str(error) and "severe (59)" in str(error)
    # A frame of such sites stops with the same error, as the batch's run does.
    with pytest.raises(floodfreq.DataFileError) as raised:
        data.estimate_frame({"region": ["A", "B"], "drainage_area": [10, 25],
                             "land_slope": [0.1, None], "limestone": [None, 12],
                             "basin_relief": [None, 800]})
    assert raised.value.line == target + 1


@pytest.mark.parametrize("removed, name", [
    ("velkarratnew.dat", "velkarratnew.dat"),
    ("mdregdat.txt", "mdregdat.txt"),
])
def test_a_missing_data_file_raises_data_file_error(data_folder, removed, name):
    (data_folder / removed).unlink()
    with pytest.raises(floodfreq.DataFileError) as raised:
        floodfreq.Data(data_folder)
    error = raised.value
    assert (error.number, error.line, error.name) == (29, None, name)
    assert error.file == str(data_folder / name)
    assert error.reason == "file not found"


def test_a_missing_folder_or_a_folder_name_that_is_none(tmp_path):
    with pytest.raises(floodfreq.DataFileError) as raised:
        floodfreq.Data(tmp_path / "no such folder")
    assert raised.value.number == 29
    with pytest.raises(ValueError):
        floodfreq.Data("examples\0/x")
    with pytest.raises(TypeError):
        floodfreq.Data(42)


def test_a_data_file_that_is_a_folder(data_folder):
    (data_folder / "velkarratnew.dat").unlink()
    (data_folder / "velkarratnew.dat").mkdir()
    with pytest.raises(floodfreq.DataFileError) as raised:
        floodfreq.Data(data_folder)
    assert raised.value.name == "velkarratnew.dat" and raised.value.number is not None


def test_a_folder_whose_name_is_not_utf8(tmp_path, data_folder):
    folder = os.fsdecode(os.fsencode(str(tmp_path)) + b"/caf\xe9")
    os.rename(data_folder, folder)
    data = floodfreq.Data(folder)
    assert data.folder == folder and os.fsencode(data.folder).endswith(b"caf\xe9")
    os.remove(os.path.join(folder, "velkarratnew.dat"))
    with pytest.raises(floodfreq.DataFileError) as raised:
        floodfreq.Data(os.fsencode(folder))
    assert os.fsencode(raised.value.file) == os.fsencode(folder) + b"/velkarratnew.dat"
