// The first pass over a sites file: valid UTF-8, sites counted, columns typed.
#include "batch/input/sites_survey.h"

#include <fcntl.h>
#include <unistd.h>
#include <cerrno>
#include <optional>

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
  add(record, number_columns(columns));
}

void DecimalEvidence::add(const CsvRecord& record, std::span<const std::size_t> numbers) {
  for (const std::size_t c : numbers) {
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
                              const api::SiteColumns& columns, SurveyNeeds needs) {
  SitesSurvey survey;
  if (needs.typing) survey.typing.resize(columns.field_count);
  const std::vector<std::size_t> numbers = number_columns(columns);
  // The decimal marks whose types are needed: the one known, or both.
  const bool point = needs.typing && needs.mark != api::DecimalMark::Comma;
  const bool comma = needs.typing && needs.mark != api::DecimalMark::Point;
  // The columns still looked at with each mark: not the key and the station,
  // which a typed output writes as text, nor one that a cell has made text.
  std::vector<std::array<bool, 2>> looked(survey.typing.size(), {point, comma});
  for (const auto& column : {columns.site, columns.station}) {
    if (column && *column < looked.size()) looked[*column] = {false, false};
  }
  const auto look = [&](std::size_t c, std::string_view cell, api::DecimalMark mark) {
    const auto m = static_cast<std::size_t>(mark);
    if (!looked[c][m]) return;
    const api::CellKind kind = api::cell_kind(cell, mark);
    survey.typing[c][m].add(kind);
    if (kind == api::CellKind::Text) looked[c][m] = false;
  };
  try {
    // UTF-8 is read as it is: a byte that is not of it ends the records, as
    // it ends the run when the sites are read.
    FileSource file(path);
    std::optional<DecodingSource> decoded;
    if (encoding != TextEncoding::Utf8) decoded.emplace(file, path, encoding);
    CsvReader reader(decoded ? static_cast<ByteSource&>(*decoded) : file, delimiter);
    CsvRecord record;
    if (!reader.next(record)) return survey;  // the header
    while (reader.next(record)) {
      ++survey.sites;
      // A short record's missing cells are empty.
      const std::size_t count = std::min(record.fields.size(), survey.typing.size());
      for (std::size_t c = 0; c < count; ++c) {
        look(c, record.fields[c], api::DecimalMark::Point);
        look(c, record.fields[c], api::DecimalMark::Comma);
      }
      if (!needs.mark) survey.decimals.add(record, numbers);
    }
    survey.complete = true;
  } catch (const BatchFailure&) {
  } catch (const UnclosedQuote&) {
  }
  return survey;
}

}  // namespace floodfreq::batch
