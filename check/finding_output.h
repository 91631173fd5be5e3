// The findings written out: text lines, or one JSON array.
#pragma once

#include <string>
#include <vector>

#include "check/check_files.h"

namespace floodfreq::check {

/// The lines of the text form: one "FILE:LINE: error|warning: message [code]"
/// per finding ("FILE: ..." for a finding about the whole file), then
/// "N errors, M warnings". Each line ends with a line feed.
std::vector<std::string> text_lines(const CheckResult& result);

/// The lines of the JSON form: an array of objects with the members file, line,
/// severity, code and message, one object per line.
std::vector<std::string> json_lines(const CheckResult& result);

/// `text` as a JSON string, quotes included.
std::string json_string(std::string_view text);

}  // namespace floodfreq::check
