// Sentences of a site page for the warnings, the proximity outcome and the methods.
#include "site_report/site_words.h"

#include "textio/shortest_text.h"

namespace floodfreq::site_report {
namespace {

// A characteristic's value with its unit in words ("95 percent", "12.5 square miles").
std::string with_unit(const Characteristic& characteristic, float value) {
  return shortest_text(value) + " " + std::string(characteristic.unit.words);
}

// The text as typed wins and the number is used only when nothing was typed. A station typed with
// a leading zero, "0123", keeps it, where the number 123 would lose it; a station too long for 32
// bits can be named only by its text.
std::string station_named(std::string_view station, std::int32_t number) {
  return station.empty() ? std::to_string(number) : std::string(station);
}

}  // namespace

std::string capitalized(std::string_view label) {
  std::string text(label);
  // Only the ASCII letters a to z change, by the fixed distance of 32 to their capitals: 'd' (100)
  // becomes 'D' (68). An empty label, a digit or a byte of a longer character stays as it is.
  if (!text.empty() && text[0] >= 'a' && text[0] <= 'z') text[0] = static_cast<char>(text[0] - 32);
  return text;
}

// The switch has no default, so a compiler can point out a warning kind added without a sentence;
// a value outside the enumeration gives an empty string.
std::string warning_words(const api::Warning& warning, std::string_view station) {
  switch (warning.kind) {
    case api::WarningKind::UnknownStation:
      return "Station " + station_named(station, warning.station) +
             " is not in the station-ratio file: the estimates are not adjusted.";
    case api::WarningKind::StationBeyond32Bits:
      return "Station " + station_named(station, warning.station) +
             " is beyond the station-ratio file's 32-bit station numbers: the estimates are not "
             "adjusted.";
    case api::WarningKind::AreaTooDifferent:
      return "The drainage area of station " + station_named(station, warning.station) +
             " differs from the site's by more than half the station's: the estimates are not "
             "adjusted.";
    case api::WarningKind::BeyondObservedData:
      return "Prediction beyond the observed data: at the return periods marked \u2020 the site "
             "lies beyond the data the equations were fitted to.";
    case api::WarningKind::NegativeLeverage:
      // A count of 1 reads "at 1 return period." and any other count takes the plural, as in "at 3
      // return periods."
      return "The covariance data gave a negative leverage, taken as 0, at " +
             std::to_string(warning.count) + " return period" + (warning.count == 1 ? "" : "s") +
             ".";
    case api::WarningKind::OutOfObservedRange: {
      // The pointer is followed without a test, so a warning of this kind must carry its
      // characteristic.
      const Characteristic& c = *warning.characteristic;
      return capitalized(c.label) + ", " + with_unit(c, warning.value) +
             ", lies outside the range of the basins behind the equations, " +
             shortest_text(c.low) + " to " + with_unit(c, c.high) + ".";
    }
  }
  return {};
}

std::string proximity_words(const api::Estimate& estimate, std::string_view station) {
  const api::Proximity& proximity = estimate.proximity;
  switch (proximity.status) {
    case ProximityStatus::Adjusted: {
      std::string words = "Estimates adjusted for proximity to station " +
                          station_named(station, proximity.station);
      // The drainage area is added only when the station's entry came with the outcome; the
      // sentence reads on correctly without it.
      if (proximity.entry) {
        words +=
            " (drainage area " + shortest_text(proximity.entry->drainage_area) + " square miles)";
      }
      return words + "; the estimates without the adjustment are shown beside them.";
    }
    case ProximityStatus::UnknownStation:
      return "Station " + station_named(station, proximity.station) +
             " is unknown: no adjustment made.";
    case ProximityStatus::AreaTooDifferent:
      return "Difference in drainage area for station " +
             station_named(station, proximity.station) + " too great: no adjustment made.";
    case ProximityStatus::NotAsked:
      // Shares the closing sentence with a status outside the enumeration.
      break;
  }
  return "No gaging station named: the estimates are not adjusted for proximity to one.";
}

std::string_view method_words(api::RowMethod method) {
  switch (method) {
    case api::RowMethod::Regression:
      return "Regression";
    case api::RowMethod::Adjusted:
      return "Adjusted";
    case api::RowMethod::Weighted:
      return "Weighted";
  }
  return "Regression";
}

std::string region_words(const api::Estimate& estimate) {
  // One region set on the estimate decides the form; without it the text is built from the parts.
  if (estimate.region) {
    return "Region " + std::string(code_text(*estimate.region)) + ", " +
           std::string(estimate.region->name);
  }
  std::string words = "Regions ";
  for (std::size_t p = 0; p < estimate.parts.size(); ++p) {
    if (p > 0) words += " + ";
    // Every part's own estimate must have its region set, since it is followed without a test.
    // Parts of 70 and 30 percent give "Regions PR 70% (...) + WC 30% (...)", with the region's
    // name in each pair of brackets.
    const RegionDefinition& region = *estimate.parts[p].estimate.region;
    words += std::string(code_text(region)) + " " + shortest_text(estimate.parts[p].percent) +
             "% (" + std::string(region.name) + ")";
  }
  return words;
}

}  // namespace floodfreq::site_report
