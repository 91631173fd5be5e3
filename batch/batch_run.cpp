// The batch run: sites read one at a time, estimated, plotted and written as records.
#include "batch/batch_run.h"

#include <sys/stat.h>
#include <unistd.h>

#include <charconv>
#include <cstring>
#include <filesystem>
#include <new>
#include <optional>
#include <vector>

#include "api/data_folder.h"
#include "batch/common/batch_failure.h"
#include "batch/input/sites_input.h"
#include "batch/pinned_data.h"
#include "batch/progress_bar.h"
#include "batch/records/output_sink.h"
#include "batch/records/record_writer.h"
#include "batch/records/replacing_file.h"
#include "batch/records/reprojection.h"
#include "batch/records/site_place.h"
#include "batch/run_summary.h"
#include "data/data_folder.h"
#include "files/error_text.h"
#include "files/output_folder.h"
#include "plot/frequency_plot.h"
#include "record/codes.h"
#include "site_report/report_folder.h"
#include "textio/channel.h"
#include "textio/file_identity.h"
#include "version/version.h"

namespace floodfreq::batch {
namespace {

// The sites file that stands for standard input.
constexpr std::string_view kStandardInput = "-";

constexpr std::string_view kNoMemory = "not enough memory";

// Said once on the error stream by a run on the bundled sample data.
constexpr const char* kSampleDataNote =
    "the data files are the bundled synthetic sample data: these estimates are not for design";

void say(int err_fd, const std::string& message) {
  write_fully(err_fd, "floodfreq-batch: " + message + "\n");
}

// The name of the sites file in messages.
std::string sites_name(const BatchOptions& options) {
  return options.sites_file == kStandardInput ? "standard input" : options.sites_file;
}

// Whether the records are typed: JSON outputs, unless --carry-as-text.
bool typed_output(const BatchOptions& options) {
  return options.format != OutputFormat::Csv && !options.carry_as_text;
}

// Whether the records go to a terminal, where a progress bar would mix with
// them.
bool records_on_terminal(const BatchOptions& options, int out_fd) {
  return options.output_file.empty() && ::isatty(out_fd) == 1;
}

// Whether a run shows a progress bar, when its sites file can be counted:
// the error stream is a terminal and the records do not go to one too.
bool wants_a_bar(const BatchOptions& options, int out_fd, int err_fd) {
  return !options.quiet && ::isatty(err_fd) == 1 && !records_on_terminal(options, out_fd);
}

SitesInputOptions input_options(const BatchOptions& options, int out_fd, int err_fd) {
  SitesInputOptions input;
  input.path = options.sites_file;
  input.name = sites_name(options);
  input.delimiter = options.delimiter;
  input.chosen = options.chosen_columns;
  input.encoding = options.encoding;
  input.decimal_comma = options.decimal_comma;
  input.type_columns = typed_output(options);
  input.count_sites = wants_a_bar(options, out_fd, err_fd);
  return input;
}

// A bar for the sites of the run when they were counted (only a regular file
// can be read twice, once to count its sites).
ProgressBar progress_bar(const SitesInput& input, int err_fd) {
  const std::size_t total = input.site_count().value_or(0);
  return ProgressBar(err_fd, total, wants_progress(input.site_count().has_value(), total));
}

// The notes of a run about its sites file: what was found rather than asked.
std::vector<std::string> input_notes(const BatchOptions& options, const SitesInput& input) {
  std::vector<std::string> notes;
  const std::string name = sites_name(options);
  const EncodingDecision& encoding = input.encoding();
  if (encoding.reason == EncodingReason::NotUtf8) {
    notes.push_back(name + ", line " + std::to_string(encoding.line) +
                    ": not valid UTF-8; the file is read as Windows-1252 (--encoding names "
                    "another)");
  } else if (encoding.reason == EncodingReason::NullBytes) {
    notes.push_back(name + ": read as " + std::string(encoding_name(encoding.encoding)) +
                    " (no byte order mark, but null bytes between its characters)");
  }
  if (input.decimal_comma_found()) {
    notes.push_back(name +
                    ": its numbers are read with decimal commas (fields separated by semicolons, "
                    "numbers with decimal commas and none with a decimal point)");
  }
  const api::SiteColumns& columns = input.columns();
  for (const api::NearMiss& near : columns.near_misses) {
    notes.push_back(name + ", line 1: column \"" + near.name + "\" is carried as a column of its " +
                    "own, not read as " + near.field +
                    (near.field_present ? ""
                                        : " (--column " + near.field + "=" + near.name +
                                              " reads it as " + near.field + ")"));
  }
  if (!columns.site) {
    notes.push_back(name +
                    " has no column site: each site is named by its line (\"line 2\"); "
                    "--id HEADER names the column of a key");
  }
  if (typed_output(options) && input.read_once()) {
    notes.push_back(name +
                    " is read once: its columns are written as text (from a regular "
                    "file, columns of numbers are written as numbers)");
  }
  return notes;
}

// The lines of a data file that a read took: "line 7", or "lines 7 to 9".
std::string lines_of(std::int64_t first, std::int64_t last) {
  if (first <= 0 || first == last) return "line " + std::to_string(last);
  return "lines " + std::to_string(first) + " to " + std::to_string(last);
}

// The failure of a data file, in the batch's words: the file, the line it had
// reached, the error number and what it means, and the cause when known; or
// the value that is not a finite number. It ends with a hint to run the
// checker of the data files on the file's folder.
BatchFailure data_file_failure(const api::DataFileFailure& failure) {
  std::string message = failure.path;
  if (failure.not_finite) {
    char text[32];
    const auto written = std::to_chars(text, text + sizeof text, failure.not_finite->value);
    message += ", " + lines_of(failure.first_line, failure.line) + ": " + failure.message + " (" +
               std::string(text, written.ptr) + ")";
  } else {
    if (failure.line > 0) message += ", line " + std::to_string(failure.line);
    message += ": severe (" + std::to_string(failure.number) + "): " + failure.message;
    if (!failure.detail.empty()) message += " (" + failure.detail + ")";
  }
  const std::string folder = std::filesystem::path(failure.path).parent_path().string();
  message += "; to find every fault of the data files, run floodfreq-check --data ";
  message += folder.empty() ? "." : folder;
  return BatchFailure{std::move(message)};
}

// The data folder of the run. Throws BatchFailure when it cannot be loaded.
api::DataFolder data_folder(const DataFilePaths& files) {
  auto loaded = api::DataFolder::load(files);
  if (const auto* failed = std::get_if<api::DataFileFailure>(&loaded)) {
    throw data_file_failure(*failed);
  }
  return std::move(std::get<api::DataFolder>(loaded));
}

// The intervals at the levels the options ask, prepared once for the run's
// data folder; none when none are asked.
std::optional<api::IntervalLevels> interval_levels(const BatchOptions& options,
                                                   const api::DataFolder& folder) {
  if (options.levels.empty()) return std::nullopt;
  auto prepared = folder.interval_levels(options.levels);
  if (const auto* failed = std::get_if<api::LevelFailure>(&prepared)) {
    // The command line has checked the levels, and whether they are available.
    throw BatchFailure{"--interval " + std::to_string(failed->value) +
                       ": no intervals at that level"};
  }
  return std::move(std::get<api::IntervalLevels>(prepared));
}

Provenance provenance_of(const api::DataFolder& folder) {
  Provenance provenance{"floodfreq-batch", kVersion, {}};
  provenance.sample_data = folder.is_sample();
  for (const api::DataFile file : {api::DataFile::RegressionData, api::DataFile::StationRatios})
    provenance.data.push_back({folder.file(file).path, folder.file(file).sha256});
  return provenance;
}

// The writer of the run's format, for the columns of the sites file.
std::unique_ptr<RecordWriter> record_writer(const BatchOptions& options,
                                            const RunDescription& run) {
  try {
    return make_record_writer(options.format, options.layout, run);
  } catch (const BatchFailure& failure) {
    throw BatchFailure{sites_name(options) + ": " + failure.message};
  }
}

// The file the records go to, when the options name one, looked at before any
// site is read. Throws BatchFailure when it is the sites file or a data file,
// which it would replace, or a file that is not to be replaced (see
// ReplacingFile). A sites file read from standard input through a pipe is read
// whole before the records replace any file, so that `-o` may name the file
// that feeds the pipe: the records then replace it once they are complete.
std::unique_ptr<ReplacingFile> output_file(const BatchOptions& options,
                                           const DataFilePaths& files) {
  if (options.output_file.empty()) return nullptr;
  if (const auto output = identity_of_path(options.output_file.c_str())) {
    const auto is = [&](const std::optional<FileIdentity>& other) { return other == output; };
    const bool sites = options.sites_file == kStandardInput
                           ? is(identity_of_descriptor(STDIN_FILENO))
                           : is(identity_of_path(options.sites_file.c_str()));
    if (sites || is(identity_of_path(files.regression_data.c_str())) ||
        is(identity_of_path(files.station_ratios.c_str()))) {
      throw BatchFailure{options.output_file + ": the records would replace the " +
                         (sites ? "sites file" : "data file") + "; name another output file"};
    }
  }
  return std::make_unique<ReplacingFile>(options.output_file);
}

// Writes the plot of an estimated site; false, with the reason on the error
// stream, when it cannot be written.
bool write_plot(OutputFolder& plots, const SiteRow& site, const api::Estimate& estimate,
                const Provenance& provenance, int err_fd) {
  const FileWrite written =
      plots.write(site.id, site.line, plot::frequency_plot_svg(site, estimate, provenance));
  if (!written.ok()) {
    say(err_fd, written.path + ": cannot write the plot (" + error_text(written.error) + ")");
  }
  return written.ok();
}

// The files that no plot may take the place of: the sites file, the output
// file (and the file a link of its name leads to) and the data files.
std::vector<std::string> kept_files(const BatchOptions& options, const DataFilePaths& files,
                                    const ReplacingFile* output) {
  std::vector<std::string> kept = {files.regression_data, files.station_ratios};
  if (options.sites_file != kStandardInput) kept.push_back(options.sites_file);
  if (output) {
    kept.push_back(output->path());
    kept.push_back(output->target());
  }
  return kept;
}

// The folder of the plots, one SVG file per site.
std::optional<OutputFolder> plot_folder(const std::string& path,
                                        const std::vector<std::string>& kept) {
  try {
    return std::optional<OutputFolder>(std::in_place, path, ".svg", "plot folder", kept);
  } catch (const FolderFailure& failure) {
    throw BatchFailure{failure.message};
  }
}

// The folder of the site report.
std::optional<site_report::ReportFolder> report_folder(const BatchOptions& options,
                                                       site_report::ReportRun run,
                                                       const std::vector<std::string>& kept) {
  try {
    return std::optional<site_report::ReportFolder>(std::in_place, options.report_folder,
                                                    std::move(run), kept);
  } catch (const FolderFailure& failure) {
    throw BatchFailure{failure.message};
  }
}

// The whole run, once the output file, the sites file's header, the station
// table and the plot folder are ready: each site is read, estimated, plotted
// and written before the next is read.
class Run {
 public:
  Run(const BatchOptions& options, int out_fd, int err_fd)
      : files_(DataFilePaths::in(options.data_folder)),
        pin_(options.pin_file.empty() ? std::vector<PinnedFile>()
                                      : read_pin_file(options.pin_file)),
        output_file_(output_file(options, files_)),
        input_(input_options(options, out_fd, err_fd), STDIN_FILENO),
        folder_(data_folder(files_)),
        levels_(interval_levels(options, folder_)),
        provenance_(provenance_of(folder_)),
        writer_(record_writer(options, {input_.columns(), provenance_,
                                        levels_ ? levels_->percents() : std::span<const double>(),
                                        input_.column_types()})),
        sink_(output_file_ ? output_file_->fd() : out_fd,
              output_file_ ? output_file_->path() : "standard output"),
        progress_(progress_bar(input_, err_fd)),
        placed_(options.format == OutputFormat::GeoJson),
        quiet_(options.quiet),
        err_fd_(err_fd) {
    // Pinned data: the run starts only on the files pinned, before any record.
    if (!options.pin_file.empty()) check_pinned_data(pin_, options.pin_file, folder_);
    if (provenance_.sample_data) say(err_fd, kSampleDataNote);
    if (!options.plot_folder.empty()) {
      plots_ = plot_folder(options.plot_folder, kept_files(options, files_, output_file_.get()));
    }
    if (!options.report_folder.empty()) {
      site_report::ReportRun run{input_.columns(), provenance_, folder_.is_sample(),
                                 site_report::command_line_text(options.arguments),
                                 site_report::report_date()};
      report_ =
          report_folder(options, std::move(run), kept_files(options, files_, output_file_.get()));
    }
    if (placed_ && options.crs != BatchOptions::kWgs84) {
      reprojection_ = std::make_unique<Reprojection>(options.crs);
    }
    if (!quiet_) {
      for (const std::string& note : input_notes(options, input_))
        say(err_fd_, "note: " + note);
    }
  }

