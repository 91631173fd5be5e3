// How the findings name return periods, groups and regions.
#pragma once

#include <string>
#include <string_view>

#include "data/region_code.h"
#include "data/regression_data_file.h"
#include "textio/io_failure.h"

namespace floodfreq::check {

/// Return period `period` (from 0) as the findings name it: "the 25-year return period".
std::string period_text(int period);

/// What `group` of a section holds: "the t values", "the coefficients of the
/// 25-year return period", "row 2 of the covariance matrix of the 25-year
/// return period".
std::string group_text(const SectionGroup& group);

/// An error number with its meaning: "error 59 (syntax error in a free-form value)".
std::string error_text(ErrorNumber number);

/// What a value that a read fails on with `number` is: " is not a number: " (59)
/// or " is too large to be read: " (62, an integer or repeat count beyond 32 bits).
const char* not_a_number(ErrorNumber number);

/// `text` between apostrophes, every byte that is not printable ASCII written
/// as \xNN, so that a finding never carries raw file bytes to a terminal or
/// into JSON.
std::string quoted(std::string_view text);

/// A region code as the findings show it: quoted("PR").
inline std::string code_text(const RegionCode& code) {
  return quoted(as_text(code));
}

/// A value as the findings show it: the shortest text that reads back as the
/// same single-precision value ("0.0215937", "-1", "inf").
std::string value_text(float value);

/// "1st", "2nd", "3rd", "4th", ...: the place of value `index` (from 0).
std::string ordinal(std::size_t index);

}  // namespace floodfreq::check
