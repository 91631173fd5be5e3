// The warnings of an estimate and the weighting of its rows.
#include "api/site_answer.h"

namespace floodfreq::api {

const Warning* Warnings::find(WarningKind kind) const {
  for (const Warning& warning : *this) {
    if (warning.kind == kind) return &warning;
  }
  return nullptr;
}

const GagedWeighting* Estimate::weighting(std::size_t i) const {
  for (const GagedWeighting& weighted : weightings) {
    if (weighted.period == i) return &weighted;
  }
  return nullptr;
}

}  // namespace floodfreq::api
