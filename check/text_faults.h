// Faults of a data file's text that no reader names as such: a byte-order
// mark before the first line, values written with a decimal comma.
#pragma once

#include "check/file_text.h"
#include "check/finding.h"

namespace floodfreq::check {

/// Adds to `findings` an error for a byte-order mark at the start of `text`
/// (UTF-8 or UTF-16), and one for the first value written with a decimal comma
/// ("2,275913E+00", which the readers take for two values), naming how many
/// lines hold such values.
void check_text_faults(const FileText& text, FileFindings& findings);

/// The column (from 1) of the first value on `line` written with a decimal
/// comma, or 0 when there is none: a word between blanks that is digits (with
/// a sign), one comma, digits and maybe an exponent, on a line that uses no
/// comma as a separator.
std::size_t decimal_comma_column(std::string_view line);

}  // namespace floodfreq::check
