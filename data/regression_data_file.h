// The reader of the regression data file: section headers, the groups of a section, the load.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "data/data_folder.h"
#include "data/region_code.h"
#include "data/region_model.h"
#include "textio/channel.h"
#include "textio/free_form.h"

namespace floodfreq {

/// The header line of a section of the regression data file.
struct SectionHeader {
  RegionCode code = {' ', ' '};
  /// The data lines that the header says its section holds.
  std::int32_t count = 0;
};

/// Reads the next line of `channel` as a section header: the code in columns 1
/// to 2, the count in columns 4 to 5 (blanks ignored, all blanks 0). Ends the run
/// with error 24 when there is no line and 64 for a count that is not an integer.
SectionHeader read_section_header(InputChannel& channel);

/// Passes over `count` data lines of a section that is not the one wanted: that
/// many free-form reads of one real value, each taking the next line that holds
/// a value and ignoring the rest of it (nothing for a count of 0 or less).
void pass_over_section(InputChannel& channel, std::int32_t count);

/// Reads section headers from the channel's position on until the one of
/// `code`, passing over every other section by its count. The channel is left
/// after the header line found, so that its line_number() is the header's.
void find_section(InputChannel& channel, const RegionCode& code);

/// One free-form read of a section: the values it fills.
struct SectionGroup {
  enum class Kind : std::uint8_t {
    TValues,         ///< the four t values
    StandardErrors,  ///< the eleven model standard errors
    Coefficients,    ///< the coefficients of one return period
    CovarianceRow,   ///< one row of one return period's covariance matrix
  };
  Kind kind = Kind::TValues;
  /// The return period (from 0) of a coefficient group or covariance row.
  int period = 0;
  /// The row (from 0) of a covariance row.
  int row = 0;
};

/// Number of groups of a section for p explanatory variables: the t values,
/// the standard errors, eleven coefficient groups and eleven covariance blocks
/// of p + 1 rows.
constexpr int section_group_count(int p) {
  return 2 + kReturnPeriodCount + kReturnPeriodCount * (p + 1);
}

/// Group `index` (from 0, in the order read) of a section for p explanatory
/// variables.
SectionGroup section_group(int p, int index);

/// Number of values of `group` for p explanatory variables.
int group_size(const SectionGroup& group, int p);

/// Where value `k` (from 0) of `group` goes in `model`.
float& group_value(RegionModel& model, const SectionGroup& group, int k);
/// Value `k` (from 0) of `group` in `model`.
inline float group_value(const RegionModel& model, const SectionGroup& group, int k) {
  return group_value(const_cast<RegionModel&>(model), group, k);
}

/// One free-form read of `group` into `model`, noting in `trace` where its
/// values came from. The standard errors are read as they stand (see
/// read_section).
void read_section_group(InputChannel& channel, const SectionGroup& group, int p, RegionModel& model,
                        FreeReadTrace& trace);

/// What a section's read shows of each group once its values are in the
/// model: the group and where its values came from. The standard errors are
/// shown as they stand, before they are squared.
using SectionGroupVisitor =
    std::function<void(const SectionGroup& group, const FreeReadTrace& trace)>;

/// Reads a section's groups for p explanatory variables from the channel's
/// position on, in the order of the file, squaring the standard errors into
/// model_error_variance. `visit`, when given, sees each group after its read;
/// `trace` is that of the last read (the one that failed, when one raises).
void read_section(InputChannel& channel, int p, RegionModel& model, FreeReadTrace& trace,
                  const SectionGroupVisitor& visit = {});
/// read_section without a visitor.
void read_section(InputChannel& channel, int p, RegionModel& model);

/// Loads the section of region `code` from the regression data file into
/// `model`: opens the file on `channel`, passes over other regions' sections by
/// their header counts, reads the section's t values, standard errors (squared
/// into model_error_variance), coefficient groups and covariance blocks for p
/// explanatory variables, and closes the file. A value that a read leaves
/// unset keeps what `model` held. Every failure raises an IoFailure: a missing file
/// (29), no such section or a short one (24), a bad count (64), a value that is
/// not a number (59), a repeat count beyond 32 bits (62).
/// `file_name` names the file to read; the program reads kRegressionDataFile
/// in the working folder.
void load_region_model(InputChannel& channel, const RegionCode& code, int p, RegionModel& model,
                       std::string_view file_name = kRegressionDataFile);

}  // namespace floodfreq
