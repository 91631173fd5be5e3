// Loading a region's model and the station table from the data files of a batch.
#include "batch/estimates/data_files.h"

#include <charconv>
#include <cmath>
#include <filesystem>
#include <span>

#include "batch/common/batch_failure.h"
#include "data/regression_data_file.h"
#include "data/station_ratio_file.h"
#include "textio/io_failure.h"

namespace floodfreq::batch {
namespace {

// A failure of the data file `path` with `message`, which ends with a hint to
// run the checker of the data files on the file's folder.
BatchFailure data_file_failure(std::string message, const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  message += "; to find every fault of the data files, run floodfreq-check --data ";
  message += folder.empty() ? "." : folder;
  return BatchFailure{std::move(message)};
}

// The failure of reading the data file `path`: the file, the line it had
// reached, the error number and what it means, and the cause when known.
BatchFailure data_file_failure(const IoFailure& failure, const std::string& path) {
  std::string message = path;
  if (failure.line > 0) message += ", line " + std::to_string(failure.line);
  message += ": severe (" + std::to_string(static_cast<int>(failure.number)) + "): ";
  message += error_message(failure.number);
  if (!failure.detail.empty()) message += " (" + failure.detail + ")";
  return data_file_failure(std::move(message), path);
}

// The lines a read took: "line 7", or "lines 7 to 9".
std::string lines_of(std::int64_t first, std::int64_t last) {
  if (first <= 0 || first == last) return "line " + std::to_string(last);
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

// Throws BatchFailure, naming the file and the lines, when one of `values`
// that a read of `what` loaded is not a finite number.
void require_finite(std::span<const float> values, std::string_view what, const std::string& path,
                    const std::string& lines) {
  for (const float value : values) {
    if (std::isfinite(value)) continue;
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, value);
    throw data_file_failure(path + ", " + lines + ": " + std::string(what) +
                                " is not a finite number (" + std::string(text, written.ptr) + ")",
                            path);
  }
}

std::string_view group_words(SectionGroup::Kind kind) {
  switch (kind) {
    case SectionGroup::Kind::TValues:
      return "a t value";
    case SectionGroup::Kind::StandardErrors:
      return "a standard error (squared)";
    case SectionGroup::Kind::Coefficients:
      return "a regression coefficient";
    case SectionGroup::Kind::CovarianceRow:
      return "a covariance";
  }
  return "a value";
}

// Reads the section of `region` as the console program reads it, and requires
// every value to be finite.
void read_finite_section(InputChannel& channel, const RegionDefinition& region, RegionModel& model,
                         const std::string& path) {
  FreeReadTrace trace;
  read_section(channel, region.p, model, trace,
               [&](const SectionGroup& group, const FreeReadTrace& read) {
                 const bool squared = group.kind == SectionGroup::Kind::StandardErrors;
                 const int size = group_size(group, region.p);
                 std::array<float, kReturnPeriodCount> values{};
                 for (int k = 0; k < size; ++k) {
                   const float value = group_value(model, group, k);
                   values[static_cast<std::size_t>(k)] = squared ? value * value : value;
                 }
                 require_finite(std::span(values.data(), static_cast<std::size_t>(size)),
                                group_words(group.kind), path,
                                lines_of(read.first_line, channel.line_number()));
               });
}

}  // namespace

RegionModel load_model_of(const std::string& path, const RegionDefinition& region) {
  RegionModel model;
  InputChannel channel(kRegressionDataChannel);
  try {
    channel.open_existing(path);
    find_section(channel, region.code);
    read_finite_section(channel, region, model, path);
    channel.close();
  } catch (const IoFailure& failure) {
    throw data_file_failure(failure, path);
  }
  return model;
}

StationTable load_station_table(const std::string& path) {
  InputChannel channel(kStationRatioChannel);
  try {
    channel.open_existing(path);
    return StationTable(
        read_station_entries(channel, [&](const StationRatioRecord& entry, std::int64_t line) {
          const std::string where = lines_of(0, line);
          require_finite(std::span(&entry.drainage_area, 1), "a drainage area", path, where);
          require_finite(entry.ratio, "a ratio", path, where);
          require_finite(entry.years, "a years of record", path, where);
        }));
  } catch (const IoFailure& failure) {
    throw data_file_failure(failure, path);
  }
}

}  // namespace floodfreq::batch
