// Unit tests of the report's layouts.
#include "report/layouts.h"

#include <gtest/gtest.h>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::ScratchDir;

// Both streams of a report, each a file in a scratch folder.
class Streams {
 public:
  // Members are built in declaration order: the folder before the files opened in it, the channels
  // before the ReportStreams that refers to them. Destruction runs the other way, so the folder
  // goes last.
  Streams() : console_(1), report_(16), streams_(console_, report_) {
    console_.open_replacing(dir_.file("console"));
    report_.open_replacing(dir_.file("report"));
  }
  ReportStreams& streams() { return streams_; }
  // Reads the file while its channel is still open, so the tests also rely on each written line
  // having reached the file by then.
  std::string console() const { return dir_.read("console"); }
  std::string report() const { return dir_.read("report"); }

 private:
  ScratchDir dir_;
  OutputChannel console_;
  OutputChannel report_;
  ReportStreams streams_;
};

// One further characteristic, so four values in all. The fourth line is 33 blanks, one from the
// literal and 32 from the empty site name, and the skew 0.489 rounds to 0.49 in a field of 7.
TEST(Layouts, HeaderOfRegionA) {
  Streams s;
  const std::string_view labels[] = {":land slope ="};
  const float further[] = {0.05f};
  write_report_header(s.streams(), "Appalachian Plateaus and Allegheny Ridges", 12.5f, labels,
                      further, 0.489f);
  const std::string expected =
      "\r\n"
      "\r\n"
      " Flood frequency estimates for\r\n" +
      std::string(33, ' ') +
      "\r\n"
      " REGION: Appalachian Plateaus and Allegheny Ridges\r\n"
      " area=     12.50:land slope =   0.05 :skew=   0.49\r\n"
      "\r\n"
      " Return    Discharge    Standard       Equivalent      Standard\r\n"
      " Period      (cfs)      Error of        Years of       Error of\r\n"
      "                       Prediction       Record         Prediction\r\n"
      "                        (percent)                       (logs)\r\n";
  // Both copies must match byte for byte. Each has its own file, so the order in which they were
  // written does not show here.
  EXPECT_EQ(s.console(), expected);
  EXPECT_EQ(s.report(), expected);
}

// Numbers too wide for their fields print as asterisks and leave the rest of the line in place:
// with two decimals 1.0e7 needs 11 characters against 10, and 10000 needs 8 against 7.
TEST(Layouts, CharacteristicsLinesOfTwoFurtherCharacteristics) {
  Streams s;
  const std::string_view labels[] = {":impervious area =", ":D-soils ="};
  const float further[] = {12.0f, 10000.0f};
  write_report_header(s.streams(), "Western Coastal Plain", 1.0e7f, labels, further, 0.554f);
  const std::string line6 =
      " area=**********:impervious area =  12.00:D-soils =******* :skew=   0.55";
  EXPECT_NE(s.report().find("\r\n" + line6 + "\r\n"), std::string::npos) << s.report();
  // The widths add up to 6 + 10 for the area, 18 + 7 and 10 + 7 for the two characteristics, and 7
  // + 7 for the skew.
  EXPECT_EQ(line6.size(), 72u);
}

TEST(Layouts, EstimateAndIntervalRows) {
  Streams s;
  write_estimate_row(s.streams(), {100.0f, 12300.0f, 45.3f, 12.87f, 0.1873f});
  write_estimate_row(s.streams(), {1.25f, 523.456f, 20.04f, 1.0f, 0.05f});
  write_interval_heading(s.streams());
  write_interval_row(s.streams(), 100.0f, {9880.0f, 8370.0f, 6250.0f, 5550.0f},
                     {15300.0f, 18100.0f, 24200.0f, 27300.0f});
  // With its point the upper bound 1.0e7 takes nine characters, one more than the field holds, so
  // that field alone turns to asterisks.
  write_interval_row(s.streams(), 500.0f, {1.0f, 2.0f, 3.0f, 4.0f}, {1.0e7f, 5.0f, 6.0f, 7.0f});
  const std::string expected =
      "  100.00      12300.        45.3           12.87           0.1873\r\n"
      "    1.25        523.        20.0            1.00           0.0500\r\n"
      "\r\n"
      "           P R E D I C T I O N  I N T E R V A L S\r\n"
      " Return     50 PERCENT        67 PERCENT        90 PERCENT        95 PERCENT\r\n"
      " Period  lower    upper    lower    upper    lower    upper    lower    upper\r\n"
      "  100.00   9880.    15300.   8370.    18100.   6250.    24200.   5550.    27300.\r\n"
      "  500.00      1.  ********      2.        5.      3.        6.      4.        7.\r\n";
  EXPECT_EQ(s.report(), expected);
  EXPECT_EQ(s.console(), expected);
}

TEST(Layouts, ClosingLines) {
  Streams s;
  write_adjusted_line(s.streams(), 1234567);
  write_station_not_found_line(s.streams(), 1234567);
  write_area_too_different_line(s.streams(), 1234567);
  // Nine digits overflow the field of 8, and the blank before the number goes with them.
  write_area_too_different_line(s.streams(), 123456789);
  write_beyond_observed_warning(s.streams());
  write_negative_leverage_warning(s.streams(), 3);
  write_range_warning(s.streams(), " WARNING - Drainage area out of range of observed data");
  const std::string expected =
      " Estimates adjusted for proximity to station 1234567\r\n"
      " Station 1234567 unknown: NO ADJUSTMENT MADE\r\n"
      " Difference in drainage area for Station 1234567 too great: NO ADUSTMENT MADE\r\n"
      " Difference in drainage area for Station******** too great: NO ADUSTMENT MADE\r\n"
      "\r\n"
      "\r\n"
      " WARNING -- Prediction beyond observed data\r\n"
      " Warning: VPI is negative            3\r\n"
      " WARNING - Drainage area out of range of observed data\r\n";
  EXPECT_EQ(s.console(), expected);
  EXPECT_EQ(s.report(), expected);
}

}  // namespace
}  // namespace floodfreq
