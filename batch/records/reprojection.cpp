// Reprojection to WGS 84 by PROJ, or none in a build without it.
#include "batch/records/reprojection.h"

#include <cmath>
#include <string>

#include "batch/common/batch_failure.h"

#if FLOODFREQ_HAVE_PROJ
#include <proj.h>
#endif

namespace floodfreq::batch {

#if FLOODFREQ_HAVE_PROJ

struct Reprojection::State {
  PJ_CONTEXT* context = nullptr;
  PJ* transform = nullptr;

  ~State() {
    if (transform != nullptr) proj_destroy(transform);
    if (context != nullptr) proj_context_destroy(context);
  }
};

bool reprojection_available() {
  return true;
}

Reprojection::Reprojection(int epsg) : state_(std::make_unique<State>()) {
  const std::string from = "EPSG:" + std::to_string(epsg);
  state_->context = proj_context_create();
  // PROJ's messages are its own: the failure below says what matters.
  proj_log_level(state_->context, PJ_LOG_NONE);
  // Only the grids installed on the machine: a run gives the same points
  // online and offline, and never waits on a download.
  proj_context_set_enable_network(state_->context, 0);
  PJ* direct = proj_create_crs_to_crs(state_->context, from.c_str(), "EPSG:4326", nullptr);
  if (direct == nullptr) {
    throw BatchFailure{"--crs " + from +
                       ": no reference system of that code, or no way from it "
                       "to WGS 84 (EPSG:4326) that PROJ knows"};
  }
  // Easting and northing in, longitude and latitude out, whatever the order
  // of the systems' axes.
  state_->transform = proj_normalize_for_visualization(state_->context, direct);
  proj_destroy(direct);
  if (state_->transform == nullptr) {
    throw BatchFailure{"--crs " + from + ": PROJ cannot order its axes as x and y"};
  }
}

std::optional<std::array<double, 2>> Reprojection::degrees(double x, double y) const {
  proj_errno_reset(state_->transform);
  const PJ_COORD point = proj_trans(state_->transform, PJ_FWD, proj_coord(x, y, 0, 0));
  const double longitude = point.xy.x;
  const double latitude = point.xy.y;
  if (proj_errno(state_->transform) != 0 || !std::isfinite(longitude) || !std::isfinite(latitude) ||
      std::fabs(longitude) > 180.0 || std::fabs(latitude) > 90.0) {
    return std::nullopt;
  }
  return std::array<double, 2>{longitude, latitude};
}

#else

struct Reprojection::State {};

bool reprojection_available() {
  return false;
}

Reprojection::Reprojection(int epsg) {
  throw BatchFailure{"--crs EPSG:" + std::to_string(epsg) +
                     ": this build reprojects no coordinates (built without PROJ)"};
}

std::optional<std::array<double, 2>> Reprojection::degrees(double, double) const {
  return std::nullopt;
}

#endif

Reprojection::~Reprojection() = default;

}  // namespace floodfreq::batch
