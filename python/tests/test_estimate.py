# One site from Python: the numbers of the console program's report for the
# same answers, the proximity adjustment and the rows without it, the
# warnings, and the result as dicts and as a DataFrame.
import json
import pickle

import pytest

import floodfreq
from conftest import EXAMPLES, run_batch, run_console

# (region, characteristics by name, station): sites of every region, inside and
# outside the observed ranges, with and without a station.
SITES = [
    ("A", {"drainage_area": 10, "land_slope": 0.05}, None),
    ("A", {"drainage_area": 8, "land_slope": 0.12}, "01606350"),
    ("a", {"drainage_area": 2000, "land_slope": 0.1}, None),
    ("B", {"drainage_area": 25, "limestone": 12, "basin_relief": 800}, None),
    ("PR", {"drainage_area": 12.5, "forest": 40.0}, None),
    ("PU", {"drainage_area": 3.2, "impervious_area": 28}, None),
    ("WC", {"drainage_area": 6, "impervious_area": 4, "d_soils": 15}, None),
    ("EC", {"drainage_area": 9.4, "basin_relief": 18, "a_soils": 22}, None),
]


def estimate(data, region, values, station):
    return data.estimate(region=region, station=None if station is None else int(station),
                         **values)


def test_one_site_equals_the_console_report(data_folder):
    data = floodfreq.Data(data_folder)
    report = run_console(data_folder, [(r, list(v.values()), s) for r, v, s in SITES])
    for (region, values, station), (rows, intervals, warnings) in zip(SITES, report):
        site = estimate(data, region, values, station)
        assert [[r.return_period, r.discharge, r.sep_percent, r.equivalent_years, r.sep_log]
                for r in site.rows] == rows
        assert [[r.return_period, r.lower_50, r.upper_50, r.lower_67, r.upper_67, r.lower_90,
                 r.upper_90, r.lower_95, r.upper_95] for r in site.rows] == intervals
        kinds = [w.kind for w in site.warnings]
        assert kinds.count("out_of_observed_range") == sum(
            "out of range of observed data" in w for w in warnings)
        assert ("beyond_observed_data" in kinds) == any("beyond observed data" in w
                                                        for w in warnings)


def test_the_batch_agrees_on_the_same_sites(tmp_path):
    columns = ["drainage_area", "land_slope", "limestone", "basin_relief", "forest",
               "impervious_area", "d_soils", "a_soils"]
    lines = ["site,region," + ",".join(columns) + ",station"]
    for k, (region, values, station) in enumerate(SITES):
        cells = [str(values.get(c, "")) for c in columns]
        lines.append(f"s{k},{region}," + ",".join(cells) + f",{station or ''}")
    status, records = run_batch(tmp_path, "\n".join(lines) + "\n")
    assert status == 0
    data = floodfreq.Data()
    for k, (region, values, station) in enumerate(SITES):
        site = estimate(data, region, values, station)
        batch = records[records["site"] == f"s{k}"]
        for field in floodfreq.Row._fields[:-2]:
            assert batch[field].map(float).tolist() == [getattr(r, field) for r in site.rows]
        assert batch["method"].tolist() == [r.method for r in site.rows]
        assert set(batch["proximity"]) == {site.proximity.status}


def test_the_100_year_row():
    site = floodfreq.Data().estimate(region="A", drainage_area=10, land_slope=0.05)
    row = site.rows[8]
    assert row.return_period == 100.0 and row == site.rows[floodfreq.RETURN_PERIODS.index(100)]
    assert row._fields == ("return_period", "discharge", "sep_percent", "sep_log",
                           "equivalent_years", "lower_50", "upper_50", "lower_67", "upper_67",
                           "lower_90", "upper_90", "lower_95", "upper_95", "adjusted",
                           "method")
    assert row.lower_95 < row.lower_90 < row.lower_67 < row.lower_50 < row.discharge
    assert row.discharge < row.upper_50 < row.upper_67 < row.upper_90 < row.upper_95
    assert row.adjusted is False and row.method == "regression"
    assert repr(row).startswith("Row(return_period=100.0, discharge=")


def test_the_adjustment_toward_a_station_and_the_rows_without_it():
    data = floodfreq.Data()
    plain = data.estimate(region="A", drainage_area=8, land_slope=0.12)
    near = data.estimate(region="A", drainage_area=8, land_slope=0.12, station=1606350)
    assert plain.proximity.status == "not_asked" and plain.proximity.station is None
    assert plain.unadjusted == plain.rows
    p = near.proximity
    assert (p.status, p.station) == ("adjusted", 1606350)
    assert p.station_drainage_area == 11.22
    assert len(p.ratio) == len(p.weight) == len(p.years_increment) == 11
    assert all(0 < w < 1 for w in p.weight)
    assert all(r.adjusted for r in near.rows)
    assert near.unadjusted == tuple(r._replace(adjusted=False) for r in plain.rows)
    assert near.rows != near.unadjusted
    assert near.characteristics == {"drainage_area": 8.0, "land_slope": 0.12}


