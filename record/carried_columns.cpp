// Carried columns: their names beside the result fields, and their types.
#include "record/carried_columns.h"

#include <algorithm>
#include <array>
#include <set>

#include "api/column_names.h"
#include "textio/trim.h"

namespace floodfreq::record {
namespace {

// The longest cell that write_carried_cell takes as its own JSON text.
constexpr std::size_t kMostPlainNumber = 40;

bool is_digit(char c) {
  return c >= '0' && c <= '9';
}

// Whether `cell` is a number in the form that cell_kind gives as its JSON
// text with decimal points: a minus or none, 1 to api::kMostIntegerDigits
// digits without a leading zero (but for 0 itself), then a point and digits
// or none, at most kMostPlainNumber characters in all; `point` tells whether
// it has the point.
bool is_json_number(std::string_view cell, bool& point) {
  if (cell.size() > kMostPlainNumber) return false;
  std::size_t at = 0;
  if (at < cell.size() && cell[at] == '-') ++at;
  const std::size_t integer = at;
  while (at < cell.size() && is_digit(cell[at]))
    ++at;
  const std::size_t digits = at - integer;
  if (digits == 0 || digits > api::kMostIntegerDigits || (digits > 1 && cell[integer] == '0')) {
    return false;
  }
  point = at < cell.size() && cell[at] == '.';
  if (!point) return at == cell.size();
  const std::size_t fraction = ++at;
  while (at < cell.size() && is_digit(cell[at]))
    ++at;
  return at > fraction && at == cell.size();
}

}  // namespace

std::vector<std::string> carried_names(std::span<const std::string> names,
                                       std::span<const std::string> results) {
  std::set<std::string> result_keys;
  for (const std::string& result : results)
    result_keys.insert(api::column_key(result));
  std::set<std::string> taken = result_keys;
  for (const std::string& name : names)
    taken.insert(api::column_key(name));
  std::vector<std::string> carried;
  carried.reserve(names.size());
  for (const std::string& name : names) {
    if (result_keys.count(api::column_key(name)) == 0) {
      carried.push_back(name);
      continue;
    }
    std::string renamed = std::string(kInputPrefix) + name;
    while (taken.count(api::column_key(renamed)) != 0)
      renamed.insert(0, kInputPrefix);
    taken.insert(api::column_key(renamed));
    carried.push_back(std::move(renamed));
  }
  return carried;
}

std::vector<api::ColumnType> carried_types(const api::SiteColumns& columns,
                                           std::span<const api::ColumnType> found) {
  std::vector<api::ColumnType> types(columns.field_count, api::ColumnType::Text);
  if (found.empty()) return types;
  for (std::size_t c = 0; c < types.size() && c < found.size(); ++c)
    types[c] = found[c];
  const auto real_if_numbers = [&](const std::optional<std::size_t>& column) {
    if (column && *column < types.size() && types[*column] != api::ColumnType::Text) {
      types[*column] = api::ColumnType::Real;
    }
  };
  for (const auto& column : columns.characteristic)
    real_if_numbers(column);
  real_if_numbers(columns.latitude);
  real_if_numbers(columns.longitude);
  for (const auto& column : {columns.site, columns.station}) {
    if (column && *column < types.size()) types[*column] = api::ColumnType::Text;
  }
  return types;
}

std::vector<api::ColumnType> row_cell_types(std::span<const std::string> cells,
                                            api::DecimalMark mark) {
  std::vector<api::ColumnType> types;
  types.reserve(cells.size());
  for (const std::string& cell : cells) {
    api::ColumnTyping typing;
    typing.add(api::cell_kind(cell, mark));
    types.push_back(typing.type());
  }
  return types;
}

void write_carried_cell(JsonWriter& json, std::string_view cell, api::ColumnType type,
                        api::DecimalMark mark) {
  if (type == api::ColumnType::Text) {
    json.string(cell);
    return;
  }
  // Most cells of a column of numbers are written as JSON writes numbers
  // already: they are their own JSON text.
  if (mark == api::DecimalMark::Point) {
    const std::string_view trimmed = trim_blanks(cell);
    bool point = false;
    if (is_json_number(trimmed, point)) {
      if (type != api::ColumnType::Real || point) {
        json.number_text(trimmed);
        return;
      }
      std::array<char, kMostPlainNumber + 2> real{};
      std::copy(trimmed.begin(), trimmed.end(), real.begin());
      std::copy_n(".0", 2, real.begin() + static_cast<std::ptrdiff_t>(trimmed.size()));
      json.number_text({real.data(), trimmed.size() + 2});
      return;
    }
  }
  std::string number;
  switch (api::cell_kind(cell, mark, &number)) {
    case api::CellKind::Empty:
      json.null();
      return;
    case api::CellKind::Integer:
    case api::CellKind::Real:
      if (type == api::ColumnType::Real && number.find_first_of(".eE") == std::string::npos) {
        number += ".0";
      }
      json.number_text(number);
      return;
    case api::CellKind::Text:
      break;
  }
  json.string(cell);
}

}  // namespace floodfreq::record
