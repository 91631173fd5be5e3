// Why a site cannot be estimated, as a value: the problem, the characteristic
// at fault and the text or value that was given.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "api/result_check.h"
#include "estimate/math_failure.h"
#include "estimate/regions.h"

namespace floodfreq::api {

/// What is wrong with a site.
enum class SiteProblem : std::uint8_t {
  /// The row of cells itself cannot be read (`text` says why: a quote in the
  /// wrong place, fields more or fewer than the columns).
  MalformedRow,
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
  /// The station number does not fit 32 bits (`text`). No longer a failure
  /// of a site read: such a station is a warning of its estimate.
  StationBeyond32Bits,
  BelowGate,           ///< the region refuses a value below its least (`value`)
  NoLogarithm,         ///< a characteristic has no logarithm (`value`, `math`)
  EstimateOutOfRange,  ///< a step of the estimate met an argument out of range (`math`)
  /// A part of a region cell with shares is no CODE=SHARE (`text` the part).
  SharesMalformed,
  ShareNotANumber,       ///< a region's share is not a number (`region`, `text`)
  ShareNotPositive,      ///< a region's share is not above 0 (`region`, `text`)
  RegionRepeated,        ///< a region is given two shares (`region`)
  SharesDoNotSum,        ///< the shares sum to neither 100 nor 1 (`value` the sum, `text`)
  GagedNotANumber,       ///< a gaged value's cell is not a number (`column`, `text`)
  GagedNotPositive,      ///< a gaged value is not above 0 (`column`, `text`)
  UnknownReturnPeriod,   ///< a gaged value's return period is none of the eleven (`text`)
  RepeatedReturnPeriod,  ///< a return period is given two gaged values (`column`)
  /// A gaged discharge with neither the record length nor its variance (`column`).
  GagedWithoutWeight,
  /// A variance of a gaged discharge that is not given (`column` the variance's).
  GagedVarianceWithoutDischarge,
  /// Both the record length and variances of gaged discharges (`column` a variance's).
  GagedYearsAndVariance,
  /// A record length without any gaged discharge.
  GagedYearsWithoutDischarge,
  /// Gaged values and a nearby station on one site: two ways to use one gage.
  GagedWithStation,
  /// Intervals at other levels were asked, but the region's t values fit no
  /// one Student's t distribution (`region`).
  TValuesDoNotFit,
  /// The estimate has a number that no front end may report as one: not
  /// finite, not positive, or not rising with the return period (`result`).
  ResultNotValid,
  /// A characteristic's cell would be a number with a decimal comma, but the
  /// table's numbers are read with decimal points (`text`; cells).
  DecimalComma,
  /// A characteristic's cell holds a decimal point, but the table's numbers
  /// are read with decimal commas (`text`; cells).
  DecimalPoint,
};

/// A site that cannot be estimated. Front ends word it (see the record
/// vocabulary's site_failure_text); nothing reads the words back.
struct SiteFailure {
  SiteProblem problem = SiteProblem::MalformedRow;
  /// The site's region, when it was read before the problem was found.
  const RegionDefinition* region = nullptr;
  /// The characteristic at fault, when there is one.
  const Characteristic* characteristic = nullptr;
  /// The text at fault as given: the region or a cell without the blanks
  /// around it, a characteristic's name, a value or the station.
  std::string text = {};
  /// The value at fault (BelowGate, NoLogarithm).
  float value = 0.0f;
  /// What the estimate met (NoLogarithm, EstimateOutOfRange).
  std::optional<MathFailure> math = {};
  /// The column of a value at fault that is not a characteristic (a gaged
  /// value: "gaged_q100", "gaged_years"); empty otherwise.
  std::string_view column = {};
  /// The return period of that value (its index into kReturnPeriods); -1
  /// when none.
  int period = -1;
  /// The number at fault (ResultNotValid).
  std::optional<InvalidResult> result = {};
};

}  // namespace floodfreq::api
