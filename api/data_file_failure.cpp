// The names of the data files and the words for their values.
#include "api/data_file_failure.h"

#include "data/data_folder.h"

namespace floodfreq::api {

// Every value but RegressionData gets the station-ratio file's name, so a third data file would
// need a case here.
std::string_view data_file_name(DataFile file) {
  return file == DataFile::RegressionData ? kRegressionDataFile : kStationRatioFile;
}

std::string_view data_value_words(DataValue value) {
  // There is no default, so a compiler can warn when a new kind lacks its words. The return after
  // the switch serves values outside the enumeration.
  switch (value) {
    case DataValue::TValue:
      return "a t value";
    case DataValue::StandardError:
      return "a standard error (squared)";
    case DataValue::Coefficient:
      return "a regression coefficient";
    case DataValue::Covariance:
      return "a covariance";
    case DataValue::DrainageArea:
      return "a drainage area";
    case DataValue::Ratio:
      return "a ratio";
    case DataValue::YearsOfRecord:
      return "a years of record";
  }
  return "a value";
}

}  // namespace floodfreq::api
