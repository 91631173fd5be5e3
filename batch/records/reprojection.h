// Coordinates of another reference system made WGS 84 longitude and latitude,
// by PROJ when the build has it.
#pragma once

#include <array>
#include <memory>
#include <optional>

namespace floodfreq::batch {

/// Whether this build reprojects coordinates (it was built with PROJ).
bool reprojection_available();

/// The reprojection of the coordinates of one reference system, by its EPSG
/// code, to WGS 84 longitude and latitude in degrees (EPSG:4326), x being the
/// easting (or longitude) and y the northing (or latitude) whatever the
/// system's own axis order. Only the transformation grids installed on the
/// machine are used, whatever PROJ_NETWORK says: nothing is downloaded.
class Reprojection {
 public:
  /// Throws BatchFailure when the build cannot reproject, or when PROJ knows no
  /// system of the code or no way from it to WGS 84.
  explicit Reprojection(int epsg);
  ~Reprojection();
  Reprojection(const Reprojection&) = delete;
  Reprojection& operator=(const Reprojection&) = delete;

  /// [longitude, latitude] of the point (x, y); none when it has none (out of
  /// the system's domain, say).
  std::optional<std::array<double, 2>> degrees(double x, double y) const;

 private:
  struct State;
  std::unique_ptr<State> state_;
};

}  // namespace floodfreq::batch
