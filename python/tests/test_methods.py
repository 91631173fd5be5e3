# The methods beyond one region from Python: a basin across regions given as
# shares, the weighting with a site's gaged estimate and intervals at further
# levels, for one site and for a frame, against floodfreq-batch's records.
import io
import math

import pandas
import pytest

import floodfreq
from conftest import run_batch

DATA = floodfreq.Data()
BASIN = dict(drainage_area=14.5, forest=45.0, impervious_area=4.0, d_soils=15.0)


def alone(region, **given):
    """The one-region estimate of the basin's characteristics that `region` asks."""
    asked = {c.name for r in floodfreq.regions() if r.code == region for c in r.characteristics}
    return DATA.estimate(region=region, **{k: v for k, v in BASIN.items() if k in asked}, **given)


@pytest.mark.parametrize("region", [{"PR": 70, "WC": 30}, {"PR": 0.7, "WC": 0.3}, "PR=70+WC=30",
                                    {"pr": 70.2, "wc": 29.8 - 0.2 + 0.2}])
def test_a_basin_is_the_share_weighted_sum_of_its_regions(region):
    basin = DATA.estimate(region=region, **BASIN)
    pr, wc = alone("PR"), alone("WC")
    assert [(p.code, p.estimate.rows) for p in basin.regions] == [("PR", pr.rows), ("WC", wc.rows)]
    weights = [p.weight for p in basin.regions]
    assert math.isclose(sum(weights), 1, abs_tol=1e-6)
    for row, a, b in zip(basin.rows, pr.rows, wc.rows):
        for field in ("discharge", "upper_95", "lower_50"):
            hand = weights[0] * getattr(a, field) + weights[1] * getattr(b, field)
            assert abs(getattr(row, field) - hand) <= 0.006 * hand + 1, (field, row, hand)
        assert row.method == "regression"
    assert basin.region.startswith("PR=70") and basin.characteristics["d_soils"] == 15.0
    # The worked case of the manual: 0.7 x 2449.33 + 0.3 x 2601.93 = 2495.11 cfs.
    if region in ({"PR": 70, "WC": 30}, "PR=70+WC=30"):
        assert basin.rows[8].discharge == 2500.0
    as_dict = basin.to_dict()
    assert [(r["code"], r["share"]) for r in as_dict["regions"]] == [
        (p.code, p.share) for p in basin.regions]
    assert as_dict["regions"][1]["estimate"]["rows"][8]["discharge"] == wc.rows[8].discharge


@pytest.mark.parametrize("region, problem, value", [
    ({"PR": 70, "WC": 20}, "shares_do_not_sum", 90.0),
    ({"PR": 0.7, "XY": 0.3}, "unknown_region", None),
    ({"PR": 100, "WC": 0}, "share_not_positive", None),
    ({}, "region_empty", None),
])
def test_shares_that_make_no_basin_are_site_errors(region, problem, value):
    with pytest.raises(floodfreq.SiteError) as caught:
        DATA.estimate(region=region, **BASIN)
    assert caught.value.problem == problem
    assert caught.value.value == value
    if problem == "shares_do_not_sum":
        assert "sum to 90" in str(caught.value)


@pytest.mark.parametrize("region", [["PR", 70], {"PR": "70", "WC": 30}, {70: "PR"}])
def test_shares_of_the_wrong_type_are_type_errors(region):
    with pytest.raises(TypeError):
        DATA.estimate(region=region, **BASIN)


def test_weighting_with_as_many_years_as_the_regression_gives_the_geometric_mean():
    plain = DATA.estimate(region="A", drainage_area=10, land_slope=0.1)
    years = plain.rows[8].equivalent_years
    weighted = DATA.estimate(region="A", drainage_area=10, land_slope=0.1,
                             gaged={100: 5230.0}, gaged_years=years)
    mean = math.sqrt(5230.0 * plain.rows[8].discharge)
    assert abs(weighted.rows[8].discharge - mean) <= 0.006 * mean
    assert [r.method for r in weighted.rows] == ["regression"] * 8 + ["weighted"] + ["regression"] * 2
    assert weighted.rows[:8] == tuple(r._replace() for r in plain.rows[:8])
    (weighting,) = weighted.weightings
    assert weighting.return_period == 100.0 and weighting.gaged_discharge == 5230.0
    assert weighting.gaged_years == years and weighting.gaged_variance is None
    assert weighting.regression == plain.rows[8]
    frame = weighted.to_pandas()
    assert frame["regression_discharge"][8] == plain.rows[8].discharge
    assert frame["gaged_discharge"][8] == 5230.0 and math.isnan(frame["gaged_discharge"][7])
    assert frame["method"][8] == "weighted"