  // The summary of the run, when it has something to tell (see
  // RunSummary::worth_telling), on the error stream.
  void tell_summary() const {
    if (summary_.worth_telling()) say(err_fd_, summary_.text());
  }

  // Writes every site's records; true when every site was estimated (and
  // plotted, when asked). Whatever failure stops the run, the records written
  // are whole and the output is closed, a JSON output saying that it is not
  // complete and why (an output file is then left as it was).
  bool all_sites() {
    writer_->begin(sink_.text());
    bool all_estimated = true;
    std::size_t done = 0;
    try {
      SiteRow site;
      while (input_.reader().next(site, levels_ ? &*levels_ : nullptr)) {
        all_estimated = one_site(site) && all_estimated;
        sink_.write_when_full();
        progress_.advance(++done);
      }
    } catch (const BatchFailure& failure) {
      progress_.stop();
      close_output(failure.message);
      throw;
    } catch (const std::bad_alloc&) {
      progress_.stop();
      close_output(kNoMemory);
      throw;
    }
    writer_->end(sink_.text());
    sink_.flush();
    if (report_) finish_report();
    if (output_file_) output_file_->commit();
    progress_.finish(done);
    return all_estimated;
  }

 private:
  bool one_site(const SiteRow& site) {
    SiteOutcome outcome{site};
    outcome.sample_data = provenance_.sample_data;
    if (placed_) {
      const SitePlace place = place_site(site, input_.columns(), reprojection_.get());
      outcome.point = place.point;
      outcome.place_warning = place.warning;
    }
    if (const auto* failed = std::get_if<api::SiteFailure>(&site.site)) {
      return refused(outcome, *failed);
    }
    const api::SiteAnswer answer = report_ ? folder_.estimate(with_unadjusted(site))
                                           : folder_.estimate(std::get<api::Site>(site.site));
    if (const auto* failed = std::get_if<api::SiteFailure>(&answer)) {
      return refused(outcome, *failed);
    }
    if (const auto* data = std::get_if<api::DataFileFailure>(&answer)) {
      throw data_file_failure(*data);
    }
    outcome.estimate = &std::get<api::Estimate>(answer);
    if (plots_) {
      outcome.plot_failed = !write_plot(*plots_, site, *outcome.estimate, provenance_, err_fd_);
    }
    writer_->site(sink_.text(), outcome);
    summary_.count(outcome, nullptr, placed_);
    const bool reported = !report_ || write_page(site, *outcome.estimate);
    return !outcome.plot_failed && reported;
  }

