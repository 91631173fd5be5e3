// The place of a site from its coordinate cells.
#include "batch/records/site_place.h"

#include <cmath>

#include "api/cell_numbers.h"
#include "record/codes.h"

namespace floodfreq::batch {

// Reads the latitude and longitude cells as numbers, then either reprojects them or checks them as
// degrees; a warning arises only after both cells have parsed.
SitePlace place_site(const api::SiteRow& row, const api::SiteColumns& columns,
                     const Reprojection* reprojection) {
  if (!columns.latitude || !columns.longitude) return {};
  // A row may hold fewer cells than the columns expect, and indexing inputs past its end would be
  // undefined.
  if (*columns.latitude >= row.inputs.size() || *columns.longitude >= row.inputs.size()) return {};
  const auto y = api::read_cell_coordinate(row.inputs[*columns.latitude], columns.decimal_mark);
  const auto x = api::read_cell_coordinate(row.inputs[*columns.longitude], columns.decimal_mark);
  if (!y || !x) return {};
  if (reprojection != nullptr) {
    const auto point = reprojection->degrees(*x, *y);
    if (!point) return {std::nullopt, record::kCoordinatesNotReprojected};
    return {point, {}};
  }
  // The limits themselves pass: latitude -90 with longitude 180 gives a point, 90.01 does not.
  if (std::fabs(*y) > 90.0 || std::fabs(*x) > 180.0) {
    return {std::nullopt, record::kCoordinatesNotDegrees};
  }
  return {std::array<double, 2>{*x, *y}, {}};
}

}  // namespace floodfreq::batch
