// A row of a table of sites: its cells taken, then its site read.
#include "api/site_row.h"

#include <algorithm>
#include <string>

#include "textio/trim.h"

namespace floodfreq::api {

// A site that was read gives its own region, null for a basin across regions. Otherwise the
// failure's region is given, which is null when the region itself could not be read.
const RegionDefinition* SiteRow::region() const {
  if (const Site* read = std::get_if<Site>(&site)) return read->region;
  return std::get<SiteFailure>(site).region;
}

namespace {

// The cells that stand apart in a row whose inputs are taken: its
// identifier, its region and station cells and its line.
void take_named_cells(const SiteColumns& columns, std::size_t cell_count, std::int64_t line,
                      SiteRow& row) {
  row.line = line;
  row.id.clear();
  if (!columns.site) {
    row.id = "line " + std::to_string(line);
  } else if (*columns.site < cell_count) {
    row.id = row.inputs[*columns.site];
  }
  row.region_text.clear();
  if (columns.region < cell_count) row.region_text = trim_blanks(row.inputs[columns.region]);
  row.station_text.clear();
  // No check against cell_count is needed: the inputs are already padded to the field count, so a
  // missing cell is an empty string and means no station.
  if (columns.station) row.station_text = trim_blanks(row.inputs[*columns.station]);
  // Drops the result of the row held before, until read_site_row sets the new one.
  row.site = Site{};
}

}  // namespace

void take_row_cells(const SiteColumns& columns, std::span<const std::string> cells,
                    std::int64_t line, SiteRow& row) {
  // With five fields, a row of seven cells keeps the first five, and a row of three is padded by
  // the resize with two empty strings, so that column indexes stay valid.
  row.inputs.assign(cells.begin(), cells.begin() + static_cast<std::ptrdiff_t>(std::min(
                                                       cells.size(), columns.field_count)));
  row.inputs.resize(columns.field_count);
  take_named_cells(columns, cells.size(), line, row);
}

void take_row_cells(const SiteColumns& columns, std::vector<std::string>&& cells, std::int64_t line,
                    SiteRow& row) {
  // Taken before the swap, after which `cells` holds the row's former inputs.
  const std::size_t cell_count = cells.size();
  row.inputs.swap(cells);
  row.inputs.resize(columns.field_count);
  take_named_cells(columns, cell_count, line, row);
}

// Needs the row's cells taken first with the same columns, since it indexes row.inputs by them.
void read_site_row(const SiteColumns& columns, SiteRow& row, bool unadjusted,
                   const IntervalLevels* levels) {
  // Columns that the table lacks stay nullopt, so that read_site can tell them from empty cells.
  std::array<std::optional<std::string_view>, kMostColumns> cells{};
  for (std::size_t k = 0; k < columns.characteristic.size() && k < cells.size(); ++k) {
    if (const std::optional<std::size_t>& column = columns.characteristic[k]) {
      cells[k] = row.inputs[*column];
    }
  }
  const auto cell = [&](const std::optional<std::size_t>& column) {
    return column ? std::optional<std::string_view>(row.inputs[*column]) : std::nullopt;
  };
  std::array<std::optional<std::string_view>, kReturnPeriodCount> discharge{};
  std::array<std::optional<std::string_view>, kReturnPeriodCount> variance{};
  GagedCells gaged;
  if (columns.gaged_columns) {
    for (std::size_t i = 0; i < kReturnPeriodCount; ++i) {
      discharge[i] = cell(columns.gaged_discharge[i]);
      variance[i] = cell(columns.gaged_variance[i]);
    }
    gaged = {.discharge = discharge, .variance = variance, .years = cell(columns.gaged_years)};
  }
  row.site = read_site(SiteCells{.region = row.region_text,
                                 .characteristics = std::span(cells.data(), cells.size()),
                                 .station = row.station_text,
                                 .unadjusted = unadjusted,
                                 .gaged = gaged,
                                 .levels = levels,
                                 .decimal_mark = columns.decimal_mark});
  if (auto* failed = std::get_if<SiteFailure>(&row.site)) name_near_miss(columns, *failed);
}

// Changes just a NoSuchColumn failure that names a characteristic, and only when the table has a
// near miss for that column; its name then replaces the failure's text.
void name_near_miss(const SiteColumns& columns, SiteFailure& failure) {
  if (failure.problem != SiteProblem::NoSuchColumn || !failure.characteristic) return;
  const auto k = find_characteristic_column(failure.characteristic->column);
  if (const NearMiss* near = k ? columns.near_miss_of(*k) : nullptr) failure.text = near->name;
}

}  // namespace floodfreq::api
