// The progress bar: when it shows, and its lines on the error stream.
#include "batch/progress_bar.h"

#include <algorithm>

#include "textio/channel.h"

namespace floodfreq::batch {
namespace {

constexpr std::size_t kBarWidth = 40;

}  // namespace

bool wants_progress(bool error_stream_is_terminal, std::size_t site_count) {
  return error_stream_is_terminal && site_count > kProgressThreshold;
}

std::string progress_line(std::size_t done, std::size_t total) {
  const std::size_t shown = std::min(done, total);
  const std::size_t percent = total == 0 ? 100 : shown * 100 / total;
  const std::size_t filled = total == 0 ? kBarWidth : shown * kBarWidth / total;
  std::string line = "\r[";
  line.append(filled, '#');
  line.append(kBarWidth - filled, ' ');
  line += "] ";
  const std::string percent_text = std::to_string(percent);
  line.append(3 - percent_text.size(), ' ');
  // Appended piece by piece: g++ 12 at -O3 warns (-Wrestrict) on the inlined
  // copy of a string literal + string.
  line.append(percent_text).append("%  ").append(std::to_string(done));
  if (done <= total) line.append(1, '/').append(std::to_string(total));
  line.append(" sites");
  return line;
}

ProgressBar::ProgressBar(int fd, std::size_t total, bool shown)
    : fd_(fd), total_(total), shown_(shown && total > 0) {}

void ProgressBar::draw(std::size_t done) {
  drawn_percent_ = done * 100 / total_;
  drawn_ = true;
  write_fully(fd_, progress_line(done, total_));  // a refused write only costs the bar
}

void ProgressBar::finish(std::size_t done) {
  if (!shown_) return;
  write_fully(fd_, progress_line(done, done) + "\n");
}

void ProgressBar::stop() {
  if (shown_ && drawn_) write_fully(fd_, "\n");
}

}  // namespace floodfreq::batch
