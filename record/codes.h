// The short codes and the words of a site's result that every output shares:
// the proximity outcome, the warnings, and why a site or a table cannot be
// read.
#pragma once

#include <string>
#include <string_view>

#include "api/site_answer.h"
#include "api/site_columns.h"
#include "api/site_failure.h"
#include "estimate/proximity.h"

namespace floodfreq::record {

/// The short code of a proximity outcome: "not_asked", "adjusted",
/// "unknown_station" or "area_too_different".
std::string_view proximity_code(ProximityStatus status);

/// Appends the short code of `warning`: "beyond_observed_data",
/// "negative_leverage:N" (N return periods), "<column>_out_of_range"
/// (drainage_area_out_of_range, land_slope_out_of_range, ...), and for the
/// station's warnings the proximity codes "unknown_station" and
/// "area_too_different".
void append_warning_code(std::string& out, const api::Warning& warning);

/// Whether the `warnings` field lists `warning`: all but the station's, which
/// the `proximity` field tells.
bool listed_in_warnings(const api::Warning& warning);

/// The proximity field of an estimate: proximity_code of its outcome; for a
/// basin across regions, its regions' outcome when they share one, else
/// "mixed" (each region's records tell its own).
std::string_view proximity_field(const api::Estimate& estimate);

/// The short code of a row's method: "regression", "adjusted" or "weighted".
std::string_view method_code(api::RowMethod method);

/// The method of an estimate as a whole, for records of one site (GeoJSON
/// properties): "weighted" when a row is, else "adjusted" when a row is, else
/// "regression".
std::string_view estimate_method_code(const api::Estimate& estimate);

/// The warning of a site whose plot could not be written.
inline constexpr std::string_view kPlotFailed = "plot_failed";

/// The warnings of a site whose coordinates give no point: numbers outside
/// the ranges of degrees (±90 latitude, ±180 longitude), most likely those of
/// a projected system; or numbers that the reprojection from the system named
/// cannot turn into degrees.
inline constexpr std::string_view kCoordinatesNotDegrees = "coordinates_not_degrees";
inline constexpr std::string_view kCoordinatesNotReprojected = "coordinates_not_reprojected";

/// The warning of a site whose station does not fit the station-ratio file's
/// 32-bit numbers (estimated without the adjustment).
inline constexpr std::string_view kStationBeyond32Bits = "station_beyond_32_bits";

/// The short code of a site's problem, a name for programs and counts
/// ("cell_empty", "not_a_number", "unknown_region"): the problem's name in
/// lower case with underscores.
std::string_view site_problem_code(api::SiteProblem problem);

/// Why a site cannot be estimated, in words ("land_slope is empty; region A
/// needs it", "unknown region \"ZZ\" (expected A, B, PR, PU, WC or EC)").
std::string site_failure_text(const api::SiteFailure& failure);

/// Why the names of a table's columns do not make a table of sites, in words
/// ("the header has no column site", "unknown column \"Statoin\" (did you mean
/// \"station\"?)").
std::string columns_failure_text(const api::ColumnsFailure& failure);

}  // namespace floodfreq::record