  // The site of `row`, asked with the rows without the adjustment too, which
  // the report shows beside the adjusted ones.
  static api::Site with_unadjusted(const SiteRow& row) {
    api::Site site = std::get<api::Site>(row.site);
    site.unadjusted = true;
    return site;
  }

  // Writes the report's page of an estimated site; false, with the reason on
  // the error stream, when it cannot be written.
  bool write_page(const SiteRow& site, const api::Estimate& estimate) {
    const FileWrite written = report_->add(site, estimate);
    if (!written.ok()) {
      say(err_fd_,
          written.path + ": cannot write the site's page (" + error_text(written.error) + ")");
    }
    return written.ok();
  }

  // Writes the report's index, after every site's page.
  void finish_report() {
    if (const int error = report_->finish()) {
      throw BatchFailure{report_->index_path() + ": cannot write the report's index (" +
                         error_text(error) + ")"};
    }
  }

  // Writes the error record of a site that cannot be estimated; false.
  bool refused(SiteOutcome& outcome, const api::SiteFailure& failure) {
    error_ = record::site_failure_text(failure);
    outcome.error = error_;
    writer_->site(sink_.text(), outcome);
    if (report_) report_->add_failure(outcome.row, error_);
    summary_.count(outcome, &failure, placed_);
    return false;
  }

