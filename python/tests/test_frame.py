# Many sites from a DataFrame: the numbers, codes and errors of floodfreq-batch
# on the same sites, to the last digit it prints, whether the frame holds the
# cells as text or as pandas reads them; the long and the wide layouts agree;
# the input's columns and index carried through.
import io
import math

import numpy
import pandas
import pytest

import floodfreq
from conftest import EXAMPLES, generated_sites, run_batch

# Sites that fail, or read in a way of their own, in every way a cell can.
ODD_SITES = """\
good-a,A,10,0.1,,,,,,,
lower-case,pr,10,,,,30,,,,
padded, B ,  25 ,, 12 ,800,,,,, 01589000
bad-number,A,1x,0.1,,,,,,,
comma in a number,PR,"1,5",,,,30,,,,
unknown-region,ZZ,10,0.1,,,,,,,
no-region,,10,0.1,,,,,,,
pu-below-gate,PU,5,,,,,9.99,,,
zero-area,A,0,0.1,,,,,,,
negative-slope,A,10,-0.1,,,,,,,
unused-cell,A,10,0.1,,,30,,,,
bad-station,A,10,0.1,,,,,,,12x4
big-station,A,10,0.1,,,,,,,99999999999
empty-slope,A,10,,,,,,,,
huge-area,A,1e40,0.1,,,,,,,
exponent,EC,9.4e0,,,1.8E1,,,,22,
station-far,A,40,0.12,,,,,,,01606350
station-unknown,A,8,0.12,,,,,,,9999999
"""


@pytest.fixture(scope="module")
def sites_csv():
    return generated_sites(3000, 20240601) + ODD_SITES


@pytest.fixture(scope="module")
def batch_records(sites_csv, tmp_path_factory):
    status, records = run_batch(tmp_path_factory.mktemp("batch"), sites_csv)
    assert status == 2 and records is not None  # some sites fail
    return records


def text(value):
    """A frame's value as the batch's CSV field holds it, for comparison."""
    if value is None or (isinstance(value, float) and math.isnan(value)):
        return ""
    return value


def assert_long_equals_batch(frame, records):
    numbers = floodfreq._floodfreq._long_fields()
    assert len(frame) == len(records)
    for field in numbers:
        batch = records[field].map(lambda t: float(t) if t else math.nan).to_numpy()
        ours = frame[field].to_numpy()
        same = (batch == ours) | (numpy.isnan(batch) & numpy.isnan(ours))
        assert same.all(), (field, frame[~same].head(), records[~same].head())
    for field in ("proximity", "warnings", "error"):
        assert frame[field].map(text).tolist() == records[field].tolist(), field
    assert frame["sample_data"].dtype == bool
    assert frame["sample_data"].map(lambda b: "true" if b else "false").tolist() == \
        records["sample_data"].astype(str).str.lower().tolist()


@pytest.mark.parametrize("read", [
    lambda csv: pandas.read_csv(io.StringIO(csv), dtype=str, keep_default_na=False),
    lambda csv: pandas.read_csv(io.StringIO(csv)),
], ids=["cells as text", "cells as pandas reads them"])
def test_a_frame_of_many_sites_equals_the_batchs_records(sites_csv, batch_records, read):
    sites = read(sites_csv)
    frame = floodfreq.Data().estimate_frame(sites)
    assert_long_equals_batch(frame, batch_records)
    # Every input column carried, row for row, with the index.
    assert list(frame.columns[:len(sites.columns)]) == list(sites.columns)
    assert frame["site"].tolist() == batch_records["site"].tolist()
    assert frame.index.tolist() == sorted(frame.index.tolist())
    assert set(frame.index) == set(sites.index)


def test_a_dict_of_columns_is_a_frame():
    sites = {"region": ["A", "PR", "ZZ"], "drainage_area": [10.0, 12.5, 1.0],
             "land_slope": [0.05, None, None], "forest": [None, 40.0, None]}
    frame = floodfreq.Data().estimate_frame(sites)
    assert len(frame) == 11 + 11 + 1
    data = floodfreq.Data()
    assert frame["discharge"].iloc[8] == data.estimate(region="A", drainage_area=10,
                                                       land_slope=0.05).rows[8].discharge
    assert frame["discharge"].iloc[11 + 8] == data.estimate(region="PR", drainage_area=12.5,
                                                            forest=40).rows[8].discharge
    assert frame["error"].iloc[-1] == 'unknown region "ZZ" (expected A, B, PR, PU, WC or EC)'
    assert frame.index.tolist() == [0] * 11 + [1] * 11 + [2]


