/*
 * Checks the exact report and exit status that a failed read and a normal end each carry, caught
 * as a RunEnd value so that the test process itself goes on.
 */
#include "textio/failure.h"

#include <gtest/gtest.h>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::run_end_of;

TEST(Failure, IoFailureReportsOneLineAndStatusOne) {
  const RunEnd end = run_end_of([] { io_failure(kEndOfFile, "console input"); });
  EXPECT_EQ(end.status, 1);
  EXPECT_EQ(end.report, "floodfreq: severe (24): end-of-file during read, console input\n");
}

TEST(Failure, EndProgramIsSilentWithStatusZero) {
  const RunEnd end = run_end_of([] { end_program(); });
  EXPECT_EQ(end.status, 0);
  EXPECT_EQ(end.report, "");
}

}  // namespace
}  // namespace floodfreq
