// The first pass over a sites file: valid UTF-8, sites counted, columns typed.
#include "batch/input/sites_survey.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>

#include "batch/common/batch_failure.h"
#include "textio/trim.h"
#include "textio/utf8.h"

namespace floodfreq::batch {
namespace {

constexpr std::size_t kBlock = std::size_t{1} << 16;

// The columns read as numbers: the characteristics and the coordinates.
std::vector<std::size_t> number_columns(const api::SiteColumns& columns) {
  std::vector<std::size_t> numbers;
  for (const auto& column : columns.characteristic) {
    if (column) numbers.push_back(*column);
  }
  if (columns.latitude) numbers.push_back(*columns.latitude);
  if (columns.longitude) numbers.push_back(*columns.longitude);
  return numbers;
}

}  // namespace

std::int64_t first_line_not_utf8_of_file(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  std::string block(kBlock, '\0');
  std::string text;
  LineCount lines;
  std::int64_t found = 0;
  for (;;) {
    const ssize_t count = ::read(fd, block.data(), block.size());
    if (count < 0 && errno == EINTR) continue;
    const bool last = count <= 0;
    if (!last) text.append(block.data(), static_cast<std::size_t>(count));
    bool cut_short = false;
    const std::size_t valid = valid_utf8_length(text, &cut_short);
    lines.add(std::string_view(text).substr(0, valid));
    if (valid < text.size() && (!cut_short || last)) {
      found = lines.line;
      break;
    }
    text.erase(0, valid);  // a sequence the block cuts short, if any
    if (last) break;
  }
  ::close(fd);
  return found;
}

void DecimalEvidence::add(const CsvRecord& record, const api::SiteColumns& columns) {
  for (const std::size_t c : number_columns(columns)) {
    if (c >= record.fields.size()) continue;
    const std::string_view cell = trim_blanks(record.fields[c]);
    if (cell.find(',') != std::string_view::npos &&
        api::cell_kind(cell, api::DecimalMark::Comma) == api::CellKind::Real) {
      commas = true;
    } else if (cell.find('.') != std::string_view::npos &&
               api::cell_kind(cell, api::DecimalMark::Point) == api::CellKind::Real) {
      points = true;
    }
  }
}

api::DecimalMark DecimalEvidence::mark(char delimiter) const {
  return delimiter == ';' && commas && !points ? api::DecimalMark::Comma : api::DecimalMark::Point;
}

std::vector<api::ColumnType> SitesSurvey::column_types(api::DecimalMark mark) const {
  std::vector<api::ColumnType> types;
  for (const auto& column : typing)
    types.push_back(column[static_cast<std::size_t>(mark)].type());
  return types;
}

SitesSurvey survey_sites_file(const std::string& path, TextEncoding encoding, char delimiter,
                              const api::SiteColumns& columns) {
  SitesSurvey survey;
  survey.typing.resize(columns.field_count);
  try {
    FileSource file(path);
    DecodingSource text(file, path, encoding);
    CsvReader reader(text, delimiter);
    CsvRecord record;
    if (!reader.next(record)) return survey;  // the header
    while (reader.next(record)) {
      ++survey.sites;
      const std::size_t count = std::min(record.fields.size(), survey.typing.size());
      for (std::size_t c = 0; c < count; ++c) {
        const std::string_view cell = record.fields[c];
        survey.typing[c][0].add(api::cell_kind(cell, api::DecimalMark::Point));
        survey.typing[c][1].add(api::cell_kind(cell, api::DecimalMark::Comma));
      }
      // A short record's missing cells are empty.
      survey.decimals.add(record, columns);
    }
    survey.complete = true;
  } catch (const BatchFailure&) {
  } catch (const UnclosedQuote&) {
  }
  return survey;
}

}  // namespace floodfreq::batch
