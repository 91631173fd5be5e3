// A basin that lies in more than one region: its regions with the share of
// the drainage area in each, as given in percent or in fractions.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <span>
#include <string_view>
#include <variant>

#include "api/site_failure.h"
#include "estimate/regions.h"

namespace floodfreq::api {

/// One region of a basin and its share of the drainage area.
struct RegionShare {
  const RegionDefinition* region = nullptr;
  /// The share in percent of the drainage area (a fraction given is shown
  /// as its percent: 0.7 as 70).
  float percent = 0.0f;
  /// The share's weight in the basin's estimate: the share divided by the
  /// sum of the shares given, so that the weights sum to 1.
  float weight = 0.0f;
};

/// The regions of a basin, in the order given, each once.
class RegionShares {
 public:
  /// Room for every region of the table once.
  static constexpr std::size_t kRoom = kRegions.size();

  std::span<const RegionShare> items() const { return {items_.data(), count_}; }
  const RegionShare* begin() const { return items_.data(); }
  const RegionShare* end() const { return items_.data() + count_; }
  std::size_t size() const { return count_; }
  bool empty() const { return count_ == 0; }

  /// Adds `region` with the share `share` as given; false when the region is
  /// there already or there is no room.
  bool add(const RegionDefinition& region, float share);
  /// The shares as given, summed in their order.
  float sum() const;
  /// Fixes each share's percent and weight from the shares as given, which
  /// must sum to 100 (percent) or 1 (fractions) within kShareSumTolerance of
  /// the whole: SharesDoNotSum with the sum as `value` otherwise.
  std::optional<SiteFailure> settle();

 private:
  std::array<RegionShare, kRoom> items_{};
  std::size_t count_ = 0;
};

/// How far the shares may sum from the whole, in percent of it: 0.5 for
/// percents (99.5 to 100.5), 0.005 for fractions (0.995 to 1.005).
inline constexpr float kShareSumTolerance = 0.5f;

/// Whether a region cell holds shares ("PR=70+WC=30") rather than one code.
bool holds_shares(std::string_view cell);

/// The regions and shares of a region cell "CODE=SHARE+CODE=SHARE...":
/// codes in any case, blanks around codes, shares and signs ignored, shares
/// read as the sites file reads a number. Its failures, in the order looked
/// for: a part that is no CODE=SHARE (SharesMalformed, `text` the part); an
/// unknown code (UnknownRegion, `text` the code); a share that is not a
/// number (ShareNotANumber), not finite in single precision
/// (BeyondSinglePrecision) or not positive (ShareNotPositive), `text` the
/// share and `region` its region; a region given twice (RegionRepeated); a
/// sum that is neither whole (SharesDoNotSum).
std::variant<RegionShares, SiteFailure> read_region_shares(std::string_view cell);

/// A region and its share in numbers, as a front end gives them.
struct RegionShareValue {
  std::string_view region;
  double share;
};

/// The regions and shares given in numbers: as read_region_shares, the share
/// checked as a double first (NotFinite for NaN or infinity).
std::variant<RegionShares, SiteFailure> read_region_shares(
    std::span<const RegionShareValue> shares);

}  // namespace floodfreq::api
