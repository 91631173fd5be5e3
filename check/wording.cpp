// The wording of the findings.
#include "check/wording.h"

#include <cmath>

#include "estimate/return_periods.h"
#include "textio/shortest_text.h"

namespace floodfreq::check {

// The index goes straight into kReturnPeriods, so it must lie within that table. The years pass
// through value_text, which gives "1.5" or "25" without padding zeros.
std::string period_text(int period) {
  return "the " + value_text(kReturnPeriods[static_cast<std::size_t>(period)].years) +
         "-year return period";
}

std::string group_text(const SectionGroup& group) {
  switch (group.kind) {
    case SectionGroup::Kind::TValues:
      return "the t values";
    case SectionGroup::Kind::StandardErrors:
      return "the model standard errors";
    case SectionGroup::Kind::Coefficients:
      return "the coefficients of " + period_text(group.period);
    // Leaves the switch for the return below it, which gives every path a result; with no default
    // label, a compiler can warn of a kind added later.
    case SectionGroup::Kind::CovarianceRow:
      break;
  }
  // Rows are held from 0 and shown from 1: row 1 reads "row 2".
  return "row " + std::to_string(group.row + 1) + " of the covariance matrix of " +
         period_text(group.period);
}

std::string error_text(ErrorNumber number) {
  return "error " + std::to_string(static_cast<int>(number)) + " (" +
         std::string(error_message(number)) + ")";
}

// The text starts and ends with a blank, so it can stand between a value's name and the value. Any
// number other than kOutOfRange gets the second wording.
const char* not_a_number(ErrorNumber number) {
  return number == kOutOfRange ? " is too large to be read: " : " is not a number: ";
}

std::string quoted(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out = "'";
  for (const char c : text) {
    // Plain char may be signed: a byte such as 0xEF would then be negative, and its shifted value
    // would index kHex below 0.
    const auto byte = static_cast<unsigned char>(c);
    // The backslash is escaped as well, as \x5C, so that a literal "\x09" in a file can't be
    // mistaken for an escaped tab.
    if (byte >= 0x20 && byte < 0x7f && c != '\\') {
      out += c;
    } else {
      out += "\\x";
      out += kHex[byte >> 4];
      out += kHex[byte & 0xF];
    }
  }
  return out + "'";
}

std::string value_text(float value) {
  // Answers for every NaN, whatever its sign bit, with one text.
  if (std::isnan(value)) return "nan";
  return shortest_text(value);
}

std::string ordinal(std::size_t index) {
  const std::size_t n = index + 1;
  const char* suffix = "th";
  // 11, 12 and 13 keep "th" in every hundred: index 10 gives "11th" and index 110 "111th", but
  // index 20 gives "21st".
  if (n % 100 < 11 || n % 100 > 13) {
    if (n % 10 == 1) suffix = "st";
    if (n % 10 == 2) suffix = "nd";
    if (n % 10 == 3) suffix = "rd";
  }
  return std::to_string(n) + suffix;
}

}  // namespace floodfreq::check
