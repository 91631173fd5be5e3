// The records of a table of sites, gathered column by column while the sites
// are estimated without the GIL, then handed to Python as numpy arrays.
#pragma once

#include <pybind11/pybind11.h>

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "api/site_answer.h"
#include "record/fields.h"

namespace floodfreq::python {

/// The records of a table of sites in one of the two layouts: "long", one
/// record per site and return period (one for a site that fails; a basin
/// across regions has its own, then each region's), of the numbers of
/// kNumericFields and the bounds at each further level; or "wide", one
/// record per site, of the numbers of wide_fields() and then, for each
/// return period, the bounds at each further level. Besides its numbers each
/// record has its proximity code, its warnings, its error and the
/// sample-data mark, the batch's texts, and then its method (and in the long
/// layout first its part, and for a table with gaged discharges the
/// regression's and the gaged discharge).
class TableResults {
 public:
  /// Room for the records of `sites` sites in the layout `wide` or long,
  /// estimated from the bundled sample data when `sample_data`, with the
  /// intervals at the further `levels` (which must outlive it), of a table
  /// with gaged discharges when `gaged`.
  TableResults(bool wide, std::size_t sites, bool sample_data, std::span<const double> levels,
               bool gaged);

  /// Adds the records of a site: its estimate, or why it has none.
  void add(const api::SiteAnswer& answer);

  /// The records as Python values (with the GIL held; once): a dict of
  /// "records_of_site" (an int64 array: the records of each site),
  /// "numbers" (a float64 array of one row per record and one column per
  /// number, named by "number_fields", in the layout's order), "proximity",
  /// "warnings", "error", "part" and "method" (object arrays of str or
  /// None), "sample_data" (a bool array: whether the data are the bundled
  /// synthetic sample data) and "fields" (the names of every field after the
  /// carried columns, in record order: each a column of numbers or one of
  /// the arrays).
  pybind11::dict take();

 private:
  static constexpr std::uint32_t kNone = UINT32_MAX;

  std::uint32_t text(std::string_view value);
  void make_room(std::size_t records);
  void add_texts(std::size_t records, std::uint32_t proximity, std::uint32_t warnings,
                 std::uint32_t error, std::uint32_t part);
  void add_methods(const api::Estimate& estimate);
  void add_long(const api::Estimate& estimate, std::string_view part, std::uint32_t proximity,
                std::uint32_t warnings);

  bool wide_;
  bool sample_data_;
  std::span<const double> levels_;
  bool gaged_;
  std::size_t fields_;
  // Room for this many records per number, the numbers of field f from f times it.
  std::size_t room_;
  std::size_t records_ = 0;
  // Left uninitialized: every number of a record is written when it is added.
  std::unique_ptr<double[]> numbers_;
  std::vector<std::int64_t> records_of_site_;
  std::vector<std::uint32_t> proximity_, warnings_, error_, part_, method_;
  std::vector<std::string> texts_;
  std::unordered_map<std::string, std::uint32_t> text_index_;
  std::string scratch_;
};

}  // namespace floodfreq::python
