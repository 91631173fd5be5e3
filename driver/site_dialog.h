// One site's dialog: what a region keeps, its characteristics asked, its estimate and report.
#pragma once

#include "data/regression_data_file.h"
#include "driver/proximity_dialog.h"
#include "estimate/regions.h"
#include "estimate/site_estimate.h"
#include "report/report_streams.h"
#include "textio/channel.h"

namespace floodfreq {

/// What a region keeps for the whole run: its model as last loaded and the
/// answers of its last site. An answer that supplies no value leaves the
/// previous site's; before the region's first site the characteristics are 0,
/// the proximity answer means no and the station number is 0.
struct RegionState {
  RegionModel model;
  Characteristics characteristics{};
  ProximityAnswers proximity;
};

/// The streams the dialog of one site uses.
struct SiteStreams {
  InputChannel& console_in;
  OutputChannel& console_out;
  ReportStreams& report;
  /// The regression data file's channel, opened and closed for each site.
  InputChannel& regression_data;
  StationSource& stations;
  /// The regression data file's path.
  std::string_view regression_data_file = kRegressionDataFile;
};

/// One site of region `region` (whose code is `code`): loads the region's
/// model, asks the characteristics and the nearby station, and writes the
/// site's report: header, estimate rows, interval table, proximity line and
/// warnings. Region PU's gate ends the program for an impervious area below
/// 10 percent.
void estimate_region(SiteStreams& streams, const RegionCode& code, const RegionDefinition& region,
                     RegionState& state);

}  // namespace floodfreq
