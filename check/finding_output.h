// The findings written out: text lines, or one JSON array.
#pragma once

#include <string>
#include <vector>

#include "check/check_files.h"

namespace floodfreq::check {

/// The lines of the text form: one "FILE:LINE:COLUMN: error|warning: message
/// [code]" per finding ("FILE:LINE: ..." for a finding about a whole line,
/// "FILE: ..." for one about the whole file), then "N errors, M warnings".
/// Each line ends with a line feed.
std::vector<std::string> text_lines(const CheckResult& result);

/// The lines of the JSON form: an array of objects with the members file, line,
/// column, severity, code and message, one object per line (a line or column of
/// 0 for the whole file or line).
std::vector<std::string> json_lines(const CheckResult& result);

/// `text` as a JSON string, quotes included.
std::string json_string(std::string_view text);

}  // namespace floodfreq::check
