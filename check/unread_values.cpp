// The values a free-form read leaves unread, and the places of a read.
#include "check/unread_values.h"

#include "check/wording.h"

namespace floodfreq::check {
namespace {

// These characters both end a word in first_word and are skipped in the search for the next value,
// so a word taken at a found value is not empty.
constexpr std::string_view kSeparators = " \t,/";
// Counted in bytes; it also bounds how far away a closing quote may stand.
constexpr std::size_t kLongestWord = 24;

}  // namespace

std::string first_word(std::string_view text) {
  // A quoted value is shown in its own quotes.
  if (!text.empty() && (text[0] == '\'' || text[0] == '"')) {
    const std::size_t close = text.find(text[0], 1);
    // A quote that is unclosed, or closes beyond byte 24, falls through to the plain word below,
    // which keeps the opening mark as part of the text.
    if (close != std::string_view::npos && close <= kLongestWord) {
      // The marks are cut off because quoted() adds apostrophes of its own: "PR" in double quotes
      // is shown as 'PR'.
      return quoted(text.substr(1, close - 1));
    }
  }
  // Without a separator the search gives npos, and the minimum turns that into 24; substr then
  // stops at the end of a shorter text.
  const std::size_t end = std::min(text.find_first_of(kSeparators), kLongestWord);
  // The dots tell of a cut: a word of 30 bytes shows its first 24 and "...", while a text of
  // exactly 24 bytes shows none.
  return quoted(text.substr(0, end)) + (end < text.size() && end == kLongestWord ? "..." : "");
}

std::optional<UnreadValue> first_unread_value(const FreeReadTrace& trace, std::int64_t line) {
  const std::string_view rest = trace.unread;
  // The slash is left out of this set on purpose, so that one standing before the first value is
  // seen and its column kept. With " / 9" unread from column 7, the slash is at 8 and the value at
  // 10.
  std::size_t i = rest.find_first_not_of(" \t,");
  UnreadValue unread;
  if (i != std::string_view::npos && rest[i] == '/') {
    unread.slash_column = static_cast<std::int64_t>(trace.unread_column + i);
    i = rest.find_first_not_of(kSeparators, i);
  } else if (i != std::string_view::npos) {
    i = rest.find_first_not_of(kSeparators, i);
  }
  // Reached with a slash column already set when nothing but separators follows the slash; that
  // too counts as nothing unread.
  if (i == std::string_view::npos) return std::nullopt;
  unread.place = {line, static_cast<std::int64_t>(trace.unread_column + i)};
  unread.text = first_word(rest.substr(i));
  return unread;
}

std::string never_read(const UnreadValue& unread, int values, const std::string& what) {
  const std::string counted = std::to_string(values) + (values == 1 ? " value of " : " values of ");
  // Columns start at 1, so 0 safely means that no slash was met. In the slash wording the count of
  // values is not used.
  if (unread.slash_column > 0) {
    return unread.text + " and what follows it on this line are never read: the slash at column " +
           std::to_string(unread.slash_column) + " ends the read of " + what;
  }
  return unread.text + " and what follows it on this line, after the " + counted + what +
         ", are never read";
}

ValuesOnFirstLine values_on_first_line(const FreeReadTrace& trace) {
  ValuesOnFirstLine first;
  // Column 1 stands when no value is counted on the first line.
  first.end = {trace.first_line, 1};
  for (const FreeValuePlace& place : trace.places) {
    if (place.line != trace.first_line || place.length == 0) continue;
    ++first.count;
    // The last counted place wins, so the end relies on the places being in reading order. A value
    // at column 5 of length 3 puts the end at column 8.
    first.end.column = static_cast<std::int64_t>(place.column + place.length);
  }
  return first;
}

Place failure_place(const ReadFailure& failed, const FreeReadTrace& trace) {
  // The item's column belongs to the item's line; on another line it would point at an unrelated
  // character, so the place then has the line alone.
  if (trace.item_line != failed.line) return failed.line;
  return {failed.line, static_cast<std::int64_t>(trace.item_column)};
}

}  // namespace floodfreq::check
