// The first pass over a sites file that is a regular file: whether its bytes
// are valid UTF-8, its sites counted, and what its columns hold (numbers with
// either decimal mark, or text), before the sites are read one at a time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "api/cell_numbers.h"
#include "api/site_columns.h"
#include "batch/input/csv_reader.h"
#include "batch/input/text_decoding.h"

namespace floodfreq::batch {

/// The first line of the file `path` that is not valid UTF-8; 0 when it is
/// all valid (or cannot be read: reading it again tells why).
std::int64_t first_line_not_utf8_of_file(const std::string& path);

/// Which decimal mark the numbers of a table's number columns (its
/// characteristics and coordinates) show: numbers written with a decimal
/// comma, or with a decimal point.
struct DecimalEvidence {
  bool commas = false;
  bool points = false;

  /// Looks at the cells of `record` in the number columns of `columns`.
  void add(const CsvRecord& record, const api::SiteColumns& columns);
  /// Looks at the cells of `record` in the columns `numbers`.
  void add(const CsvRecord& record, std::span<const std::size_t> numbers);
  /// The decimal mark of a table whose fields are separated by `delimiter`:
  /// commas when they are semicolons and the numbers show decimal commas and
  /// no decimal point.
  api::DecimalMark mark(char delimiter) const;
};

/// What a pass over a whole sites file finds.
struct SitesSurvey {
  /// Its sites: the records after the header.
  std::size_t sites = 0;
  /// For each column, its type in a typed output with each decimal mark
  /// (indexed by DecimalMark); with the mark known before the pass, only that
  /// mark's are looked at. The key and the station, which a typed output
  /// writes as text, are not looked at (Text). Empty when the columns are not
  /// typed.
  std::vector<std::array<api::ColumnTyping, 2>> typing;
  DecimalEvidence decimals;
  /// Whether the pass read the whole file (a file it cannot read, decode or
  /// split into records to the end has a survey of its beginning only).
  bool complete = false;

  /// The type of each column with the decimal mark `mark`.
  std::vector<api::ColumnType> column_types(api::DecimalMark mark) const;
};

/// What a pass over a whole sites file looks at beside the count of its
/// sites.
struct SurveyNeeds {
  /// The decimal mark of the numbers when it is known before the pass; when
  /// none, the pass gathers the evidence of the mark (SitesSurvey::decimals).
  std::optional<api::DecimalMark> mark;
  /// Whether the columns are typed: with the mark known, for that mark alone.
  bool typing = true;
};

/// Reads the sites file `path` once, decoded from `encoding`, its fields
/// separated by `delimiter`, its header's columns being `columns`, looking at
/// what `needs` asks. Never throws for the file's faults: reading it again
/// tells them.
SitesSurvey survey_sites_file(const std::string& path, TextEncoding encoding, char delimiter,
                              const api::SiteColumns& columns, SurveyNeeds needs = {});

}  // namespace floodfreq::batch
