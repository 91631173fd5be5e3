#include "batch/batch_run.h"

#include <unistd.h>

#include <optional>
#include <vector>

#include "batch/common/batch_failure.h"
#include "batch/estimates/data_files.h"
#include "batch/estimates/site_estimates.h"
#include "batch/input/sites_file.h"
#include "batch/input/text_file.h"
#include "batch/plots/frequency_plot.h"
#include "batch/plots/plot_folder.h"
#include "batch/progress_bar.h"
#include "batch/records/output_sink.h"
#include "batch/records/record_writer.h"
#include "textio/channel.h"

namespace floodfreq::batch {
namespace {

std::vector<SiteRequest> read_sites_file(const std::string& path) {
  const std::string text = read_text_file(path);
  try {
    return read_sites(text);
  } catch (const BatchFailure& failure) {
    throw BatchFailure{path + ", " + failure.message};
  }
}

// The regions that the sites which can be estimated use, in table order.
std::vector<const RegionDefinition*> regions_used(const std::vector<SiteRequest>& sites) {
  std::array<bool, kRegions.size()> used{};
  for (const SiteRequest& site : sites) {
    if (site.ok()) used[static_cast<std::size_t>(site.region - kRegions.data())] = true;
  }
  std::vector<const RegionDefinition*> regions;
  for (std::size_t r = 0; r < kRegions.size(); ++r) {
    if (used[r]) regions.push_back(&kRegions[r]);
  }
  return regions;
}

int run(const BatchOptions& options, int out_fd, int err_fd) {
  const std::vector<SiteRequest> sites = read_sites_file(options.sites_file);
  const DataFiles files = DataFiles::in(options.data_folder);
  const RegionModels models = load_region_models(files.regression_data, regions_used(sites));
  StationTable stations = load_station_table(files.station_ratios);
  std::optional<PlotFolder> plots;
  if (!options.plot_folder.empty()) plots.emplace(options.plot_folder);

  const std::unique_ptr<RecordWriter> writer = make_record_writer(options.format);
  OutputSink sink(out_fd, "standard output");
  ProgressBar progress(err_fd, sites.size(), wants_progress(::isatty(err_fd) == 1, sites.size()));
  bool all_estimated = true;
  SiteEstimates estimates;
  std::string error;
  writer->begin(sink.text());
  for (std::size_t s = 0; s < sites.size(); ++s) {
    const SiteRequest& site = sites[s];
    if (!site.ok()) {
      writer->error(sink.text(), site, site.error);
      all_estimated = false;
    } else if (!estimate_site(site, models.of(*site.region), stations, estimates, error)) {
      writer->error(sink.text(), site, error);
      all_estimated = false;
    } else {
      writer->estimates(sink.text(), site, estimates);
      if (plots) plots->write(site, frequency_plot_svg(site, estimates));
    }
    sink.write_when_full();
    progress.advance(s + 1);
  }
  writer->end(sink.text());
  sink.flush();
  progress.finish();
  return all_estimated ? kAllEstimated : kSomeNotEstimated;
}

}  // namespace

int run_batch(const BatchOptions& options, int out_fd, int err_fd) {
  try {
    return run(options, out_fd, err_fd);
  } catch (const BatchFailure& failure) {
    write_fully(err_fd, "floodfreq-batch: " + failure.message + "\n");
    return kCannotRun;
  }
}

}  // namespace floodfreq::batch
