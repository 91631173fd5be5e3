// The column names of a table of sites: the key a name is matched by.
#include "api/column_names.h"

#include <gtest/gtest.h>

namespace floodfreq::api {
namespace {

TEST(ColumnNames, KeyIgnoresCaseAndSurroundingBlanks) {
  EXPECT_EQ(column_key("  Drainage_Area\t"), "drainage_area");
  EXPECT_EQ(column_key("SITE"), "site");
  EXPECT_EQ(column_key("  "), "");
}

}  // namespace
}  // namespace floodfreq::api
