// Near misses of known names: the edit distance between two texts, and the
// known name that a text most likely misspells.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <string_view>

namespace floodfreq {

/// The number of single-character insertions, deletions and substitutions that
/// turn `a` into `b` (their Levenshtein distance), or `limit + 1` when it is
/// greater than `limit`.
std::size_t edit_distance(std::string_view a, std::string_view b, std::size_t limit);

/// The most edits within which a text is taken for a misspelling of a known
/// name.
inline constexpr std::size_t kMisspellingEdits = 2;

/// The edits within which a text is taken for a misspelling of the known name
/// `name`: kMisspellingEdits, but no more than a third of the name's length, so
/// that short names of other things ("state", "date") are not taken for
/// misspellings of "site".
std::size_t misspelling_edits(std::string_view name);

/// The known name that `text` most likely misspells: the first of `known`
/// closest to it within that name's misspelling_edits, when `text` is not
/// itself one of them; nothing otherwise.
std::optional<std::string_view> misspelt_name(std::string_view text,
                                              std::span<const std::string_view> known);

}  // namespace floodfreq
