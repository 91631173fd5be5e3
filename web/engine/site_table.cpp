// The form's fields read as the batch reads a sites file of one site.
#include "web/engine/site_table.h"

#include "api/region_shares.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// The line of the sites file where a one-site file's site begins.
constexpr std::int64_t kSiteLine = 2;

std::vector<std::string> strings_of(const val& array) {
  std::vector<std::string> strings;
  const int count = array["length"].as<int>();
  for (int k = 0; k < count; ++k)
    strings.push_back(array[k].as<std::string>());
  return strings;
}

}  // namespace

SiteTable::SiteTable(const val& form, const api::IntervalLevels* levels)
    : names_(strings_of(val::global("Object").call<val>("keys", form))),
      cells_(strings_of(val::global("Object").call<val>("values", form))),
      columns_(api::find_site_columns(names_)) {
  if (const auto* columns = std::get_if<api::SiteColumns>(&columns_)) {
    api::take_row_cells(*columns, cells_, kSiteLine, row_);
    if (api::holds_shares(row_.region_text) && !kBasinsAcrossRegions) {
      // As in floodfreq-batch: its cell names no region.
      row_.site =
          api::SiteFailure{.problem = api::SiteProblem::UnknownRegion, .text = row_.region_text};
    } else {
      api::read_site_row(*columns, row_, /*unadjusted=*/false, levels);
    }
  }
}

}  // namespace floodfreq::web
