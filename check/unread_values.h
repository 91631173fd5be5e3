// Where a free-form read of a data file stopped: the values it leaves unread
// on its last line, and the places that findings about a read point at.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "check/finding.h"
#include "check/read_attempt.h"
#include "textio/free_form.h"

namespace floodfreq::check {

/// The first value that a read left unread on its last line.
struct UnreadValue {
  Place place;
  /// The value's text, as quoted() shows it.
  std::string text;
  /// The column of the slash that ended the read before it; 0 when no slash
  /// did.
  std::int64_t slash_column = 0;
};

/// The first value in what `trace`'s read left unread on its last line,
/// `line`; nothing when only separators (and a slash that ends the read) are
/// left.
std::optional<UnreadValue> first_unread_value(const FreeReadTrace& trace, std::int64_t line);

/// "'9' and what follows it on this line, after the 3 values of WHAT, are never
/// read" for `values` values of `what`, or with the slash that ended the read.
std::string never_read(const UnreadValue& unread, int values, const std::string& what);

/// The values of a read that stand on its first line: how many, and the place
/// just after the last of them.
struct ValuesOnFirstLine {
  int count = 0;
  Place end;
};
ValuesOnFirstLine values_on_first_line(const FreeReadTrace& trace);

/// Where a read failed: its line, with the column of the value it could not
/// read when that value is on that line.
Place failure_place(const ReadFailure& failed, const FreeReadTrace& trace);

/// The first word of `text` (up to a blank, tab, comma or slash; at most 24
/// bytes), as quoted() shows it.
std::string first_word(std::string_view text);

}  // namespace floodfreq::check
