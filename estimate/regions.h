// The region table: each region's characteristics, transforms, skew, ranges and gate.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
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

/// The unit of a characteristic, as a symbol ("sq. mi.") and in words
/// ("square miles").
struct Unit {
  std::string_view symbol;
  std::string_view words;
};

inline constexpr Unit kSquareMiles = {.symbol = "sq. mi.", .words = "square miles"};
inline constexpr Unit kFeetPerFoot = {.symbol = "ft/ft", .words = "ft/ft"};
inline constexpr Unit kFeet = {.symbol = "ft", .words = "feet"};
inline constexpr Unit kPercent = {.symbol = "%", .words = "percent"};

/// One watershed characteristic that a region asks for: everything any front
/// end says or does with it.
struct Characteristic {
  /// Its column in a sites file and its key in records ("drainage_area").
  std::string_view column;
  /// Words for it ("drainage area").
  std::string_view label;
  Unit unit;
  /// The prompt line that asks for it.
  std::string_view prompt;
  /// Its label on the characteristics line of the report header; empty when
  /// the header does not show it (the drainage area has a place of its own).
  std::string_view header_label = {};
  /// Whether it is a component of the explanatory vector (in the order asked).
  bool explanatory = true;
  Transform transform = Transform::Log10;
  /// Whether a value outside [low, high] draws `warning` after the tables.
  bool range_checked = false;
  float low = 0.0f;
  float high = 0.0f;
  /// The report line of a value outside the observed range.
  std::string_view warning = {};
  /// The short code of that warning in records ("drainage_area_out_of_range").
  std::string_view warning_code = {};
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
  std::span<const DeviationTerm> terms = {};
};

/// A lower bound below which a region refuses a site and ends the program
/// (the urban impervious-area gate).
struct SiteGate {
  bool applies = false;
  int characteristic = 0;
  float minimum = 0.0f;
};

/// What one region contributes to the common estimate procedure.
struct RegionDefinition {
  RegionCode code;
  /// Its line of the region menu.
  std::string_view menu_line;
  /// Its name on the region line of the report header.
  std::string_view name;
  /// Number of explanatory variables besides the intercept.
  int p;
  /// The characteristics in the order asked; the first is the drainage area.
  std::span<const Characteristic> characteristics;
  DeviationFormula deviation;
  /// Region skew of the log-Pearson Type III distribution.
  float skew;
  SiteGate gate = {};

  std::span<const Characteristic> asked() const { return characteristics; }
};

/// The six regions, in menu order.
extern const std::array<RegionDefinition, 6> kRegions;

/// The region whose code is `code` (compared as two characters), or null.
const RegionDefinition* find_region(const RegionCode& code);

/// Where `region`, an entry of kRegions, stands in the table (from 0): the
/// index of whatever front ends keep per region.
std::size_t region_index(const RegionDefinition& region);

/// The region's code without its trailing blank ("A", "PR").
std::string_view code_text(const RegionDefinition& region);

/// The codes of the regions in menu order, without their trailing blanks, as
/// a list for people: "A, B, PR, PU, WC or EC" for a `last_separator` of " or ".
std::string region_code_list(std::string_view last_separator);

}  // namespace floodfreq
