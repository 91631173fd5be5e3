// Unit tests of the pin writer: a data file changed between its digest and the
// end of the check is never pinned.
#include "check/pin_writer.h"

#include <gtest/gtest.h>

#include "textio/sha256.h"
#include "textio/test_support.h"

namespace floodfreq::check {
namespace {

using testing::ScratchDir;

// Takes three writers through one scratch folder: one whose files stay as they were, one whose
// station file is edited after its digests are taken, and one given a result with errors. Each has
// its own pin name, so a pin left by one case cannot hide a failure in another.
TEST(PinWriter, PinsTheBytesDigestedBeforeTheCheckOnly) {
  ScratchDir dir;
  dir.write(kRegressionDataFile, "regression");
  dir.write(kStationRatioFile, "stations");
  const DataFilePaths files = DataFilePaths::in(dir.path().string());
  const CheckResult clean;  // no error

  const PinWriter pin(dir.file("pin"), files);
  ASSERT_EQ(pin.refusal(), "");
  const PinWriter::Outcome written = pin.finish(clean);
  EXPECT_EQ(written.status, kNoErrors);
  EXPECT_EQ(written.message, "");
  EXPECT_EQ(dir.read("pin"), sha256_hex("regression") + "  " + files.regression_data + "\n" +
                                 sha256_hex("stations") + "  " + files.station_ratios + "\n");

  const PinWriter changed(dir.file("changed"), files);
  // Must follow the construction of `changed`: an edit made earlier would be part of its digests
  // and go unnoticed.
  dir.write(kStationRatioFile, "stations, edited");
  const PinWriter::Outcome refused = changed.finish(clean);
  EXPECT_EQ(refused.status, kCannotCheck);
  // The status alone would not do, since finish also gives kCannotCheck for a failed digest or
  // write.
  EXPECT_NE(refused.message.find(files.station_ratios + " changed while it was checked"),
            std::string::npos)
      << refused.message;
  EXPECT_FALSE(std::filesystem::exists(dir.file("changed")));

  CheckResult errors;
  errors.status = kErrorsFound;
  errors.errors = 2;
  // This writer digests the files as edited, so they match at finish and only the result can hold
  // the pin back.
  const PinWriter::Outcome not_clean = PinWriter(dir.file("errors"), files).finish(errors);
  EXPECT_EQ(not_clean.status, kErrorsFound);
  EXPECT_NE(not_clean.message.find("the check found 2 errors"), std::string::npos);
  EXPECT_FALSE(std::filesystem::exists(dir.file("errors")));
}

}  // namespace
}  // namespace floodfreq::check
