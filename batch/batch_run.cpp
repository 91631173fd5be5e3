#include "batch/batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <new>
#include <optional>

#include "batch/common/batch_failure.h"
#include "batch/estimates/data_files.h"
#include "batch/estimates/region_models.h"
#include "batch/estimates/site_estimates.h"
#include "batch/input/sites_file.h"
#include "batch/plots/frequency_plot.h"
#include "batch/plots/plot_folder.h"
#include "batch/progress_bar.h"
#include "batch/records/output_sink.h"
#include "batch/records/record_writer.h"
#include "textio/channel.h"

namespace floodfreq::batch {
namespace {

void say(int err_fd, const std::string& message) {
  write_fully(err_fd, "floodfreq-batch: " + message + "\n");
}

// A bar for the sites of `path` when the error stream is a terminal. Only a
// regular file can be read twice, once to count its sites.
ProgressBar progress_bar(const std::string& path, int err_fd) {
  struct stat status;
  const bool countable =
      ::isatty(err_fd) == 1 && ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
  const std::size_t total = countable ? count_sites(path) : 0;
  return ProgressBar(err_fd, total, wants_progress(countable, total));
}

// Writes the plot of an estimated site; false, with the reason on the error
// stream, when it cannot be written.
bool write_plot(PlotFolder& plots, const SiteRequest& site, const SiteEstimates& estimates,
                int err_fd) {
  const PlotWrite written = plots.write(site, frequency_plot_svg(site, estimates));
  if (!written.ok()) {
    say(err_fd, written.path + ": cannot write the plot (" + std::strerror(written.error) + ")");
  }
  return written.ok();
}

// The whole run, once the sites file's header, the station table and the plot
// folder are ready: each site is read, estimated, plotted and written before
// the next is read.
class Run {
 public:
  Run(const BatchOptions& options, int out_fd, int err_fd)
      : source_(options.sites_file),
        sites_(source_, options.sites_file),
        files_(DataFiles::in(options.data_folder)),
        stations_(load_station_table(files_.station_ratios)),
        models_(files_.regression_data),
        writer_(make_record_writer(options.format)),
        sink_(out_fd, "standard output"),
        progress_(progress_bar(options.sites_file, err_fd)),
        err_fd_(err_fd) {
    if (!options.plot_folder.empty()) plots_.emplace(options.plot_folder);
  }

  // Writes every site's records; true when every site was estimated (and
  // plotted, when asked). Whatever stops the run, the records written are
  // whole and the output is closed.
  bool all_sites() {
    writer_->begin(sink_.text());
    bool all_estimated = true;
    try {
      SiteRequest site;
      for (std::size_t done = 1; sites_.next(site); ++done) {
        all_estimated = one_site(site) && all_estimated;
        sink_.write_when_full();
        progress_.advance(done);
      }
    } catch (...) {
      progress_.stop();
      close_output();
      throw;
    }
    writer_->end(sink_.text());
    sink_.flush();
    progress_.finish();
    return all_estimated;
  }

 private:
  bool one_site(const SiteRequest& site) {
    SiteOutcome outcome{site, nullptr, {}, false};
    std::string error;
    if (!site.ok()) {
      outcome.error = site.error;
    } else if (!estimate_site(site, models_.of(*site.region), stations_, estimates_, error)) {
      outcome.error = error;
    } else {
      outcome.estimates = &estimates_;
      if (plots_) outcome.plot_failed = !write_plot(*plots_, site, estimates_, err_fd_);
    }
    writer_->site(sink_.text(), outcome);
    return outcome.estimates != nullptr && !outcome.plot_failed;
  }

  // Ends the output after the records already composed, unless the output
  // itself failed.
  void close_output() {
    if (sink_.failed()) return;
    writer_->end(sink_.text());
    try {
      sink_.flush();
    } catch (const BatchFailure&) {
      // The failure that stopped the run is the one to tell.
    }
  }

  FileSource source_;
  SitesReader sites_;
  DataFiles files_;
  StationTable stations_;
  RegionModels models_;
  std::optional<PlotFolder> plots_;
  std::unique_ptr<RecordWriter> writer_;
  OutputSink sink_;
  ProgressBar progress_;
  int err_fd_;
  SiteEstimates estimates_;
};

}  // namespace

int run_batch(const BatchOptions& options, int out_fd, int err_fd) {
  try {
    Run run(options, out_fd, err_fd);
    return run.all_sites() ? kAllEstimated : kSomeNotEstimated;
  } catch (const BatchFailure& failure) {
    say(err_fd, failure.message);
  } catch (const std::bad_alloc&) {
    say(err_fd, "not enough memory");
  }
  return kCannotRun;
}

}  // namespace floodfreq::batch
