#include "batch/estimates/region_models.h"

namespace floodfreq::batch {

std::size_t RegionModels::index(const RegionDefinition& region) {
  return static_cast<std::size_t>(&region - kRegions.data());
}

void RegionModels::set(const RegionDefinition& region, const RegionModel& model) {
  models_[index(region)] = model;
}

bool RegionModels::has(const RegionDefinition& region) const {
  return models_[index(region)].has_value();
}

const RegionModel& RegionModels::of(const RegionDefinition& region) const {
  return *models_[index(region)];
}

}  // namespace floodfreq::batch
