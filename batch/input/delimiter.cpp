#include "batch/input/delimiter.h"

#include <algorithm>
#include <string>

#include "batch/input/column_names.h"

namespace floodfreq::batch {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The header line: the first line, without a byte order mark and its line end.
std::string_view header_line(std::string_view text) {
  if (text.starts_with(kByteOrderMark)) text.remove_prefix(kByteOrderMark.size());
  text = text.substr(0, text.find('\n'));
  if (text.ends_with('\r')) text.remove_suffix(1);
  return text;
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
