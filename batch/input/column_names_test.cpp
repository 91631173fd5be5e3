// Unit tests of the column names: the key a header name is matched by.
#include "batch/input/column_names.h"

#include <gtest/gtest.h>

namespace floodfreq::batch {
namespace {

TEST(ColumnNames, KeyIgnoresCaseAndSurroundingBlanks) {
  EXPECT_EQ(column_key("  Drainage_Area\t"), "drainage_area");
  EXPECT_EQ(column_key("SITE"), "site");
  EXPECT_EQ(column_key("  "), "");
}

}  // namespace
}  // namespace floodfreq::batch
