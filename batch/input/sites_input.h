// The sites file of a run, opened and looked at before its sites are read:
// its encoding, its delimiter, its columns, its decimal mark and, for a
// regular file read twice, its sites counted and its columns typed.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "api/cell_numbers.h"
#include "api/site_columns.h"
#include "batch/input/byte_source.h"
#include "batch/input/sites_file.h"
#include "batch/input/sites_survey.h"
#include "batch/input/text_decoding.h"

namespace floodfreq::batch {

/// How a run reads its sites file.
struct SitesInputOptions {
  /// The sites file; "-" for standard input.
  std::string path;
  /// The sites file's name in messages.
  std::string name;
  std::optional<char> delimiter;
  /// The columns chosen for fields: field, then header.
  std::vector<std::pair<std::string, std::string>> chosen;
  std::optional<EncodingChoice> encoding;
  /// Whether the numbers are read with decimal commas whatever the file shows.
  bool decimal_comma = false;
  /// Whether the columns are typed for a typed output (JSON, GeoJSON).
  bool type_columns = false;
  /// Whether the sites are counted before they are read (for a progress bar).
  bool count_sites = false;
};

/// The sites file of a run. A regular file is read first as a whole when
/// what must be known of it needs every line: whether it is valid UTF-8 when
/// no encoding is named and no byte order mark tells it, its sites' count,
/// its columns' types, the decimal mark of a semicolon file. Standard input
/// (and any file that is not regular, such as a FIFO) is read once: what
/// cannot wait is decided from its beginning (its first two lines for the
/// encoding, its first site for the decimal mark), its sites are not counted
/// and its columns are all text.
class SitesInput {
 public:
  /// Opens the sites file and reads its header (its first site too, when the
  /// decimal mark is to be found from it). Throws BatchFailure, naming the
  /// file, when it cannot be opened, decoded or its header read.
  SitesInput(const SitesInputOptions& options, int standard_input);

  SitesReader& reader() { return *reader_; }
  const api::SiteColumns& columns() const { return reader_->columns(); }
  char delimiter() const { return reader_->delimiter(); }
  const EncodingDecision& encoding() const { return encoding_; }
  /// Whether the numbers are read with decimal commas because the file shows
  /// them (not because they were asked for).
  bool decimal_comma_found() const { return decimal_comma_found_; }
  /// Whether the file is read once only (standard input, a FIFO).
  bool read_once() const { return read_once_; }
  /// The number of sites, when they were counted.
  std::optional<std::size_t> site_count() const { return site_count_; }
  /// The types of the columns in a typed output, when they were typed; empty
  /// otherwise (every column text).
  const std::vector<api::ColumnType>& column_types() const { return column_types_; }

 private:
  std::vector<api::ColumnChoice> choices() const;

  SitesInputOptions options_;
  std::unique_ptr<ByteSource> raw_;
  std::unique_ptr<HeadedSource> raw_head_;
  EncodingDecision encoding_;
  std::unique_ptr<DecodingSource> decoded_;
  std::unique_ptr<SitesReader> reader_;
  bool read_once_ = true;
  bool decimal_comma_found_ = false;
  std::optional<std::size_t> site_count_;
  std::vector<api::ColumnType> column_types_;
};

}  // namespace floodfreq::batch
