// The regression models of a batch's regions, loaded on first use.
#include "batch/estimates/region_models.h"

#include "batch/estimates/data_files.h"

namespace floodfreq::batch {

const RegionModel& RegionModels::of(const RegionDefinition& region) {
  std::optional<RegionModel>& model = models_[region_index(region)];
  if (!model) model = load_model_of(path_, region);
  return *model;
}

}  // namespace floodfreq::batch