def test_weighting_with_a_variance_narrows_the_interval_below_both():
    plain = DATA.estimate(region="A", drainage_area=10, land_slope=0.1)
    weighted = DATA.estimate(region="A", drainage_area=10, land_slope=0.1,
                             gaged={10: 1500.0}, gaged_var={10: 0.01})
    row, regression = weighted.rows[5], plain.rows[5]
    ratio = row.upper_95 / row.lower_95
    assert ratio < regression.upper_95 / regression.lower_95
    assert ratio < 10 ** (2 * math.sqrt(0.01) * 2.026192)
    assert regression.discharge < row.discharge < 1500.0
    assert weighted.weightings[0].gaged_variance == 0.01
    assert weighted.weightings[0].gaged_years is None


@pytest.mark.parametrize("given, problem", [
    (dict(gaged={100: 5230.0}), "gaged_without_weight"),
    (dict(gaged={100: 5230.0}, gaged_years=40, gaged_var={100: 0.01}), "gaged_years_and_variance"),
    (dict(gaged={99: 5230.0}, gaged_years=40), "unknown_return_period"),
    (dict(gaged={100: -1.0}, gaged_years=40), "gaged_not_positive"),
    (dict(gaged={100: 5230.0}, gaged_years=40, station=1606350), "gaged_with_station"),
])
def test_gaged_values_that_cannot_weight_are_site_errors(given, problem):
    with pytest.raises(floodfreq.SiteError) as caught:
        DATA.estimate(region="A", drainage_area=10, land_slope=0.1, **given)
    assert caught.value.problem == problem


def test_further_levels_beside_the_fixed_ones():
    site = DATA.estimate(region="PR", drainage_area=14.5, forest=45.0, levels=[84, 50, 84])
    assert [level.percent for level in site.levels] == [84.0, 50.0]
    eighty_four, fifty = site.levels
    assert list(fifty.lower) == [r.lower_50 for r in site.rows]
    assert list(fifty.upper) == [r.upper_50 for r in site.rows]
    for row, low, high in zip(site.rows, eighty_four.lower, eighty_four.upper):
        assert row.lower_90 <= low <= row.lower_67 and row.upper_67 <= high <= row.upper_90
    frame = site.to_pandas()
    assert frame["lower_84"].tolist() == list(eighty_four.lower)
    assert frame["upper_50_fit"].tolist() == list(fifty.upper)
    assert site.to_dict()["levels"][0]["lower"] == list(eighty_four.lower)
    assert DATA.estimate(region="PR", drainage_area=14.5, forest=45.0).levels == ()


@pytest.mark.parametrize("levels, error", [
    ([0], ValueError), ([100], ValueError), ([-5], ValueError), ("84", TypeError),
    (84, TypeError), ([None], TypeError),
])
def test_levels_that_are_no_levels_are_refused(levels, error):
    with pytest.raises(error):
        DATA.estimate(region="PR", drainage_area=14.5, forest=45.0, levels=levels)


def test_a_region_whose_t_values_fit_no_distribution_is_refused_with_levels(data_folder):
    text = (data_folder / "mdregdat.txt").read_text().splitlines(keepends=True)
    assert "1.687094" in text[1]
    text[1] = text[1].replace("1.687094", "1.787094")
    (data_folder / "mdregdat.txt").write_text("".join(text))
    data = floodfreq.Data(data_folder)
    with pytest.raises(floodfreq.SiteError) as caught:
        data.estimate(region="A", drainage_area=10, land_slope=0.1, levels=[84])
    assert caught.value.problem == "t_values_do_not_fit" and caught.value.region == "A"
    assert data.estimate(region="A", drainage_area=10, land_slope=0.1).rows
    assert data.estimate(region="PR", drainage_area=14.5, forest=45.0, levels=[84]).levels


SITES = """site,region,drainage_area,land_slope,forest,impervious_area,d_soils,gaged_q100,gaged_years,station
basin,PR=70+WC=30,14.5,,45,4,15,,,
near-station,A=60+PR=40,8,0.12,45,,,,,01606350
gaged,A,10,0.1,,,,5230,42,
plain,PR,14.5,,45,,,,,
short-sum,PR=70+WC=20,14.5,,45,4,15,,,
"""


