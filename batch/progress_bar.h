// The progress bar of large batches on a terminal.
#pragma once

#include <cstddef>
#include <string>

namespace floodfreq::batch {

/// Batches of more sites than this show a progress bar on a terminal.
inline constexpr std::size_t kProgressThreshold = 500;

/// Whether a batch of `site_count` sites shows a progress bar: only on an
/// error stream that is a terminal, and only for more than kProgressThreshold
/// sites.
bool wants_progress(bool error_stream_is_terminal, std::size_t site_count);

/// The bar after `done` of `total` sites: a carriage return, then
/// "[#########           ]  45%  45000/100000 sites", so that each bar
/// overwrites the last. Past the total (a sites file that grew after it was
/// counted) the bar stays full at 100% and tells the sites done alone:
/// "[####...####] 100%  100500 sites".
std::string progress_line(std::size_t done, std::size_t total);

/// A progress bar written to a descriptor, redrawn only when its percentage
/// changes (past the total, at every further hundredth of it).
class ProgressBar {
 public:
  /// A bar for `total` sites on `fd`; a bar that is not `shown` writes nothing.
  ProgressBar(int fd, std::size_t total, bool shown);

  /// Records that `done` sites are finished.
  void advance(std::size_t done) {
    if (shown_ && (!drawn_ || done * 100 / total_ != drawn_percent_)) draw(done);
  }
  /// Draws the bar of a run that read all its `done` sites, the count it
  /// ends with (full, "100%  done/done sites"), and ends its line.
  void finish(std::size_t done);
  /// Ends the line of a bar drawn so far, for a run that stops early.
  void stop();

 private:
  void draw(std::size_t done);

  int fd_;
  std::size_t total_;
  bool shown_;
  // done * 100 / total_ at the last draw, past 100 for a file that grew.
  std::size_t drawn_percent_ = 0;
  bool drawn_ = false;
};

}  // namespace floodfreq::batch
