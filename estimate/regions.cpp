// The region table: the six regions' definitions.
#include "estimate/regions.h"

#include <vector>

#include "data/region_model.h"
#include "textio/listing.h"

namespace floodfreq {
namespace {

// Characteristics that several regions ask for, the same but for their
// observed range.

constexpr Characteristic drainage_area(float low, float high) {
  // The fields left out take their defaults: an empty header_label, explanatory true and a plain
  // log10. An area of 10 therefore enters the equations as 1, and an area of 0 has no logarithm
  // and raises a MathFailure.
  return {.column = "drainage_area",
          .label = "drainage area",
          .unit = kSquareMiles,
          .prompt = " Drainage area (sq. mi.) =",
          .range_checked = true,
          .low = low,
          .high = high,
          .warning = " WARNING - Drainage area out of range of observed data",
          .warning_code = "drainage_area_out_of_range"};
}

constexpr Characteristic impervious_area(float low, float high) {
  // One is added before the logarithm because a percentage may be 0: 0 enters as log10(1) = 0, and
  // 9 as log10(10) = 1.
  return {.column = "impervious_area",
          .label = "impervious area",
          .unit = kPercent,
          .prompt = " Impervious Area (%) =",
          .header_label = ":impervious area =",
          .transform = Transform::Log10OfOnePlus,
          .range_checked = true,
          .low = low,
          .high = high,
          .warning = " WARNING - Impervious area out of range of observed data",
          .warning_code = "impervious_area_out_of_range"};
}

// Shared by the Blue Ridge and the Eastern Coastal Plain, which ask for the relief in the same
// words but use it differently.
constexpr std::string_view kReliefPrompt = " Basin Relief (feet) =";

// The position of an entry is its index everywhere else: in the site's Characteristics array, in
// DeviationTerm and SiteGate, and in the failures raised by transformed(). Reordering a list means
// renumbering those references, and the model's coefficients must follow the order of the
// explanatory entries.
constexpr Characteristic kAppalachian[] = {
    drainage_area(0.52f, 293.7f),
    {.column = "land_slope",
     .label = "land slope",
     .unit = kFeetPerFoot,
     .prompt = " Land slope in ft/ft =",
     .header_label = ":land slope =",
     .range_checked = true,
     .low = 0.06632f,
     .high = 0.22653f,
     .warning = " WARNING - Land slope out of range of observed data",
     .warning_code = "land_slope_out_of_range"},
};

// Three characteristics are asked for but only two are explanatory, which agrees with p = 2. The
// relief still needs a logarithm for S, so a relief of 0 raises a MathFailure although no range is
// checked.
constexpr Characteristic kBlueRidge[] = {
    drainage_area(0.11f, 820.0f),
    {.column = "limestone",
     .label = "limestone",
     .unit = kPercent,
     .prompt = " Limestone (%) =",
     .header_label = ":limestone =",
     .transform = Transform::Log10OfOnePlus,
     .range_checked = true,
     .low = 0.0f,
     .high = 100.0f,
     .warning = " WARNING - Limestone out of range of observed data",
     .warning_code = "limestone_out_of_range"},
    // Enters S only, unchecked, and the header does not show it.
    {.column = "basin_relief",
     .label = "basin relief",
     .unit = kFeet,
     .prompt = kReliefPrompt,
     .explanatory = false},
};
// Terms are {characteristic index, coefficient}, here the area and the relief. With an area of 10
// and a relief of 1000, S = -0.04746 - 0.08037 * 1 + 0.17672 * 3 = 0.40233.
constexpr DeviationTerm kBlueRidgeDeviation[] = {{0, -0.08037f}, {2, 0.17672f}};

// The lower limit of the forest cover only draws a warning; a cover of 0 is still estimated,
// entering as 0.
constexpr Characteristic kPiedmontRural[] = {
    drainage_area(0.28f, 258.07f),
    {.column = "forest",
     .label = "forest cover",
     .unit = kPercent,
     .prompt = " Forest Cover (%) =",
     .header_label = ":forest =",
     .transform = Transform::Log10OfOnePlus,
     .range_checked = true,
     .low = 4.4f,
     .high = 75.3f,
     .warning = " WARNING - Forest cover out of range of observed data",
     .warning_code = "forest_out_of_range"},
};
// S falls by 0.02504 for each tenfold increase in area: at 100 square miles it is 0.33039 -
// 0.02504 * 2 = 0.28031.
constexpr DeviationTerm kPiedmontRuralDeviation[] = {{0, -0.02504f}};

// The impervious area is index 1, which both the S term and the gate of this region refer to. Its
// observed range starts at 10.9 while the gate's minimum is 10.0, so a value of 10.5 clears the
// gate but draws the range warning.
constexpr Characteristic kPiedmontUrban[] = {
    drainage_area(0.49f, 102.05f),
    impervious_area(10.9f, 42.8f),
};
// With an area of 1 and 99 percent impervious, S = 0.54627 - 0.0339 * 0 - 0.1486 * 2 = 0.24907.
constexpr DeviationTerm kPiedmontUrbanDeviation[] = {{0, -0.0339f}, {1, -0.1486f}};

// All three characteristics are explanatory, so the vector has four components with the intercept.
// S has no terms in this region and is the constant alone.
constexpr Characteristic kWesternCoastal[] = {
    drainage_area(0.1f, 349.5f),
    impervious_area(0.0f, 36.8f),
    {.column = "d_soils",
     .label = "D-soils",
     .unit = kPercent,
     .prompt = " D-soils (%) =",
     .header_label = ":D-soils =",
     .transform = Transform::Log10OfOnePlus,
     .range_checked = true,
     .low = 2.4f,
     .high = 26.4f,
     .warning = " WARNING - D-soils out of range of observed data",
     .warning_code = "d_soils_out_of_range"},
};

// Unlike in the Blue Ridge, the relief is explanatory here, is range checked and appears in the
// header. It takes the plain log10, whereas the A-soils percentage takes log10 of one plus the
// value.
constexpr Characteristic kEasternCoastal[] = {
    drainage_area(2.27f, 112.2f),
    {.column = "basin_relief",
     .label = "basin relief",
     .unit = kFeet,
     .prompt = kReliefPrompt,
     .header_label = ":basin relief =",
     .range_checked = true,
     .low = 5.1f,
     .high = 43.5f,
     .warning = " WARNING - Basin Relief out of range of observed data",
     .warning_code = "basin_relief_out_of_range"},
    {.column = "a_soils",
     .label = "A-soils",
     .unit = kPercent,
     .prompt = " A-soils (%) =",
     .header_label = ":A-soils =",
     .transform = Transform::Log10OfOnePlus,
     .range_checked = true,
     .low = 0.0f,
     .high = 49.4f,
     .warning = " WARNING - A-soils out of range of observed data",
     .warning_code = "a_soils_out_of_range"},
};
// The terms are the relief and the A-soils; the area does not enter S. For a relief of 100 and 99
// percent A-soils, S = 0.09715 + 0.16116 * 2 - 0.05753 * 2 = 0.30441.
constexpr DeviationTerm kEasternCoastalDeviation[] = {{1, 0.16116f}, {2, -0.05753f}};

// The table itself, checked as it is compiled (see below).
constexpr std::array<RegionDefinition, 6> kTable = {{
    {.code = region_code("A "),
     .menu_line = " A  = Appalachian Plateaus and Allegheny Ridges (Rural)",
     .name = "Appalachian Plateaus and Allegheny Ridges",
     .p = 2,
     .characteristics = kAppalachian,
     .deviation = {.constant = 0.241f},
     .skew = 0.489f},
    {.code = region_code("B "),
     .menu_line = " B  = Blue Ridge and Great Valley (Rural)",
     .name = "Blue Ridge",
     .p = 2,
     .characteristics = kBlueRidge,
     .deviation = {.constant = -0.04746f, .terms = kBlueRidgeDeviation},
     .skew = 0.484f},
    {.code = region_code("PR"),
     .menu_line = " PR = Piedmont (Rural)",
     .name = "Piedmont Rural",
     .p = 2,
     .characteristics = kPiedmontRural,
     .deviation = {.constant = 0.33039f, .terms = kPiedmontRuralDeviation},
     .skew = 0.553f},
    {.code = region_code("PU"),
     .menu_line = " PU = Piedmont (Urban)",
     .name = "Piedmont Urban",
     .p = 2,
     .characteristics = kPiedmontUrban,
     .deviation = {.constant = 0.54627f, .terms = kPiedmontUrbanDeviation},
     .skew = 0.585f,
     .gate = {.applies = true, .characteristic = 1, .minimum = 10.0f}},
    {.code = region_code("WC"),
     .menu_line = " WC = Western Coastal Plain (Rural & Urban)",
     .name = "Western Coastal Plain",
     .p = 3,
     .characteristics = kWesternCoastal,
     .deviation = {.constant = 0.294f},
     .skew = 0.554f},
    {.code = region_code("EC"),
     .menu_line = " EC = Eastern Coastal Plain (Rural)",
     .name = "Eastern Coastal Plain",
     .p = 3,
     .characteristics = kEasternCoastal,
     .deviation = {.constant = 0.09715f, .terms = kEasternCoastalDeviation},
     .skew = 0.477f},
}};

// The explanatory vector of a region holds the intercept and one component per
// explanatory characteristic: as many as its equations have variables.
constexpr bool explanatory_counts_match(const std::array<RegionDefinition, 6>& table) {
  for (const RegionDefinition& region : table) {
    int explanatory = 0;
    for (const Characteristic& characteristic : region.characteristics) {
      if (characteristic.explanatory) ++explanatory;
    }
    // SiteEstimate writes one component per explanatory characteristic into an array of
    // kMostCoefficients and sums p + 1 of them, with no check at run time. Too many entries would
    // write past the array, and too few would leave a term at 0.
    if (explanatory != region.p || region.p + 1 > kMostCoefficients) return false;
    // A site's values are held in an array of kMostCharacteristics, indexed by the position in
    // this list.
    if (region.characteristics.size() > static_cast<std::size_t>(kMostCharacteristics)) {
      return false;
    }
  }
  return true;
}
static_assert(explanatory_counts_match(kTable),
              "each region's explanatory characteristics must be as many as its variables p");

// The terms of S and the gate name characteristics the region asks for.
constexpr bool characteristic_references_hold(const std::array<RegionDefinition, 6>& table) {
  for (const RegionDefinition& region : table) {
    const auto asked = [&](int c) {
      return c >= 0 && static_cast<std::size_t>(c) < region.characteristics.size();
    };
    for (const DeviationTerm& term : region.deviation.terms) {
      if (!asked(term.characteristic)) return false;
    }
    // The gate's index counts only when the gate applies; the default gate is skipped.
    if (region.gate.applies && !asked(region.gate.characteristic)) return false;
  }
  return true;
}
static_assert(characteristic_references_hold(kTable),
              "the standard deviation terms and the gate must name characteristics of the region");

}  // namespace

// These entries, not those of kTable, are the ones whose addresses identify a region: find_region
// returns pointers to them and region_index measures from them. The spans inside still point at
// the arrays above, which last as long as the program.
const std::array<RegionDefinition, 6> kRegions = kTable;

const RegionDefinition* find_region(const RegionCode& code) {
  // Both characters must match, case included: "PR" is found and "pr" gives null, so callers must
  // test the result.
  for (const RegionDefinition& region : kRegions) {
    if (region.code == code) return &region;
  }
  return nullptr;
}

std::size_t region_index(const RegionDefinition& region) {
  // Pointer subtraction within the array, so the argument must be a reference to an entry itself;
  // a copy of a definition has no valid index.
  return static_cast<std::size_t>(&region - kRegions.data());
}

std::string_view code_text(const RegionDefinition& region) {
  std::string_view text = as_text(region.code);
  // Only the end of the view is moved, so no characters are copied: "B " becomes "B" and "PR" is
  // left as it is.
  while (text.ends_with(' '))
    text.remove_suffix(1);
  return text;
}

std::string region_code_list(std::string_view last_separator) {
  std::vector<std::string> codes;
  for (const RegionDefinition& region : kRegions)
    codes.emplace_back(code_text(region));
  return listing(codes, last_separator);
}

}  // namespace floodfreq
