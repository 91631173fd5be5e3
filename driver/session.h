// A session: everything that lives for the whole run of the console program.
#pragma once

#include <array>
#include <string>

#include "data/region_code.h"
#include "data/station_ratio_file.h"
#include "driver/site_dialog.h"
#include "estimate/regions.h"
#include "report/report_streams.h"
#include "textio/channel.h"

namespace floodfreq {

/// Whether a session shows the answers it reads on the console output.
enum class AnswerEcho : bool { Off, On };

/// Everything that lives for the whole run: the channels, the station-ratio
/// file's lookup, the site loop's answers and each region's state.
class Session {
 public:
  /// A session whose console reads `console_in_fd` and writes `console_out_fd`
  /// (descriptors the session does not close), and which reads the data files
  /// from `data_folder` (empty: the working folder). With AnswerEcho::On every
  /// answer read is shown on the console output as well, as a terminal shows
  /// typed answers.
  Session(int console_in_fd, int console_out_fd, const std::string& data_folder = {},
          AnswerEcho echo = AnswerEcho::Off);

  /// The error stream's descriptor (-1: none), which the run sets: the report
  /// file may not be the file it writes.
  int error_fd = -1;
  /// The paths of the two data files.
  std::string regression_data_file;
  std::string station_ratio_file;
  OutputChannel console_out;
  InputChannel console_in;
  OutputChannel report;
  /// The two data files, read again for every site: their channels reuse the
  /// values of reads whose bytes are the same as the last time (ReadMemo).
  InputChannel station_file;
  InputChannel regression_data;
  StationRatioFile stations;
  ReportStreams report_streams;
  SiteStreams site_streams;

  /// The region menu's answer, upper-cased; before the first site it matches
  /// no region.
  RegionCode region_code = {' ', ' '};
  /// The another-site answer.
  char another_site = ' ';
  /// Each region's state, in the order of kRegions.
  std::array<RegionState, kRegions.size()> regions;

  /// Closes every file channel, keeping everything written.
  void close_files();
};

}  // namespace floodfreq
