// The summary of a run: what it read, estimated, refused and warned of.
#include "batch/run_summary.h"

#include "record/codes.h"

namespace floodfreq::batch {
namespace {

// A count and a noun, "1 site" or "3 sites".
std::string counted(std::size_t count, std::string_view one, std::string_view many) {
  return std::to_string(count) + " " + std::string(count == 1 ? one : many);
}

// The warning codes that tell of the input rather than of the estimate.
bool is_input_warning(std::string_view code) {
  return code == record::kStationBeyond32Bits || code == record::kCoordinatesNotDegrees ||
         code == record::kCoordinatesNotReprojected || code == record::kPlotFailed;
}

}  // namespace

void RunSummary::add(Counts& counts, std::string_view code) {
  for (auto& [known, count] : counts) {
    if (known == code) {
      ++count;
      return;
    }
  }
  counts.emplace_back(code, 1);
}

void RunSummary::count(const record::SiteOutcome& outcome, const api::SiteFailure* failure,
                       bool placed) {
  ++read_;
  if (placed && !outcome.point) ++unplaced_;
  if (!outcome.place_warning.empty()) {
    add(warnings_, outcome.place_warning);
    input_warnings_ = true;
  }
  if (outcome.estimate == nullptr) {
    add(failures_, failure ? record::site_problem_code(failure->problem) : "site_failure");
    return;
  }
  ++estimated_;
  record::for_each_record_warning(outcome, [&](std::string_view code) {
    if (code == outcome.place_warning) return;  // counted above, estimated or not
    // A count of return periods is no kind of its own.
    add(warnings_, code.substr(0, code.find(':')));
    input_warnings_ = input_warnings_ || is_input_warning(code);
  });
}

bool RunSummary::worth_telling() const {
  return estimated_ < read_ || unplaced_ > 0 || input_warnings_;
}

std::string RunSummary::text() const {
  std::string text =
      counted(read_, "site", "sites") + " read, " + std::to_string(estimated_) + " estimated";
  if (estimated_ < read_) {
    text += ", " + std::to_string(read_ - estimated_) + " not estimated (";
    std::string_view separator;
    for (const auto& [code, count] : failures_) {
      text += std::string(separator) + std::to_string(count) + " " + code;
      separator = ", ";
    }
    text += ": the error field of each record says why)";
  }
  if (!warnings_.empty()) {
    text += "; warnings: ";
    std::string_view separator;
    for (const auto& [code, count] : warnings_) {
      text += std::string(separator) + std::to_string(count) + " " + code;
      separator = ", ";
    }
  }
  if (unplaced_ > 0) {
    text += "; " + counted(unplaced_, "feature", "features") + " without a point";
  }
  for (const auto& [code, count] : warnings_) {
    if (code == record::kCoordinatesNotDegrees) {
      text += " (coordinates outside the ranges of degrees: --crs EPSG:N names their system)";
    }
  }
  return text;
}

}  // namespace floodfreq::batch
