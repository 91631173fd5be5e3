// The batch run: sites read, estimated and written as records, and its exit statuses.
#pragma once

#include "batch/options.h"

namespace floodfreq::batch {

/// Exit statuses of a batch.
inline constexpr int kAllEstimated = 0;
inline constexpr int kCannotRun = 1;
inline constexpr int kSomeNotEstimated = 2;

/// Runs the batch of `options`: reads the sites file, loads the model of each
/// region its sites use and the station-ratio file once, and writes to
/// `out_fd` one record per site and return period (an error record for each
/// site that cannot be estimated), and a plot per estimated site when asked.
/// A progress bar goes to `err_fd` when it is a terminal and the batch is
/// large. Returns kAllEstimated, kSomeNotEstimated, or kCannotRun (after one
/// line on `err_fd`) when a file cannot be read or written.
int run_batch(const BatchOptions& options, int out_fd, int err_fd);

}  // namespace floodfreq::batch
