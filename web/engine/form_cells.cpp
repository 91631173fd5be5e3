// The page's fields as text cells of the batch's columns.
#include "web/engine/form_cells.h"

#include "api/characteristic_columns.h"

namespace floodfreq::web {

using emscripten::val;

namespace {

// The text of the field `name`, when the object has one.
std::optional<std::string> field(const val& fields, const std::string& name) {
  const val value = fields[name];
  if (value.isUndefined() || value.isNull()) return std::nullopt;
  return value.as<std::string>();
}

}  // namespace

FormCells::FormCells(const val& fields)
    : region_(field(fields, "region").value_or("")),
      station_(field(fields, "station").value_or("")) {
  for (const Characteristic* characteristic : api::characteristic_columns()) {
    cells_.push_back(field(fields, std::string(characteristic->column)));
  }
  for (const std::optional<std::string>& cell : cells_) {
    views_.push_back(cell ? std::optional<std::string_view>(*cell) : std::nullopt);
  }
}

}  // namespace floodfreq::web
