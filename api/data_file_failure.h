// A data file that cannot be used: which file, where and why, for each front
// end to word in its own way.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace floodfreq::api {

/// The two data files of a data folder.
enum class DataFile : std::uint8_t {
  RegressionData,  ///< the regression data file (mdregdat.txt)
  StationRatios,   ///< the station-ratio file (velkarratnew.dat)
};

/// The file's name in a data folder: "mdregdat.txt" or "velkarratnew.dat".
std::string_view data_file_name(DataFile file);

/// The kinds of value of the data files that must be finite numbers.
enum class DataValue : std::uint8_t {
  TValue,         ///< a t value of a prediction interval
  StandardError,  ///< a model standard error, as squared into its variance
  Coefficient,    ///< a regression coefficient
  Covariance,     ///< an entry of a coefficient covariance matrix
  DrainageArea,   ///< a station's drainage area
  Ratio,          ///< a station's ratio of a return period
  YearsOfRecord,  ///< a station's years of record of a return period
};

/// Words for a kind of value: "a t value", "a standard error (squared)", ...
std::string_view data_value_words(DataValue value);

/// A value of a data file that the reader took but that is not a finite
/// number: the console program would compute with it.
struct NotFiniteValue {
  DataValue what;
  float value;
};

/// Why a data file, or the part of it a region needs, cannot be used.
struct DataFileFailure {
  DataFile file;
  /// The file as the folder or the caller named it ("examples/mdregdat.txt").
  std::string path;
  /// The console program's error number for the failure (24 end-of-file, 29
  /// file not found, 59 a value that is not a number, ...); 0 for a value that
  /// is not finite, where the console program has none.
  int number = 0;
  /// The first line of the read at fault, when it took several; 0 otherwise.
  std::int64_t first_line = 0;
  /// The line the read had reached; 0 when the file could not be read at all.
  std::int64_t line = 0;
  /// The words of the failure: what the error number means ("syntax error in
  /// a free-form value"), or "<value> is not a finite number".
  std::string message;
  /// What the system or the reader said of the cause ("Is a directory");
  /// empty when nothing.
  std::string detail;
  /// The value at fault, for a value that is not finite.
  std::optional<NotFiniteValue> not_finite;
};

}  // namespace floodfreq::api
