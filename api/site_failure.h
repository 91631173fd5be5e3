// Why a site cannot be estimated, as a value: the problem, the characteristic
// at fault and the text or value that was given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "estimate/math_failure.h"
#include "estimate/regions.h"

namespace floodfreq::api {

/// What is wrong with a site.
enum class SiteProblem : std::uint8_t {
  RegionEmpty,    ///< no region was given
  UnknownRegion,  ///< the region names none of the table (`text`)
  /// A characteristic the region needs has no column in the site's table (cells).
  NoSuchColumn,
  CellEmpty,               ///< a characteristic's cell is empty (cells)
  NotANumber,              ///< a characteristic's cell is not a number (`text`; cells)
  MissingCharacteristic,   ///< a characteristic the region needs was not given
  UnknownCharacteristic,   ///< no region has a characteristic of the name `text`
  UnusedCharacteristic,    ///< a characteristic the region does not use was given
  RepeatedCharacteristic,  ///< a characteristic was given more than once
  NotFinite,               ///< a value given is NaN or infinite (`text`)
  BeyondSinglePrecision,   ///< a finite value too large for single precision (`text`)
  StationNotANumber,       ///< the station is not a station number (`text`)
  StationBeyond32Bits,     ///< the station number does not fit 32 bits (`text`)
  BelowGate,               ///< the region refuses a value below its least (`value`)
  NoLogarithm,             ///< a characteristic has no logarithm (`value`, `math`)
  EstimateOutOfRange,      ///< a step of the estimate met an argument out of range (`math`)
};

/// A site that cannot be estimated. Front ends word it (see the record
/// vocabulary's site_failure_text); nothing reads the words back.
struct SiteFailure {
  SiteProblem problem;
  /// The site's region, when it was read before the problem was found.
  const RegionDefinition* region = nullptr;
  /// The characteristic at fault, when there is one.
  const Characteristic* characteristic = nullptr;
  /// The text at fault as given: the region or a cell without the blanks
  /// around it, a characteristic's name, a value or the station.
  std::string text;
  /// The value at fault (BelowGate, NoLogarithm).
  float value = 0.0f;
  /// What the estimate met (NoLogarithm, EstimateOutOfRange).
  std::optional<MathFailure> math;
};

}  // namespace floodfreq::api
