#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "data/region_code.h"

namespace floodfreq {

/// Most watershed characteristics a region asks for.
inline constexpr int kMostCharacteristics = 3;

/// How a characteristic enters the equations.
enum class Transform : std::uint8_t {
  Log10,           ///< log10 of the value
  Log10OfOnePlus,  ///< log10 of one plus the value (a percentage)
};

/// One watershed characteristic that a region asks for.
struct Characteristic {
  /// The prompt line that asks for it.
  std::string_view prompt;
  /// Its label on the characteristics line of the header; empty when the
  /// header does not show it.
  std::string_view header_label;
  /// Whether it is a component of the explanatory vector (in the order asked).
  bool explanatory;
  Transform transform;
  /// Whether a value outside [low, high] draws `warning` after the tables.
  bool range_checked;
  float low;
  float high;
  std::string_view warning;
};

/// One term of the standard deviation formula: `coefficient` times the
/// transformed value of characteristic `characteristic`.
struct DeviationTerm {
  int characteristic;
  float coefficient;
};

/// The standard deviation S of the log10 annual peaks that the equivalent
/// years assume: `constant`, then each term added in order, every partial sum
/// a single-precision value.
struct DeviationFormula {
  float constant;
  int term_count;
  std::array<DeviationTerm, 2> terms;
};

/// A lower bound below which a region refuses a site and ends the program
/// (the urban impervious-area gate).
struct SiteGate {
  bool applies;
  int characteristic;
  float minimum;
};

/// What one region contributes to the common estimate procedure.
struct RegionDefinition {
  RegionCode code;
  /// Its line of the region menu.
  std::string_view menu_line;
  /// Its region line of the report header.
  std::string_view region_line;
  /// Number of explanatory variables besides the intercept.
  int p;
  int characteristic_count;
  /// The characteristics in the order asked; the first is the drainage area.
  std::array<Characteristic, kMostCharacteristics> characteristics;
  DeviationFormula deviation;
  /// Region skew of the log-Pearson Type III distribution.
  float skew;
  SiteGate gate;

  std::span<const Characteristic> asked() const {
    return std::span(characteristics.data(), static_cast<std::size_t>(characteristic_count));
  }
};

/// The six regions, in menu order.
extern const std::array<RegionDefinition, 6> kRegions;

/// The region whose code is `code` (compared as two characters), or null.
const RegionDefinition* find_region(const RegionCode& code);

}  // namespace floodfreq