def test_wide_and_long_agree(sites_csv):
    sites = pandas.read_csv(io.StringIO(sites_csv), dtype=str, keep_default_na=False)
    data = floodfreq.Data()
    long = data.estimate_frame(sites, layout="long")
    wide = data.estimate_frame(sites, layout="wide")
    assert len(wide) == len(sites) and wide.index.equals(sites.index)
    assert wide["error"].map(text).tolist() == long.groupby(level=0)["error"].first().map(
        text).tolist()
    estimated = long[long["error"].isna()]
    for k, years in enumerate(floodfreq.RETURN_PERIODS):
        period = estimated[estimated["return_period"] == years]
        label = floodfreq._floodfreq._wide_fields()[k * 11][1:]
        row = wide.loc[period.index]
        assert (row[f"q{label}"].to_numpy() == period["discharge"].to_numpy()).all()
        for level in ("50", "67", "90", "95"):
            assert (row[f"q{label}_lo{level}"].to_numpy() == period[f"lower_{level}"]).all()
            assert (row[f"q{label}_hi{level}"].to_numpy() == period[f"upper_{level}"]).all()
        assert (row[f"sep{label}"].to_numpy() == period["sep_percent"].to_numpy()).all()
        assert (row[f"eyr{label}"].to_numpy() == period["equivalent_years"].to_numpy()).all()
    failed = wide[wide["error"].notna()]
    assert failed["q100"].isna().all() and failed["proximity"].isna().all()


def test_the_wide_names():
    names = floodfreq._floodfreq._wide_fields()
    labels = ["1_25", "1_5", "1_75", "2", "5", "10", "25", "50", "100", "200", "500"]
    expected = []
    for t in labels:
        expected.append(f"q{t}")
        for level in ("50", "67", "90", "95"):
            expected += [f"q{t}_lo{level}", f"q{t}_hi{level}"]
        expected += [f"sep{t}", f"eyr{t}"]
    assert names == expected
    wide = floodfreq.Data().estimate_frame({"region": ["A"], "drainage_area": [10],
                                            "land_slope": [0.05]}, layout="wide")
    assert list(wide.columns) == ["region", "drainage_area", "land_slope"] + expected + [
        "proximity", "warnings", "error", "sample_data", "method"]
    assert wide["sample_data"].tolist() == [True]
    assert (wide.dtypes[expected] == numpy.float64).all()


def test_columns_named_like_results_are_carried_with_a_prefix():
    sites = pandas.DataFrame({"Region": ["A"], "DRAINAGE_AREA ": [10], "land_slope": [0.05],
                              "discharge": ["mine"], "Error": ["also mine"],
                              "input_error": ["taken"], "q100": [1]})
    long = floodfreq.Data().estimate_frame(sites)
    assert list(long.columns[:7]) == ["Region", "DRAINAGE_AREA ", "land_slope",
                                      "input_discharge", "input_input_Error", "input_error",
                                      "q100"]
    assert long["input_discharge"].tolist() == ["mine"] * 11
    wide = floodfreq.Data().estimate_frame(sites, layout="wide")
    assert wide["input_q100"].tolist() == [1]


@pytest.mark.parametrize("columns, problem, name, known", [
    (["site", "drainage_area", "land_slope"], "missing", "region", None),
    (["region", "land_slope"], "missing", "drainage_area", None),
    (["region", "drainage_area", "statoin"], "misspelt", "statoin", "station"),
    (["region", "Region ", "drainage_area"], "same_name", "region", None),
])
def test_columns_that_make_no_table_of_sites(columns, problem, name, known):
    sites = pandas.DataFrame([["A"] * len(columns)], columns=columns)
    with pytest.raises(floodfreq.ColumnsError) as raised:
        floodfreq.Data().estimate_frame(sites)
    assert (raised.value.problem, raised.value.name, raised.value.known) == (problem, name, known)
    assert isinstance(raised.value, ValueError)


def test_a_near_miss_of_a_characteristic_fails_only_the_sites_that_need_it():
    sites = pandas.DataFrame({"region": ["A", "PR"], "drainage_area": [10, 12.5],
                              "land_slope": [0.05, None], "forrest": [None, 40]})
    wide = floodfreq.Data().estimate_frame(sites, layout="wide")
    assert wide["error"].tolist() == [
        None, 'region PR needs forest, and the header has no such column (is "forrest" meant? '
        'it is read as a column of its own)']
    assert wide["q100"].notna().tolist() == [True, False]


def test_the_batch_and_the_frame_agree_on_the_sample_sites(tmp_path):
    # The README's sites file through the batch and through pandas.read_csv.
    csv = (EXAMPLES / "sites.csv").read_text()
    status, records = run_batch(tmp_path, csv)
    assert status == 0
    assert_long_equals_batch(floodfreq.Data().estimate_frame(pandas.read_csv(EXAMPLES /
                                                                             "sites.csv")),
                             records)


@pytest.mark.parametrize("layout", ["long", "wide"])
def test_the_index_is_carried_through_as_it_is(layout):
    sites = pandas.DataFrame({"region": ["A", "ZZ", "PR"], "drainage_area": [10, 1, 12.5],
                              "land_slope": [0.05, None, None], "forest": [None, None, 40]},
                             index=pandas.Index(["x", "x", "\ud800"], name="crossing"))
    frame = floodfreq.Data().estimate_frame(sites, layout=layout)
    repeats = [11, 1, 11] if layout == "long" else [1, 1, 1]
    assert frame.index.name == "crossing"
    assert frame.index.tolist() == ["x"] * (repeats[0] + repeats[1]) + ["\ud800"] * repeats[2]
    assert frame["region"].tolist() == [r for r, n in zip(sites["region"], repeats)
                                        for _ in range(n)]
    # The result is a table of its own: changing it leaves the sites as they were.
    frame.iloc[0, 0] = "changed"
    assert sites.iloc[0, 0] == "A"
