#include "driver/session.h"

namespace floodfreq {

Session::Session(int console_in_fd, int console_out_fd)
    : console_in(console_in_fd, "console input"),
      console_out(console_out_fd, "console output"),
      report(kReportChannel),
      station_file(kStationRatioChannel),
      regression_data(kRegressionDataChannel),
      stations(station_file),
      report_streams(console_out, report),
      site_streams{console_in, console_out, report_streams, regression_data, stations} {}

void Session::close_files() {
  report.close();
  station_file.close();
  regression_data.close();
}

}  // namespace floodfreq
