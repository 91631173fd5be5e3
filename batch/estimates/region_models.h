#pragma once

#include <array>
#include <optional>

#include "data/region_model.h"
#include "estimate/regions.h"

namespace floodfreq::batch {

/// The regression models of the regions a batch uses, each loaded once.
class RegionModels {
 public:
  /// Keeps `model` as the model of `region`.
  void set(const RegionDefinition& region, const RegionModel& model);
  /// Whether the model of `region` is held.
  bool has(const RegionDefinition& region) const;
  /// The model of `region`, which must be held.
  const RegionModel& of(const RegionDefinition& region) const;

 private:
  static std::size_t index(const RegionDefinition& region);

  std::array<std::optional<RegionModel>, kRegions.size()> models_;
};

}  // namespace floodfreq::batch
