// Text as HTML: character data and attribute values escaped, CSS strings, numbers for reading.
#pragma once

#include <string>
#include <string_view>

namespace floodfreq::site_report {

/// Appends `text` as HTML character data or a quoted attribute value: &, <,
/// >, " and ' escaped, bytes that are not valid UTF-8 and control characters
/// HTML does not allow replaced by U+FFFD.
void append_html(std::string& out, std::string_view text);

/// `text` as append_html writes it.
std::string html(std::string_view text);

/// `text` as a double-quoted CSS string: every character but letters, digits,
/// blanks, '.', '-', '_', ',', ':' and bytes of valid UTF-8 beyond ASCII
/// written as a hexadecimal escape, so that nothing in it ends the string,
/// the rule or the style element.
std::string css_string(std::string_view text);

/// A record's number text with thousands separators in its whole part
/// ("12300" -> "12,300", "1234.5" -> "1,234.5"); other texts unchanged.
std::string grouped(std::string_view number);

}  // namespace floodfreq::site_report
