// The warnings of an estimate.
#include "api/site_answer.h"

namespace floodfreq::api {

const Warning* Warnings::find(WarningKind kind) const {
  for (const Warning& warning : *this) {
    if (warning.kind == kind) return &warning;
  }
  return nullptr;
}

}  // namespace floodfreq::api
