// Fuzz target: the regression data loader on arbitrary file contents.
//
// Input: byte 0 picks the region (code and number of explanatory variables);
// the rest is the file. Checks that a load either succeeds or ends with the
// loader's error reports, writes no cell outside the region's block, closes the
// file after a load, and gives the same model when repeated.

#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "data/regression_data_file.h"
#include "fuzz/fuzz_support.h"
#include "textio/channel.h"
#include "textio/test_support.h"

namespace {

using floodfreq::kMostCoefficients;
using floodfreq::RegionModel;
using floodfreq::testing::io_failure_of;
using namespace floodfreq::fuzz;

struct Region {
  floodfreq::RegionCode code;
  int p;
};
constexpr Region kRegions[] = {
    {{'A', ' '}, 2}, {{'B', ' '}, 2}, {{'P', 'R'}, 2}, {{'P', 'U'}, 2},
    {{'W', 'C'}, 3}, {{'E', 'C'}, 3}, {{' ', ' '}, 2}, {{'p', 'r'}, 3},
};

constexpr std::uint32_t kSentinel = 0x7fc0beef;

// A model whose every cell holds the sentinel.
RegionModel sentinel_model() {
  RegionModel model;
  std::uint32_t* cells = reinterpret_cast<std::uint32_t*>(&model);
  static_assert(sizeof(RegionModel) % sizeof(std::uint32_t) == 0);
  for (std::size_t k = 0; k < sizeof(RegionModel) / sizeof(std::uint32_t); ++k)
    cells[k] = kSentinel;
  return model;
}

bool is_sentinel(float value) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, sizeof bits);
  return bits == kSentinel;
}

// Checks that no coefficient or covariance cell outside the leading block of
// `size` was written.
void check_unused_cells(const RegionModel& model, int size) {
  for (std::size_t j = 0; j < model.coefficient.size(); ++j) {
    for (int k = size; k < kMostCoefficients; ++k) {
      require(is_sentinel(model.coefficient[j][static_cast<std::size_t>(k)]),
              "a coefficient outside the region's block was written");
    }
    for (int row = 0; row < kMostCoefficients; ++row) {
      for (int column = 0; column < kMostCoefficients; ++column) {
        if (row < size && column < size) continue;
        require(
            is_sentinel(
                model.covariance[j][static_cast<std::size_t>(row + column * kMostCoefficients)]),
            "a covariance cell outside the region's block was written");
      }
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static MemoryFile file;
  if (size < 1) return 0;
  const Region& region = kRegions[data[0] % (sizeof kRegions / sizeof kRegions[0])];
  file.fill(as_text(data + 1, size - 1));

  floodfreq::InputChannel channel(floodfreq::kRegressionDataChannel);
  RegionModel first = sentinel_model();
  const std::optional<floodfreq::IoFailure> end = io_failure_of(
      [&] { floodfreq::load_region_model(channel, region.code, region.p, first, file.path()); });
  check_unused_cells(first, region.p + 1);
  if (end) {
    require_failure(*end, {24, 59, 62, 64});
    channel.close();
    return 0;
  }
  require(!channel.is_open(), "the data file stays open after a load");

  // The same file loads into the same model: nothing of one load is left for
  // the next.
  RegionModel second = sentinel_model();
  const std::optional<floodfreq::IoFailure> again = io_failure_of(
      [&] { floodfreq::load_region_model(channel, region.code, region.p, second, file.path()); });
  require(!again, "a file that loaded once fails to load again");
  require(std::memcmp(&first, &second, sizeof first) == 0, "a second load gives another model");
  return 0;
}
