#pragma once

#include <string_view>
#include <vector>

#include "batch/input/site_request.h"

namespace floodfreq::batch {

/// The sites of a sites file's text: its first record is the header naming
/// the columns, every later record one site (see read_site). Throws
/// BatchFailure, its message beginning with the line, when the text has no
/// header, when the header lacks a column every site needs, or when a quoted
/// field is never closed.
std::vector<SiteRequest> read_sites(std::string_view text);

}  // namespace floodfreq::batch
