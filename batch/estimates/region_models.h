// The regression models of the regions a batch uses, each loaded when first asked for.
#pragma once

#include <array>
#include <optional>
#include <string>

#include "data/region_model.h"
#include "estimate/regions.h"

namespace floodfreq::batch {

/// The regression models of the regions a batch uses, each loaded from the
/// regression data file when the first site of its region asks for it, so
/// that a file may lack the sections of regions no site uses.
class RegionModels {
 public:
  /// The models of the regression data file `path`.
  explicit RegionModels(std::string path) : path_(std::move(path)) {}

  /// The model of `region`, loaded on the first call. Throws BatchFailure
  /// naming the file, the line and the reason when it cannot be loaded.
  const RegionModel& of(const RegionDefinition& region);

 private:
  std::string path_;
  std::array<std::optional<RegionModel>, kRegions.size()> models_;
};

}  // namespace floodfreq::batch
