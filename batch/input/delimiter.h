// The field delimiter of a sites file, found from its header line.
#pragma once

#include <span>
#include <string_view>

namespace floodfreq::batch {

/// The field delimiters a sites file may use, the default first.
inline constexpr char kDelimiters[] = {',', ';', '\t'};

/// The delimiter of a sites file whose text begins with `text`: the one of
/// kDelimiters that splits the header line (its first line that is not blank,
/// after a byte order mark) into the most `known` column names (compared as column_key), the
/// comma when none does better. Double quotes around a name are allowed.
char detect_delimiter(std::string_view text, std::span<const std::string_view> known);

}  // namespace floodfreq::batch
