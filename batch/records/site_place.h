// Where a site lies on the map: the point of its coordinate cells in WGS 84
// degrees, reprojected when they are in another system, or why it has none.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "api/site_columns.h"
#include "api/site_row.h"
#include "batch/records/reprojection.h"

namespace floodfreq::batch {

/// The place of a site.
struct SitePlace {
  /// [longitude, latitude] in decimal degrees; none without valid coordinates.
  std::optional<std::array<double, 2>> point;
  /// Why coordinates that are numbers give no point (a warning code of
  /// record/codes.h: kCoordinatesNotDegrees, kCoordinatesNotReprojected);
  /// empty when they give one, or when the cells hold no numbers at all.
  std::string_view warning;
};

/// The place of the site of `row` by the coordinate columns of `columns`
/// (numbers with the table's decimal mark, blanks around them and a leading
/// plus sign allowed): degrees, the latitude within ±90 and the longitude
/// within ±180; or, with `reprojection`, x and y of its system reprojected.
SitePlace place_site(const api::SiteRow& row, const api::SiteColumns& columns,
                     const Reprojection* reprojection = nullptr);

}  // namespace floodfreq::batch