@pytest.mark.parametrize("station, status, kind", [
    (9999999, "unknown_station", "unknown_station"),
    (1606350, "area_too_different", "area_too_different"),
])
def test_a_station_refused_adjusts_nothing_and_warns(station, status, kind):
    data = floodfreq.Data()
    area = 8 if status == "unknown_station" else 40
    plain = data.estimate(region="A", drainage_area=area, land_slope=0.12)
    refused = data.estimate(region="A", drainage_area=area, land_slope=0.12, station=station)
    assert refused.proximity.status == status
    assert refused.rows == plain.rows
    assert [w.kind for w in refused.warnings][:1] == [kind]
    assert refused.warnings[0].station == station
    assert set(refused.proximity.weight) == {1.0}


def test_warnings_name_the_characteristic_and_its_value():
    site = floodfreq.Data().estimate(region="A", drainage_area=2000, land_slope=0.3)
    ranged = [w for w in site.warnings if w.kind == "out_of_observed_range"]
    assert [(w.characteristic, w.value, w.code) for w in ranged] == [
        ("drainage_area", 2000.0, "drainage_area_out_of_range"),
        ("land_slope", 0.3, "land_slope_out_of_range"),
    ]
    assert site.warnings[0].kind == "beyond_observed_data"


def test_to_dict_and_to_pandas_hold_the_rows():
    site = floodfreq.Data().estimate(region="PR", drainage_area=12.5, forest=40.0,
                                     station=1606350)
    as_dict = json.loads(json.dumps(site.to_dict()))
    assert as_dict["region"] == "PR"
    assert as_dict["characteristics"] == {"drainage_area": 12.5, "forest": 40.0}
    assert as_dict["rows"] == [r._asdict() for r in site.rows]
    assert as_dict["unadjusted"] == [r._asdict() for r in site.unadjusted]
    assert as_dict["proximity"]["status"] == site.proximity.status
    assert as_dict["warnings"] == [dict(w._asdict()) for w in site.warnings]
    assert as_dict["sample_data"] is True and site.sample_data is True
    frame = site.to_pandas()
    assert list(frame.columns) == list(floodfreq.Row._fields)
    assert frame["discharge"].tolist() == [r.discharge for r in site.rows]
    assert frame["return_period"].tolist() == list(floodfreq.RETURN_PERIODS)


def test_the_sample_data_are_known_by_their_digests(data_folder):
    sample = floodfreq.Data()
    assert sample.is_sample and sample.folder == str(EXAMPLES)
    copied = floodfreq.Data(data_folder)
    assert copied.is_sample and copied.digests == sample.digests
    assert sorted(sample.digests) == ["mdregdat.txt", "velkarratnew.dat"]
    assert all(len(d) == 64 and int(d, 16) >= 0 for d in sample.digests.values())
    with open(data_folder / "velkarratnew.dat", "a") as stations:
        stations.write("\n")
    edited = floodfreq.Data(data_folder)
    assert not edited.is_sample
    assert not edited.estimate(region="A", drainage_area=10, land_slope=0.1).sample_data
    assert edited.estimate_frame({"region": ["A", "ZZ"], "drainage_area": [10, 1],
                                  "land_slope": [0.1, None]})["sample_data"].eq(False).all()
    assert edited.digests["mdregdat.txt"] == sample.digests["mdregdat.txt"]
    assert edited.digests["velkarratnew.dat"] != sample.digests["velkarratnew.dat"]


def test_a_data_travels_pickled_and_refuses_files_changed_meanwhile(data_folder):
    for data in (floodfreq.Data(), floodfreq.Data(data_folder)):
        copy = pickle.loads(pickle.dumps(data))
        assert (copy.folder, copy.digests, copy.is_sample) == (data.folder, data.digests,
                                                             data.is_sample)
        assert copy.estimate(region="PR", drainage_area=12.5, forest=40).rows == data.estimate(
            region="PR", drainage_area=12.5, forest=40).rows
    pickled = pickle.dumps(floodfreq.Data(data_folder))
    with open(data_folder / "mdregdat.txt", "a") as regression:
        regression.write("\n")
    with pytest.raises(floodfreq.Error, match="digests differ"):
        pickle.loads(pickled)
