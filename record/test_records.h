// A sample run for the tests of the record writers: a table's columns, a
// provenance, an estimated site, one refused and the estimate they share.
#pragma once

#include <string>
#include <vector>

#include "api/site_columns.h"
#include "api/site_row.h"
#include "record/record_writer.h"

namespace floodfreq::record::testing {

/// The columns of a table whose names are `names`, which must make one.
inline api::SiteColumns columns_of(std::vector<std::string> names) {
  return std::get<api::SiteColumns>(api::find_site_columns(names));
}

/// An estimate of region A: every row the same but the return period, adjusted
/// toward a station, beyond the observed data, with two negative leverages and
/// both characteristics out of range.
inline api::Estimate sample_estimate() {
  api::Estimate estimate;
  estimate.region = &kRegions[0];
  estimate.characteristics = {0.5f, 0.3f, 0.0f};
  for (std::size_t i = 0; i < estimate.rows.size(); ++i) {
    EstimateRow& row = estimate.rows[i];
    row = EstimateRow{};
    row.return_period = i == 0 ? 1.25f : 500.0f;
    row.discharge = 523.456f;
    row.sep_percent = 8.94f;
    row.sep_log = 0.0385f;
    row.years_of_record = 39.664f;
    row.lower = {260.0f, 253.0f, 238.0f, 231.0f};
    row.upper = {293.0f, 301.0f, 321.0f, 1.0e7f};
  }
  estimate.proximity.status = ProximityStatus::Adjusted;
  estimate.proximity.station = 1589000;
  estimate.methods.fill(api::RowMethod::Adjusted);
  estimate.warnings.add({.kind = api::WarningKind::BeyondObservedData});
  estimate.warnings.add({.kind = api::WarningKind::NegativeLeverage, .count = 2});
  for (const Characteristic& characteristic : kRegions[0].asked()) {
    estimate.warnings.add(
        {.kind = api::WarningKind::OutOfObservedRange, .characteristic = &characteristic});
  }
  return estimate;
}

/// A basin 60 percent in region A (the sample estimate) and 40 percent in B
/// (its rows halved, not adjusted, beyond the observed data), whose own rows
/// are those of the sample with the 100-year row weighted with a gaged
/// estimate, and with the intervals at one further level.
inline api::Estimate sample_basin() {
  api::Estimate a = sample_estimate();
  api::Estimate b = sample_estimate();
  b.region = &kRegions[1];
  b.proximity.status = ProximityStatus::UnknownStation;
  b.methods.fill(api::RowMethod::Regression);
  b.warnings = {};
  b.warnings.add({.kind = api::WarningKind::UnknownStation, .station = 1589000});
  b.warnings.add({.kind = api::WarningKind::BeyondObservedData});
  for (EstimateRow& row : b.rows)
    row.discharge = row.discharge / 2.0f;
  api::LevelBounds level{.percent = 84.0};
  level.lower.fill(250.0f);
  level.upper.fill(1100.5f);
  a.levels = {level};
  b.levels = {level};
  api::Estimate basin = sample_estimate();
  basin.region = nullptr;
  basin.warnings = {};
  basin.levels = {level};
  basin.methods[8] = api::RowMethod::Weighted;
  api::GagedWeighting weighting{.period = 8, .gaged_discharge = 5230.0f, .gaged_years = 42.0f};
  weighting.regression = basin.rows[8];
  weighting.regression.discharge = 2270.0f;
  basin.weightings = {weighting};
  basin.parts.push_back({60.0f, 0.6f, a});
  basin.parts.push_back({40.0f, 0.4f, b});
  return basin;
}

/// The table of the sample run, and its provenance.
struct SampleRun {
  api::SiteColumns columns = columns_of({" Site ", "region", "drainage_area", "land_slope",
                                         "station", "lat", "lon", "reach code", "forest"});
  Provenance provenance{
      "floodfreq-batch",
      "9.8.7",
      {{"d/mdregdat.txt", std::string(64, 'a')}, {"d/velkarratnew.dat", std::string(64, 'b')}}};
  RunDescription description() const { return {columns, provenance}; }
};

/// The sample site as read from the SampleRun's table.
inline api::SiteRow sample_site() {
  api::SiteRow row;
  row.id = "Main St, \"old\" bridge";
  row.line = 7;
  row.region_text = "a";
  row.station_text = "01589000";
  row.inputs = {
      "Main St, \"old\" bridge", "a", "0.5", "0.3", "01589000", "39.5", "-77.25", "0207001", "45"};
  api::Site site;
  site.region = &kRegions[0];
  site.station = 1589000;
  row.site = site;
  return row;
}

/// A site of the table that names no region.
inline api::SiteRow refused_site() {
  api::SiteRow row;
  row.id = "x";
  row.line = 9;
  row.region_text = "zz";
  row.inputs = {"x", "zz", "1", "", "", "91", "0", "r", ""};
  row.site = api::SiteFailure{.problem = api::SiteProblem::UnknownRegion, .text = "zz"};
  return row;
}

/// The output of `writer` for the sample site, the refused one and the sample
/// again without a station, with an identifier that is not UTF-8, a plot
/// that failed and the mark of the bundled sample data.
inline std::string write_all(RecordWriter& writer, const api::Estimate& estimate) {
  std::string out;
  writer.begin(out);
  const api::SiteRow sample = sample_site();
  writer.site(out, {sample, &estimate});
  const api::SiteRow refused = refused_site();
  writer.site(out, {refused, nullptr, "unknown region \"zz\", say"});
  api::SiteRow unstationed = sample_site();
  unstationed.station_text.clear();
  unstationed.id = "bad \xFF byte";
  writer.site(out, {unstationed, &estimate, {}, true, true});
  writer.end(out);
  return out;
}

}  // namespace floodfreq::record::testing
