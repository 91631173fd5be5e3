// Text as XML character data: escaped, with what XML does not allow replaced.
#pragma once

#include <string>
#include <string_view>

namespace floodfreq::plot {

/// Appends `text` as XML character data: the characters &, <, >, " and '
/// escaped, control characters that XML does not allow and bytes that are not
/// valid UTF-8 replaced by U+FFFD.
void append_xml_text(std::string& out, std::string_view text);

}  // namespace floodfreq::plot