  // Ends the output after the records already composed, for a run that
  // `failure` stopped, unless the output itself failed.
  void close_output(std::string_view failure) {
    if (sink_.failed()) return;
    writer_->end_after_failure(sink_.text(), failure);
    try {
      sink_.flush();
    } catch (const BatchFailure&) {
      // The failure that stopped the run is the one to tell.
    }
  }

  DataFilePaths files_;
  // The files that --pin names, read before anything else.
  std::vector<PinnedFile> pin_;
  // The file the records go to, when not to `out_fd`.
  std::unique_ptr<ReplacingFile> output_file_;
  SitesInput input_;
  api::DataFolder folder_;
  std::optional<api::IntervalLevels> levels_;
  Provenance provenance_;
  std::optional<OutputFolder> plots_;
  std::optional<site_report::ReportFolder> report_;
  std::unique_ptr<RecordWriter> writer_;
  OutputSink sink_;
  ProgressBar progress_;
  // Whether the records place the sites (GeoJSON), and how.
  bool placed_;
  std::unique_ptr<Reprojection> reprojection_;
  bool quiet_;
  int err_fd_;
  RunSummary summary_;
  // The words of the failure of the site at hand.
  std::string error_;
};

}  // namespace

int run_batch(const BatchOptions& options, int out_fd, int err_fd) {
  try {
    Run run(options, out_fd, err_fd);
    const bool all = run.all_sites();
    run.tell_summary();
    return all ? kAllEstimated : kSomeNotEstimated;
  } catch (const BatchFailure& failure) {
    say(err_fd, failure.message);
  } catch (const std::bad_alloc&) {
    say(err_fd, std::string(kNoMemory));
  }
  return kCannotRun;
}

}  // namespace floodfreq::batch
