// One site's dialog and report.
#include "driver/site_dialog.h"

#include "driver/run_end.h"
#include "estimate/return_periods.h"
#include "report/layouts.h"
#include "textio/free_form.h"

namespace floodfreq {
namespace {

// Takes one site from its questions to its finished report. The answers go into the region's kept
// state, and the gate, the header, the estimate and the range warnings all read them from there.
// The order matters: the gate needs the characteristics, and the closing lines need the status and
// counts that are known only after the estimates have run.
void ask_characteristics(SiteStreams& streams, const RegionDefinition& region,
                         Characteristics& characteristics) {
  write_free_line(streams.console_out, {" ENTER watershed characteristics for site"});
  for (std::size_t c = 0; c < region.asked().size(); ++c) {
    write_free_line(streams.console_out, {region.asked()[c].prompt});
    read_free(streams.console_in, {FreeTarget::real(characteristics[c])});
  }
}

// The urban gate: a site below the region's minimum is sent to the rural
// equations, and the program ends once the user has answered.
void apply_gate(SiteStreams& streams, const RegionDefinition& region,
                const Characteristics& characteristics) {
  const SiteGate& gate = region.gate;
  // The test is a negated "less than", so a value equal to the minimum passes, and so does a NaN.
  // With a minimum of 10, 10.0 goes on and 9.9 is stopped.
  if (!gate.applies ||
      !(characteristics[static_cast<std::size_t>(gate.characteristic)] < gate.minimum)) {
    return;
  }
  write_free_line(streams.console_out,
                  {"Impervious area should be greater than 10% to use urban equations."});
  write_free_line(streams.console_out, {"Use Piedmont Rural equations instead."});
  // The reply is never examined; the read only makes the program wait.
  char answer = ' ';
  read_free(streams.console_in, {FreeTarget::text(&answer, 1)});
  // This throws, so control does not return to estimate_region and no header is written for the
  // site.
  end_program();
}

void write_header(ReportStreams& report, const RegionDefinition& region,
                  const Characteristics& characteristics) {
  std::array<std::string_view, kMostCharacteristics> labels;
  std::array<float, kMostCharacteristics> values{};
  std::size_t shown = 0;
  // Starts at 1 because the drainage area, characteristic 0, is passed to the header on its own.
  for (std::size_t c = 1; c < region.asked().size(); ++c) {
    if (region.asked()[c].header_label.empty()) continue;
    labels[shown] = region.asked()[c].header_label;
    // Labels and values share one index, so they stay paired when an unlabeled characteristic is
    // skipped. If the first of three has no label, the other two fill slots 0 and 1 and `shown`
    // ends at 2.
    values[shown++] = characteristics[c];
  }
  write_report_header(report, region.name, characteristics[0], std::span(labels.data(), shown),
                      std::span(values.data(), shown), region.skew);
}

}  // namespace

void estimate_region(SiteStreams& streams, const RegionCode& code, const RegionDefinition& region,
                     RegionState& state) {
  load_region_model(streams.regression_data, code, region.p, state.model,
                    streams.regression_data_file);
  ask_characteristics(streams, region, state.characteristics);
  apply_gate(streams, region, state.characteristics);
  const bool adjust =
      ask_proximity_station(streams.console_in, streams.console_out, state.proximity);
  write_header(streams.report, region, state.characteristics);

  // The kept station number may come from an earlier site, so it is used only on yes. The default
  // object has status NotAsked and changes nothing.
  const ProximityAdjustment proximity =
      adjust ? ProximityAdjustment(streams.stations, state.proximity.station_number, region.code[0],
                                   state.characteristics[0])
             : ProximityAdjustment();
  SiteEstimate site(region, state.model, state.characteristics, proximity);
  std::array<EstimateRow, kReturnPeriodCount> rows;
  // Runs in ascending order, as the proximity adjustment expects. The rows are kept because the
  // interval table is written only after the last estimate row.
  for (int i = 0; i < kReturnPeriodCount; ++i) {
    const EstimateRow& row = rows[static_cast<std::size_t>(i)] = site.estimate(i);
    write_estimate_row(streams.report, {row.return_period, row.discharge, row.sep_percent,
                                        row.years_of_record, row.sep_log});
  }
  write_interval_heading(streams.report);
  for (const EstimateRow& row : rows) {
    write_interval_row(streams.report, row.return_period, row.lower, row.upper);
  }
  // The local `proximity` is const and keeps its starting status, so the outcome of the lookups
  // has to be read from the site.
  write_proximity_message(streams.report, site.proximity());
  if (site.beyond_observed()) write_beyond_observed_warning(streams.report);
  if (site.negative_leverage_count() > 0) {
    write_negative_leverage_warning(streams.report, site.negative_leverage_count());
  }
  // Unlike the gate, a characteristic out of range does not stop the site: the results stand and a
  // warning follows them.
  const RangeWarnings warnings = range_warnings(region, state.characteristics);
  for (const Characteristic* characteristic : warnings.outside()) {
    write_range_warning(streams.report, characteristic->warning);
  }
}

}  // namespace floodfreq
