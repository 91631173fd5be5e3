// Column names of a sites file: the key a header name is matched by, and near misses.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace floodfreq::batch {

/// The name of a column as the header is matched: the blanks and tabs around
/// it removed, the letters A to Z made lower case.
std::string column_key(std::string_view header_name);

/// The number of single-character insertions, deletions and substitutions that
/// turn `a` into `b` (their Levenshtein distance), or `limit + 1` when it is
/// greater than `limit`.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

/// The most edits within which a header name is taken for a misspelling of a
/// known one.
inline constexpr std::size_t kMisspellingEdits = 2;

/// The edits within which a header name is taken for a misspelling of the
/// known name `name`: kMisspellingEdits, but no more than a third of the
/// name's length, so that short names of other columns ("state", "date") are
/// not taken for misspellings of "site".
std::size_t misspelling_edits(std::string_view name);

/// The known name that `key` (a column_key) most likely misspells: the first
/// of `known` closest to it within that name's misspelling_edits, when `key` is
/// not itself one of them; nothing otherwise.
std::optional<std::string_view> misspelt_name(std::string_view key,
                                              std::span<const std::string_view> known);

}  // namespace floodfreq::batch
