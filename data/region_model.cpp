/*
 * Loads one region's regression model from a data file of consecutive sections. Each section is a
 * header with a code and a line count, then the t values, the standard errors, the coefficients
 * and the covariance rows. The load skips to the wanted header and then reads these groups
 * strictly in file order, since the channel only moves forward. The count serves only to pass over
 * other sections; the size of the wanted one follows from p.
 */
#include "data/region_model.h"

#include <cstdint>

#include "textio/fixed_read.h"
#include "textio/free_form.h"

namespace floodfreq {
namespace {

// Reads header lines until the one of `code`, passing over the data lines of
// every other section by its count.
void find_section(InputChannel& channel, const RegionCode& code) {
  for (;;) {
    RegionCode header_code;
    std::int32_t count = 0;
    read_fixed(channel, {FixedField::text(header_code.data(), 2), FixedField::skip(1),
                         FixedField::integer(count, 2)});
    if (header_code == code) return;
    float passed_over = 0.0f;
    for (std::int32_t line = 0; line < count; ++line) {
      read_free(channel, {FreeTarget::real(passed_over)});
    }
  }
}

// One free-form read of `count` reals into `values`.
void read_reals(InputChannel& channel, float* values, int count) {
  // Eleven targets are room for the longest group, the standard errors; only the first count of
  // them are handed to the read.
  std::array<FreeTarget, kReturnPeriodCount> targets{};
  for (int i = 0; i < count; ++i)
    targets[static_cast<std::size_t>(i)] = FreeTarget::real(values[i]);
  read_free(channel, std::span(targets.data(), static_cast<std::size_t>(count)));
}

}  // namespace

void load_region_model(InputChannel& channel, const RegionCode& code, int p, RegionModel& model,
                       std::string_view file_name) {
  const int size = p + 1;
  channel.open_existing(file_name);
  find_section(channel, code);
  read_reals(channel, model.t_value.data(), 4);
  read_reals(channel, model.model_error_variance.data(), kReturnPeriodCount);
  for (int j = 0; j < kReturnPeriodCount; ++j) {
    float& variance = model.model_error_variance[static_cast<std::size_t>(j)];
    // The standard errors were all read above, so squaring them in the loop that reads the
    // coefficients does not disturb the file order.
    variance = variance * variance;
    read_reals(channel, model.coefficient[static_cast<std::size_t>(j)].data(), size);
  }
  for (auto& matrix : model.covariance) {
    for (int row = 0; row < size; ++row) {
      std::array<FreeTarget, kMostCoefficients> targets{};
      for (int column = 0; column < size; ++column) {
        // A file line is a matrix row but storage runs by column: row 1, column 2 goes to 1 + 2 *
        // 4 = 9, whatever p is.
        targets[static_cast<std::size_t>(column)] =
            FreeTarget::real(matrix[static_cast<std::size_t>(row + column * kMostCoefficients)]);
      }
      read_free(channel, std::span(targets.data(), static_cast<std::size_t>(size)));
    }
  }
  channel.close();
}

}  // namespace floodfreq
