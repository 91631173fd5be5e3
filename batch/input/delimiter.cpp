// Finding a sites file's field delimiter from its header line.
#include "batch/input/delimiter.h"

#include <algorithm>
#include <string>

#include "api/column_names.h"

namespace floodfreq::batch {

using api::column_key;
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The header line: the first line that holds more than blanks and tabs,
// without a byte order mark and its line end (CR, LF or CR LF).
std::string_view header_line(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  for (;;) {
    const std::size_t end = text.find_first_of("\r\n");
    const std::string_view line = text.substr(0, end);
    if (line.find_first_not_of(" \t") != std::string_view::npos || end == text.npos) return line;
    text.remove_prefix(end + 1);
  }
}

// How many of the names `line` holds between delimiters are known ones.
std::size_t known_names(std::string_view line, char delimiter,
                        std::span<const std::string_view> known) {
  std::size_t count = 0;
  std::string name;
  bool quoted = false;
  const auto end_name = [&] {
    if (std::find(known.begin(), known.end(), column_key(name)) != known.end()) ++count;
    name.clear();
  };
  for (const char c : line) {
    if (c == '"') {
      quoted = !quoted;
    } else if (c == delimiter && !quoted) {
      end_name();
    } else {
      name += c;
    }
  }
  end_name();
  return count;
}

}  // namespace

char detect_delimiter(std::string_view text, std::span<const std::string_view> known) {
  const std::string_view line = header_line(text);
  char best = kDelimiters[0];
  std::size_t most = known_names(line, best, known);
  for (const char delimiter : std::span(kDelimiters).subspan(1)) {
    const std::size_t count = known_names(line, delimiter, known);
    if (count > most) {
      best = delimiter;
      most = count;
    }
  }
  return best;
}

}  // namespace floodfreq::batch
