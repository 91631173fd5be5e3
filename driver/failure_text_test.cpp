// Unit tests of the error reports' text.
#include "driver/failure_text.h"

#include <gtest/gtest.h>

namespace floodfreq {
namespace {

// Covers the choices in the text: console or file, with or without a detail, and an empty path.
// The 3 in the first case's failure does not show up in its text, because failure_text reads only
// the number, detail, channel and path.
TEST(FailureText, IoFailuresOnTheConsoleAndOnFiles) {
  const struct {
    IoFailure failure;
    const char* text;
  } cases[] = {
      {{kEndOfFile, kConsoleChannel, "console input", 3, {}},
       "floodfreq: severe (24): end-of-file during read, console input\n"},
      {{kFileNotFound, 15, "/w/velkarratnew.dat", 0, {}},
       "floodfreq: severe (29): file not found, channel 15, file /w/velkarratnew.dat\n"},
      {{kOpenFailure, 16, "/w/out", 0, "Is a directory"},
       "floodfreq: severe (30): open failure (Is a directory), channel 16, file /w/out\n"},
      {{kFileNotFound, 16, "", 0, {}},
       "floodfreq: severe (29): file not found, channel 16, file (no name)\n"},
      {{kWriteFailure, kConsoleChannel, "console output", 0, "Broken pipe"},
       "floodfreq: severe (38): error during write (Broken pipe), console output\n"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(failure_text(c.failure), c.text);
}

// Each kind appears once, so all three numbers from 6201 to 6203 are checked, each with a
// different function.
TEST(FailureText, MathFailuresShowNumberFunctionAndKind) {
  // One step serves all three failures, since the report's text does not depend on it.
  const MathStep step{EstimateStep::Characteristic, 0};
  EXPECT_EQ(failure_text(MathFailure{MathFunction::Log10, MathKind::Singularity, step}),
            "\nrun-time error M6202: MATH\n- log10: SING error\n");
  EXPECT_EQ(failure_text(MathFailure{MathFunction::Sqrt, MathKind::Domain, step}),
            "\nrun-time error M6201: MATH\n- sqrt: DOMAIN error\n");
  EXPECT_EQ(failure_text(MathFailure{MathFunction::Exp, MathKind::Overflow, step}),
            "\nrun-time error M6203: MATH\n- exp: OVERFLOW error\n");
  // Checks the shared prefix on its own, with nothing but a line end after the message.
  EXPECT_EQ(out_of_memory_text(), "floodfreq: severe (41): insufficient memory\n");
}

}  // namespace
}  // namespace floodfreq
