// Carried columns: their names beside the result fields, and their types.
#include "record/carried_columns.h"

#include <algorithm>
#include <set>

#include "api/column_names.h"

namespace floodfreq::record {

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