@pytest.mark.parametrize("layout", ["long", "wide"])
def test_a_frame_of_the_methods_holds_the_batch_records(tmp_path, layout):
    status, records = run_batch(tmp_path, SITES, floodfreq.Data().folder, "--interval", "84")
    assert status == 2
    sites = pandas.read_csv(io.StringIO(SITES), dtype=str, keep_default_na=False)
    frame = DATA.estimate_frame(sites, layout=layout, levels=[84])
    if layout == "wide":
        combined = records[records["part"].isin(["combined", ""])]
        assert len(frame) == 5
        q100 = combined[combined["return_period"] == "100.00"]
        assert frame["q100"].dropna().tolist() == q100["discharge"].astype(float).tolist()
        assert frame["q100_lo84"].dropna().tolist() == q100["lower_84"].astype(float).tolist()
        assert frame["method"].tolist() == ["regression", "adjusted", "weighted", "regression",
                                            None]
        # floodfreq-batch's wide layout: the same fields under the same names.
        status, records = run_batch(tmp_path, SITES, floodfreq.Data().folder, "--interval", "84",
                                    "--layout", "wide")
        assert status == 2
        assert len(records) == 5
    else:
        assert len(frame) == len(records) == 11 * 3 + 11 * 3 + 11 + 11 + 1
    batch_fields = [name for name in records.columns if name not in sites.columns and name != "line"]
    carried = list(sites.columns)
    assert list(frame.columns) == carried + batch_fields
    if layout == "wide":
        assert batch_fields[:3] == ["q1_25", "q1_25_lo50", "q1_25_hi50"]
        assert "q500_hi84" in batch_fields and batch_fields[-1] == "method"
    for field in batch_fields:
        ours = frame[field].tolist()
        if field == "sample_data":
            ours = ["true" if value else "false" for value in ours]
        elif frame[field].dtype == float:
            theirs = [float(t) if t else math.nan for t in records[field]]
            assert all(a == b or (math.isnan(a) and math.isnan(b)) for a, b in zip(ours, theirs)), field
            continue
        assert [value if value is not None else "" for value in ours] == records[field].tolist(), field


def test_a_frame_without_the_methods_keeps_its_columns():
    frame = DATA.estimate_frame({"region": ["PR"], "drainage_area": [14.5], "forest": [45.0]})
    assert "regression_discharge" not in frame.columns and "lower_84" not in frame.columns
    assert frame["part"].tolist() == ["combined"] * 11
    assert frame["method"].tolist() == ["regression"] * 11


# One site each way from Python, and its row in a sites file for floodfreq-batch.
ONE_SITE_CASES = [
    (dict(region={"PR": 0.7, "WC": 0.3}, **BASIN), "PR=70+WC=30,14.5,,45,4,15,,,"),
    (dict(region="A", drainage_area=10, land_slope=0.1, gaged={100: 5230.0}, gaged_years=42),
     "A,10,0.1,,,,5230,42,"),
    (dict(region="A", drainage_area=10, land_slope=0.1, gaged={100: 5230.0},
          gaged_var={100: 0.01}), "A,10,0.1,,,,5230,,0.01"),
    (dict(region="PR", drainage_area=14.5, forest=45.0, levels=[84, 99]), "PR,14.5,,45,,,,,"),
]


@pytest.mark.parametrize("given, cells", ONE_SITE_CASES)
def test_one_site_gives_the_batch_numbers(tmp_path, given, cells):
    header = ("site,region,drainage_area,land_slope,forest,impervious_area,d_soils,gaged_q100,"
              "gaged_years,gaged_var100\n")
    levels = [str(level) for level in given.get("levels", [])]
    options = [option for level in levels for option in ("--interval", level)]
    status, records = run_batch(tmp_path, header + "s," + cells + "\n", floodfreq.Data().folder,
                                *options)
    assert status == 0
    site = DATA.estimate(**given)
    combined = records[records["part"] == "combined"]
    assert len(combined) == len(site.rows) == 11
    for field in floodfreq.Row._fields[:-2]:
        assert combined[field].map(float).tolist() == [getattr(r, field) for r in site.rows], field
    assert combined["method"].tolist() == [r.method for r in site.rows]
    for level, interval in zip(levels, site.levels):
        assert combined[f"lower_{level}"].map(float).tolist() == list(interval.lower)
        assert combined[f"upper_{level}"].map(float).tolist() == list(interval.upper)
    for part in site.regions:
        own = records[records["part"] == part.code]
        assert own["discharge"].map(float).tolist() == [r.discharge for r in part.estimate.rows]
    if "gaged" in given:
        weighted = combined[combined["method"] == "weighted"]
        assert weighted["gaged_discharge"].map(float).tolist() == [5230.0]
        assert weighted["regression_discharge"].map(float).tolist() == [
            w.regression.discharge for w in site.weightings]
