// The sites file of a run: opened, decoded, its header read and its columns
// looked at before its sites are read.
#include "batch/input/sites_input.h"

#include <sys/stat.h>

namespace floodfreq::batch {
namespace {

// The sites file that stands for standard input.
constexpr std::string_view kStandardInput = "-";

// Lines read ahead from a file read once, to decide its encoding: the header
// and the first site.
constexpr int kEncodingLines = 2;

// False also when stat fails, so a path that does not exist counts as read once and goes on to
// FileSource.
bool is_regular_file(const std::string& path) {
  struct stat status;
  return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

}  // namespace

std::vector<api::ColumnChoice> SitesInput::choices() const {
  std::vector<api::ColumnChoice> choices;
  for (const auto& [field, header] : options_.chosen)
    choices.push_back({field, header});
  return choices;
}

// Builds a chain in which each source reads from the one before it: raw bytes, the lines read
// ahead, the decoded text, then the reader. The order of construction is therefore fixed, and the
// earlier sources must outlive the later ones.
SitesInput::SitesInput(const SitesInputOptions& options, int standard_input) : options_(options) {
  const bool from_standard_input = options_.path == kStandardInput;
  // Standard input, or a pipe given by its path, cannot be read a second time, so whatever is
  // decided about it must come from the lines read ahead.
  read_once_ = from_standard_input || !is_regular_file(options_.path);
  if (from_standard_input) {
    raw_ = std::make_unique<DescriptorSource>(standard_input, options_.name);
  } else {
    raw_ = std::make_unique<FileSource>(options_.path);
  }
  raw_head_ = std::make_unique<HeadedSource>(*raw_, kEncodingLines);
  std::int64_t not_utf8_line = 0;
  // Skipped when the encoding is given, which leaves the line at 0. A regular file is checked
  // through its path, apart from the source that the sites are read from.
  if (!options_.encoding) {
    not_utf8_line = read_once_ ? first_line_not_utf8(raw_head_->head(), raw_head_->whole())
                               : first_line_not_utf8_of_file(options_.path);
  }
  encoding_ = decide_encoding(raw_head_->head(), options_.encoding, not_utf8_line);
  decoded_ = std::make_unique<DecodingSource>(*raw_head_, options_.name, encoding_.encoding);
  const std::vector<api::ColumnChoice> chosen = choices();
  reader_ = std::make_unique<SitesReader>(*decoded_, options_.name, options_.delimiter, chosen);

  // The mark is looked for only when semicolons separate the fields and no decimal comma was asked
  // for; otherwise it is settled on the next line.
  const bool find_decimal_mark = !options_.decimal_comma && reader_->delimiter() == ';';
  api::DecimalMark mark =
      options_.decimal_comma ? api::DecimalMark::Comma : api::DecimalMark::Point;
  if (read_once_) {
    if (find_decimal_mark) {
      DecimalEvidence evidence;
      // Looking at the first site does not use it up: the reader hands it out again on its first
      // next(). A file without sites leaves the evidence empty.
      if (const CsvRecord* first = reader_->first_site_record()) {
        evidence.add(*first, reader_->columns());
      }
      mark = evidence.mark(reader_->delimiter());
    }
  } else if (find_decimal_mark || options_.type_columns || options_.count_sites) {
    // The survey goes through the file by its path, leaving the reader at its first site. It runs
    // only when the mark, the column types or the count is wanted; input read once gets neither
    // types nor count.
    SurveyNeeds needs;
    needs.typing = options_.type_columns;
    if (!find_decimal_mark) needs.mark = mark;
    const SitesSurvey survey = survey_sites_file(options_.path, encoding_.encoding,
                                                 reader_->delimiter(), reader_->columns(), needs);
    // The mark has to be settled before the column types, because what counts as a number depends
    // on it.
    if (find_decimal_mark) mark = survey.decimals.mark(reader_->delimiter());
    if (options_.count_sites) site_count_ = survey.sites;
    if (options_.type_columns) column_types_ = survey.column_types(mark);
  }
  // True only when the comma was found in the data, not when the options asked for it.
  decimal_comma_found_ = !options_.decimal_comma && mark == api::DecimalMark::Comma;
  // Must happen before the first next(), which reads the cells as numbers with the mark held in
  // the columns.
  reader_->use_decimal_mark(mark);
}

}  // namespace floodfreq::batch
