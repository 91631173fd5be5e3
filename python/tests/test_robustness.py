# Bad input never crashes the module: None, NaN, text where numbers go, odd
# objects, a frame of garbage; each gives an exception or an error field, and
# a frame estimated on many threads at once gives what it gives on one.
import math
import random
import threading

import numpy
import pandas
import pytest

import floodfreq

# Cells of every kind a frame may hold.
GARBAGE = [
    None, math.nan, math.inf, -math.inf, -0.0, 0.0, 1e308, -1e308, 5e-324, 2**63, -2**200,
    10**400, True, False, "", " ", "\t", "\0", "1\x002", "x", "1,5", "1e99999", "nan", "inf",
    "\ud800", "é", "💧", "A", "pr", "PU", " a ", "9" * 5000, "-", "+", "1e", ".", "..", "*", "3*2",
    b"10", [], [1], {}, {"a": 1}, (1,), object(), numpy.float32(0.1), numpy.int8(-3),
    numpy.uint64(2**64 - 1), pandas.NA, pandas.NaT, pandas.Timestamp(0), complex(1, 2),
    numpy.datetime64("2020-01-01"), 12, 0.12, "01606350", 1606350, -1606350,
]

COLUMNS = ["site", "region", "drainage_area", "land_slope", "limestone", "basin_relief",
           "forest", "impervious_area", "d_soils", "a_soils", "station"]


def garbage_frame(rows, seed):
    chance = random.Random(seed)
    regions = ["A", "B", "PR", "PU", "WC", "EC", "zz", None, 7, " ec "]
    cells = {name: [chance.choice(GARBAGE) for _ in range(rows)] for name in COLUMNS}
    cells["region"] = [chance.choice(regions + GARBAGE) for _ in range(rows)]
    return pandas.DataFrame({name: pandas.Series(column, dtype=object)
                             for name, column in cells.items()})


@pytest.mark.parametrize("layout", ["long", "wide"])
def test_a_huge_frame_of_garbage_gives_errors_never_a_crash(layout):
    data = floodfreq.Data()
    sites = garbage_frame(20000, 1)
    frame = data.estimate_frame(sites, layout=layout)
    by_site = frame.groupby(level=0)
    assert by_site.ngroups == len(sites)
    errors = by_site["error"].first()
    assert errors.notna().sum() > len(sites) / 2
    assert errors.dropna().map(lambda e: isinstance(e, str) and e != "").all()
    # An estimated site's numbers are numbers.
    estimated = frame[frame["error"].isna()]
    numbers = estimated["discharge" if layout == "long" else "q100"]
    assert numbers.notna().all()


def test_typed_columns_of_every_dtype():
    data = floodfreq.Data()
    sites = pandas.DataFrame({
        "region": pandas.Series(["A", "A", None, "A"], dtype="string"),
        "drainage_area": pandas.Series([10, 10, 10, None], dtype="Int64"),
        "land_slope": numpy.array([0.05, 0.05, 0.05, 0.05], dtype=numpy.float32),
        "station": pandas.Series([1606350, None, 1, 2], dtype="Float64"),
    })
    frame = data.estimate_frame(sites, layout="wide")
    assert frame["error"].tolist()[2:] == ["the region is empty",
                                           "drainage_area is empty; region A needs it"]
    plain = data.estimate(region="A", drainage_area=10, land_slope=float(numpy.float32(0.05)))
    assert frame["q100"].iloc[1] == plain.rows[8].discharge
    categories = sites.astype("category")
    assert data.estimate_frame(categories, layout="wide")["q100"].iloc[1] == plain.rows[8].discharge


@pytest.mark.parametrize("sites", [
    None, 5, "region", [[1, 2], [3]], pandas.DataFrame(), {"region": []},
    pandas.DataFrame([[1, 2]], columns=pandas.MultiIndex.from_tuples([("a", "b"), ("c", "d")])),
])
def test_what_is_no_table_of_sites_raises(sites):
    with pytest.raises((TypeError, ValueError)) as raised:
        floodfreq.Data().estimate_frame(sites)
    assert str(raised.value)


def test_an_empty_table_of_sites_has_the_fields():
    frame = floodfreq.Data().estimate_frame({"region": [], "drainage_area": []})
    assert len(frame) == 0
    assert list(frame.columns[-6:]) == ["proximity", "warnings", "error", "sample_data", "part",
                                        "method"]


@pytest.mark.parametrize("layout", ["long", "wide", "Long", None, 3])
def test_only_the_two_layouts(layout):
    sites = {"region": ["A"], "drainage_area": [10], "land_slope": [0.05]}
    if layout in ("long", "wide"):
        assert len(floodfreq.Data().estimate_frame(sites, layout=layout)) > 0
    else:
        with pytest.raises((ValueError, TypeError)):
            floodfreq.Data().estimate_frame(sites, layout=layout)


def test_many_threads_on_one_data_give_what_one_gives():
    data = floodfreq.Data()
    sites = garbage_frame(3000, 2)
    sites["region"] = [["A", "B", "PR", "PU", "WC", "EC"][k % 6] for k in range(len(sites))]
    expected = data.estimate_frame(sites)
    results = [None] * 6

    def work(k):
        results[k] = data.estimate_frame(sites)

    threads = [threading.Thread(target=work, args=(k,)) for k in range(len(results))]
    for thread in threads:
        thread.start()
    for thread in threads:
        thread.join()
    for result in results:
        pandas.testing.assert_frame_equal(result, expected)
