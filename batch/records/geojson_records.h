// The GeoJSON records of a batch: one point feature per site with flat properties.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "api/site_columns.h"
#include "api/site_row.h"
#include "batch/records/record_writer.h"
#include "record/json_writer.h"

namespace floodfreq::batch {

/// Sites as a GeoJSON FeatureCollection of one Point feature per site, one
/// feature a line, with the run's provenance as the foreign member
/// `floodfreq` ({program, data}). A feature's properties are flat, so that they
/// survive a shapefile: the fields of the site's row by column name (named as
/// record::carried_names names them beside the properties that follow, and
/// typed as record::write_carried_cell writes them), `region`, `proximity`,
/// `warnings` (codes joined by semicolons), `error`, `sample_data`, for each
/// return period T `qT`, `qT_lo90` and `qT_hi90` (discharge and 90 percent
/// bounds, reals; null for a site not estimated) and `qT_loL`, `qT_hiL` for
/// each further level L (see level_label), then `method` (see
/// estimate_method_code; null for a site not estimated). A site without a
/// point (see SiteOutcome::point and place_site) has a null geometry.
class GeoJsonRecordWriter : public RecordWriter {
 public:
  /// Throws BatchFailure when `run.columns` has no coordinate columns.
  explicit GeoJsonRecordWriter(const RunDescription& run);
  void begin(std::string& out) override;
  void site(std::string& out, const SiteOutcome& outcome) override;
  void end(std::string& out) override;
  /// The collection ends with the foreign members "complete": false and
  /// "failure" after its features (see record::write_failure_members).
  void end_after_failure(std::string& out, std::string_view failure) override;

 private:
  RunDescription run_;
  // The property names of each return period: its discharge, its 90 percent
  // bounds, then the lower and upper bound at each further level.
  std::vector<std::vector<std::string>> period_names_;
  // The property names of the input columns, and their types.
  std::vector<record::JsonKey> carried_;
  std::vector<api::ColumnType> types_;
  std::string scratch_;  // where the writer points before the first call
  record::JsonWriter json_;
};

}  // namespace floodfreq::batch
