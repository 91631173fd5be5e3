// The orderly, silent end of a run.
#pragma once

namespace floodfreq {

/// The orderly end of the run, raised (thrown) where the dialog ends it early;
/// the program entry closes every file and exits with status 0, writing nothing.
struct OrderlyEnd {};

/// The orderly, silent end of the run: throws OrderlyEnd.
[[noreturn]] void end_program();

}  // namespace floodfreq
