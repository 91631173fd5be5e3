// Edit distances and the known names that texts misspell.
#include "textio/misspelling.h"

#include <algorithm>
#include <vector>

namespace floodfreq {

std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit) {
  const std::size_t length_gap = a.size() > b.size() ? a.size() - b.size() : b.size() - a.size();
  if (length_gap > limit) return limit + 1;
  // One row of the distance table at a time: row[j] is the distance between
  // the first i characters of a and the first j of b.
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j)
    row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diagonal = row[0];
    row[0] = i;
    std::size_t row_least = row[0];
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t above = row[j];
      const std::size_t substitution = diagonal + (a[i - 1] == b[j - 1] ? 0 : 1);
      row[j] = std::min({above + 1, row[j - 1] + 1, substitution});
      diagonal = above;
      row_least = std::min(row_least, row[j]);
    }
    if (row_least > limit) return limit + 1;
  }
  return std::min(row[b.size()], limit + 1);
}

std::size_t misspelling_edits(std::string_view name) {
  return std::min(kMisspellingEdits, name.size() / 3);
}

std::optional<std::string_view> misspelt_name(std::string_view text,
                                              std::span<const std::string_view> known) {
  if (std::find(known.begin(), known.end(), text) != known.end()) return std::nullopt;
  std::optional<std::string_view> closest;
  std::size_t closest_distance = kMisspellingEdits + 1;
  for (const std::string_view name : known) {
    const std::size_t limit = misspelling_edits(name);
    const std::size_t distance = edit_distance(text, name, limit);
    if (distance <= limit && distance < closest_distance) {
      closest = name;
      closest_distance = distance;
    }
  }
  return closest;
}

}  // namespace floodfreq
