// Unit tests of the numbers' text: the report's fields, not-a-number and the infinities.
#include "record/number_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "textio/field_format.h"

namespace floodfreq::record {
namespace {

std::string text_of(float value, int decimals) {
  NumberText room;
  return std::string(number_text(value, decimals, room));
}

TEST(NumberText, TheReportsFieldWithoutItsPadding) {
  const struct {
    float value;
    int decimals;
    const char* text;
  } cases[] = {
      {1.25f, 2, "1.25"},
      {500.0f, 2, "500.00"},
      {627.0f, 0, "627"},
      {523.456f, 0, "523"},
      {1240.0f, 0, "1240"},
      {0.125f, 2, "0.13"},
      {0.0385f, 4, "0.0385"},
      {39.495f, 2, "39.49"},
      {8.94f, 1, "8.9"},
      {0.0f, 1, "0.0"},
      {-0.01f, 1, "0.0"},
      {-2.5f, 0, "-3"},
      {0.4f, 0, "0"},
      {99999999999.0f, 0, "99999997952"},
      // Too wide for the report's fields, and for the widest field too.
      {1.0e7f, 0, "10000000"},
      {1.0e30f, 0, "1000000015047466219876688855040"},
      {3.0e20f, 4, "300000006012263202816.0000"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(text_of(c.value, c.decimals), c.text) << c.value;
}

TEST(NumberText, NotANumberAndInfinities) {
  EXPECT_EQ(text_of(std::numeric_limits<float>::quiet_NaN(), 2), "NaN");
  EXPECT_EQ(text_of(std::numeric_limits<float>::infinity(), 0), "Infinity");
  EXPECT_EQ(text_of(-std::numeric_limits<float>::infinity(), 4), "-Infinity");
  EXPECT_FALSE(is_finite_text("NaN"));
  EXPECT_FALSE(is_finite_text("-Infinity"));
  EXPECT_TRUE(is_finite_text("0.0385"));
  EXPECT_TRUE(is_finite_text("627"));
}

TEST(NumberText, AgreesWithEveryReportFieldItFits) {
  // The report's fields: width and decimals of each number it shows.
  const struct {
    int width;
    int decimals;
  } fields[] = {{6, 2}, {12, 0}, {12, 1}, {12, 2}, {12, 4}, {8, 0}};
  for (const auto& field : fields) {
    for (float value = 0.0007f; value < 2.0e7f; value *= 1.37f) {
      char report[16];
      format_real_field(report, value, field.width, field.decimals);
      std::string shown(report, static_cast<std::size_t>(field.width));
      if (shown.front() == '*') continue;
      shown.erase(0, shown.find_first_not_of(' '));
      if (field.decimals == 0) shown.pop_back();  // the decimal point
      EXPECT_EQ(text_of(value, field.decimals), shown) << value;
    }
  }
}

TEST(NumberText, IsTheWidestFieldTrimmed) {
  // Values of every magnitude and sign, from a fixed sequence of bit patterns.
  std::uint32_t state = 12345u;
  for (int n = 0; n < 300000; ++n) {
    state = state * 1664525u + 1013904223u;
    const std::uint32_t bits = (state & 0x807fffffu) | ((90u + (state >> 8) % 80u) << 23);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    const int decimals = n % 5;
    char widest[kWidestRealField];
    format_real_field(widest, value, kWidestRealField, decimals);
    std::string shown(widest, sizeof widest);
    if (shown.front() == '*') continue;
    shown.erase(0, shown.find_first_not_of(' '));
    if (decimals == 0) shown.pop_back();
    ASSERT_EQ(text_of(value, decimals), shown) << value << " with " << decimals << " decimals";
  }
}

TEST(NumberValue, IsTheValueOfTheText) {
  // The values of every magnitude and sign, halfway cases, zeros of both
  // signs, the whole numbers beyond any field and the non-finite ones: each
  // the double that reading its text gives, bit for bit.
  std::vector<float> values = {0.0f,  -0.0f, 0.125f, -0.125f,     39.495f, 0.00005f, -0.04f,   2.5f,
                               -2.5f, 1e30f, -3e38f, 16777217.0f, NAN,     INFINITY, -INFINITY};
  std::uint32_t state = 987654u;
  for (int n = 0; n < 300000; ++n) {
    state = state * 1664525u + 1013904223u;
    const std::uint32_t bits = (state & 0x807fffffu) | ((80u + (state >> 8) % 100u) << 23);
    float value;
    std::memcpy(&value, &bits, sizeof value);
    values.push_back(value);
  }
  for (const float value : values) {
    for (int decimals = 0; decimals <= 4; ++decimals) {
      const std::string text = text_of(value, decimals);
      const double got = number_value(value, decimals);
      if (!is_finite_text(text)) {
        EXPECT_EQ(std::isnan(got), std::isnan(value)) << text;
        if (!std::isnan(value)) {
          EXPECT_EQ(got, static_cast<double>(value)) << text;
        }
        continue;
      }
      double read = 0.0;
      std::from_chars(text.data(), text.data() + text.size(), read);
      std::uint64_t got_bits, read_bits;
      std::memcpy(&got_bits, &got, sizeof got);
      std::memcpy(&read_bits, &read, sizeof read);
      ASSERT_EQ(got_bits, read_bits) << text << " from " << value << " with " << decimals;
    }
  }
}

}  // namespace
}  // namespace floodfreq::record
