// The console program: the report file, the station-ratio file and the site loop.
#pragma once

#include "data/region_code.h"
#include "driver/session.h"

namespace floodfreq {

/// The program: asks for the report file's name, opens the report file and the
/// station-ratio file, runs the site loop and ends. It never returns: it
/// ends by throwing OrderlyEnd, or the IoFailure or MathFailure that ended it.
[[noreturn]] void run_program(Session& session);

/// The site loop: region menu, the chosen region's site, and the another-site
/// question, until the answer begins with "N" or "n".
void run_site_loop(Session& session);

/// `code` with each lower-case letter a to z made upper case.
RegionCode upcase_region_code(const RegionCode& code);

/// Makes sure that the standard error stream's descriptor is open: when the
/// program was started with it closed, /dev/null takes its number, so that no
/// file the program opens gets it and receives the error report.
void keep_error_stream_number();

/// Runs the program on `session` to its end: words the failure that ended it,
/// if any, on `error_fd`, closes every file and returns the exit status (0 for
/// the orderly end, 1 after a failure).
int run_to_end(Session& session, int error_fd);

}  // namespace floodfreq
