// A session's channels, data files and answers.
#include "driver/session.h"

#include "data/data_folder.h"

namespace floodfreq {

// Builds the session's channels and the objects that refer to them, and closes its files at the
// end. Members are initialized in the order the class declares them, which matters here: stations
// refers to station_file, and site_streams binds to members declared before it. Those references
// point into this very session, so a copy's site_streams would still use the original's channels.
Session::Session(int console_in_fd, int console_out_fd, const std::string& data_folder,
                 AnswerEcho echo)
    : regression_data_file(data_file_path(data_folder, kRegressionDataFile)),
      station_ratio_file(data_file_path(data_folder, kStationRatioFile)),
      console_out(console_out_fd, "console output"),
      console_in(console_in_fd, "console input", echo == AnswerEcho::On ? &console_out : nullptr),
      report(kReportChannel),
      station_file(kStationRatioChannel, ReadReuse::On),
      regression_data(kRegressionDataChannel, ReadReuse::On),
      stations(station_file),
      report_streams(console_out, report),
      site_streams{console_in,      console_out, report_streams,
                   regression_data, stations,    regression_data_file} {}

void Session::close_files() {
  report.close();
  station_file.close();
  regression_data.close();
}

}  // namespace floodfreq
