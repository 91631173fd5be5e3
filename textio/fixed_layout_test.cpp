// Unit tests of the fixed layouts.
#include "textio/fixed_layout.h"

#include <gtest/gtest.h>

namespace floodfreq {
namespace {

using E = LayoutElement;

std::string compose(std::span<const LayoutElement> layout, std::span<const FieldValue> values) {
  std::string out;
  // The text returned includes the line ends, so the expected strings below spell out each CR LF.
  compose_fixed(out, layout, values);
  return out;
}

TEST(FixedLayout, LeadingNewLinesWriteEmptyLinesFirst) {
  const E layout[] = {E::new_line(), E::new_line(), E::literal(" Flood frequency estimates for")};
  EXPECT_EQ(compose(layout, {}), "\r\n\r\n Flood frequency estimates for\r\n");
}

TEST(FixedLayout, ColumnsSkipsAndNoTrailingBlanks) {
  // Columns count from 1: column(2) leaves one blank before Return, which ends in column 7, and
  // column(12) adds four more. The skip(5) and column(20) before a line end write no blanks. After
  // ab, column(1) goes back, so X overwrites the a.
  const E layout[] = {
      E::column(2),   E::literal("Return"), E::column(12),    E::literal("Discharge"),
      E::skip(5),     E::new_line(),        E::skip(3),       E::literal("x"),
      E::column(20),  E::new_line(),        E::literal("ab"), E::column(1),
      E::literal("X")};
  EXPECT_EQ(compose(layout, {}), " Return    Discharge\r\n   x\r\nXb\r\n");
}

TEST(FixedLayout, FieldsTakeTheValuesInOrder) {
  // A width covers the point and the leading blanks: 12300 with 0 decimals is "12300." after six
  // blanks. Skips use up no value.
  const E layout[] = {E::skip(2), E::real(6, 2),  E::real(12, 0), E::real(12, 1),
                      E::skip(4), E::real(12, 2), E::skip(5),     E::real(12, 4)};
  const FieldValue values[] = {100.0f, 12300.0f, 45.3f, 12.87f, 0.1873f};
  EXPECT_EQ(compose(layout, values),
            "  100.00      12300.        45.3           12.87           0.1873\r\n");
}

TEST(FixedLayout, TextAndIntegerFields) {
  const E layout[] = {E::literal(" Station"), E::integer(8),   E::literal(" unknown"),
                      E::new_line(),          E::literal(" "), E::text(32)};
  // The empty text still fills its 32 columns, which with the literal blank before it makes 33.
  const FieldValue values[] = {std::int32_t{1234567}, std::string_view("")};
  EXPECT_EQ(compose(layout, values),
            " Station 1234567 unknown\r\n" + std::string(33, ' ') + "\r\n");
}

TEST(FixedLayout, MissingValuesAndOverlongLinesStayWithinTheLine) {
  // Without values the real fields print zero. The line stops at 512 characters, and CR LF adds
  // two.
  const E layout[] = {E::real(5, 1), E::column(600), E::literal("lost"), E::real(4, 0)};
  const std::string out = compose(layout, {});
  EXPECT_EQ(out.substr(0, 5), "  0.0");
  EXPECT_EQ(out.size(), 512u + 2u);
}

}  // namespace
}  // namespace floodfreq
