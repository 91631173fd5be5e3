// Reading a basin's regions and their shares of the drainage area, from a
// region cell or from numbers, and the weights of the shares.
#include "api/region_shares.h"

#include <charconv>
#include <cmath>
#include <string>

#include "api/site_request.h"
#include "textio/free_number.h"
#include "textio/trim.h"

namespace floodfreq::api {
namespace {

SiteFailure failure(SiteProblem problem, const RegionDefinition* region, std::string_view text) {
  SiteFailure failed;
  failed.problem = problem;
  failed.region = region;
  failed.text = std::string(text);
  return failed;
}

// Plain ASCII ranges, so the answer does not depend on the locale.
bool is_letter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Where the part of a region cell that begins at `first` ends: at the next
// '+' that blanks and then a letter follow (a plus sign inside a share, as
// in 7E+1, stays in the share), or at the end.
std::size_t part_end(std::string_view cell, std::size_t first) {
  // In "PR=7E+1+WC=30" the first '+' is followed by a digit and is passed over; the second, at
  // index 7, is followed by W and ends the part. A '+' at the very end of the cell does not split
  // either and stays in its part.
  for (std::size_t i = first; i < cell.size(); ++i) {
    if (cell[i] != '+') continue;
    std::size_t next = i + 1;
    while (next < cell.size() && (cell[next] == ' ' || cell[next] == '\t'))
      ++next;
    if (next < cell.size() && is_letter(cell[next])) return i;
  }
  return cell.size();
}

// The shortest text that reads back as `value`.
std::string double_text(double value) {
  char text[32];
  const auto written = std::to_chars(text, text + sizeof text, value);
  return std::string(text, written.ptr);
}

// The region a share names, or why it names none.
std::variant<const RegionDefinition*, SiteFailure> share_region(std::string_view code) {
  // Both readers share this, and each adjusts the malformed case: the cell reader adds the whole
  // part as text, the number reader turns it back into RegionEmpty.
  auto region = read_region(code);
  if (SiteFailure* failed = std::get_if<SiteFailure>(&region)) {
    // An empty code is a part without one.
    if (failed->problem == SiteProblem::RegionEmpty) failed->problem = SiteProblem::SharesMalformed;
  }
  return region;
}

}  // namespace

bool RegionShares::add(const RegionDefinition& region, float share) {
  if (count_ == kRoom) return false;
  // Regions are compared by address, so each must be a reference to the one shared definition, not
  // to a copy.
  for (const RegionShare& given : items()) {
    if (given.region == &region) return false;
  }
  // The weight stays 0 until settle() has run.
  items_[count_++] = {&region, share, 0.0f};
  return true;
}

// Sums what `percent` holds now: the shares as given before settle(), but percents afterwards,
// even if fractions were given.
float RegionShares::sum() const {
  float total = 0.0f;
  for (const RegionShare& share : items())
    total = total + share.percent;
  return total;
}

std::optional<SiteFailure> RegionShares::settle() {
  const float total = sum();
  // A sum near 1 gives fractions, a sum near 100 percents.
  const bool fractions = std::abs(total - 1.0f) <= kShareSumTolerance / 100.0f;
  // Shares of 70 and 29.2 sum to 99.2, which is 0.8 off and refused. A sum that overflowed to
  // infinity is near neither whole and is refused too.
  if (!fractions && !(std::abs(total - 100.0f) <= kShareSumTolerance)) {
    SiteFailure failed = failure(SiteProblem::SharesDoNotSum, nullptr, {});
    failed.value = total;
    return failed;
  }
  for (std::size_t k = 0; k < count_; ++k) {
    RegionShare& share = items_[k];
    // The weight must be taken before the percent is rescaled: 0.7 of a total of 1 weighs 0.7, but
    // after rescaling it would weigh 70. Dividing by the actual total evens out a small miss, so
    // 70 of 99.6 weighs about 0.703.
    share.weight = share.percent / total;
    if (fractions) share.percent = share.percent * 100.0f;
  }
  return std::nullopt;
}

bool holds_shares(std::string_view cell) {
  return cell.find('=') != std::string_view::npos;
}

std::variant<RegionShares, SiteFailure> read_region_shares(std::string_view cell) {
  RegionShares shares;
  std::size_t first = 0;
  // The body runs at least once, so an empty cell gives an empty part and fails as malformed.
  while (true) {
    const std::size_t end = part_end(cell, first);
    const std::string_view part = trim_blanks(cell.substr(first, end - first));
    const std::size_t equals = part.find('=');
    if (equals == std::string_view::npos) {
      return failure(SiteProblem::SharesMalformed, nullptr, part);
    }
    auto region = share_region(part.substr(0, equals));
    if (SiteFailure* failed = std::get_if<SiteFailure>(&region)) {
      // The code is empty here, so the whole part is the more useful text to show.
      if (failed->problem == SiteProblem::SharesMalformed) failed->text = std::string(part);
      return std::move(*failed);
    }
    const RegionDefinition& named = *std::get<const RegionDefinition*>(region);
    const std::string_view text = trim_blanks(part.substr(equals + 1));
    float share = 0.0f;
    if (text.empty()) return failure(SiteProblem::SharesMalformed, &named, part);
    if (!parse_free_real(text, share)) return failure(SiteProblem::ShareNotANumber, &named, text);
    // Must come before the positive test, which infinity would pass.
    if (!std::isfinite(share)) return failure(SiteProblem::BeyondSinglePrecision, &named, text);
    if (!(share > 0.0f)) return failure(SiteProblem::ShareNotPositive, &named, text);
    // There is room for each region of the table once, so a refusal here means a repeat, not a
    // lack of room.
    if (!shares.add(named, share)) return failure(SiteProblem::RegionRepeated, &named, {});
    if (end == cell.size()) break;
    // Steps over the '+'. part_end stops only at one with a letter after it, so there is always a
    // further part to read.
    first = end + 1;
  }
  if (auto failed = shares.settle()) {
    // settle() knows only the numbers and leaves the text empty, so the cell is added here.
    failed->text = std::string(trim_blanks(cell));
    return std::move(*failed);
  }
  return shares;
}

std::variant<RegionShares, SiteFailure> read_region_shares(
    std::span<const RegionShareValue> given) {
  RegionShares shares;
  // Without this test an empty list would sum to 0 and be reported as shares that do not sum.
  if (given.empty()) return failure(SiteProblem::RegionEmpty, nullptr, {});
  for (const RegionShareValue& value : given) {
    auto region = share_region(value.region);
    if (SiteFailure* failed = std::get_if<SiteFailure>(&region)) {
      // Undoes the renaming in share_region: with no cell text to be malformed, an empty code is
      // just a missing region.
      if (failed->problem == SiteProblem::SharesMalformed)
        failed->problem = SiteProblem::RegionEmpty;
      return std::move(*failed);
    }
    const RegionDefinition& named = *std::get<const RegionDefinition*>(region);
    const std::string text = double_text(value.share);
    if (!std::isfinite(value.share)) return failure(SiteProblem::NotFinite, &named, text);
    // The share is tested again after narrowing, since a finite double can become infinity or 0 as
    // a float.
    const float share = static_cast<float>(value.share);
    if (!std::isfinite(share)) return failure(SiteProblem::BeyondSinglePrecision, &named, text);
    if (!(share > 0.0f)) return failure(SiteProblem::ShareNotPositive, &named, text);
    if (!shares.add(named, share)) return failure(SiteProblem::RegionRepeated, &named, {});
  }
  // Only here are the weights filled in, so the shares must not be returned before settle()
  // succeeds.
  if (auto failed = shares.settle()) return std::move(*failed);
  return shares;
}

}  // namespace floodfreq::api
