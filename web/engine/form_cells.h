// The characteristics of a site as the page's form holds them: the text of
// each field by its column name, as text cells of the façade.
#pragma once

#include <emscripten/val.h>

#include <optional>
#include <string>
#include <vector>

#include "api/site_request.h"

namespace floodfreq::web {

/// The text cells of one site, read from the page's object of fields (the
/// column names of the batch's sites file as keys), for reading them a field
/// at a time.
class FormCells {
 public:
  explicit FormCells(const emscripten::val& fields);
  // The views point into the row's own strings.
  FormCells(const FormCells&) = delete;
  FormCells& operator=(const FormCells&) = delete;

  /// The cells as the façade reads them; valid while the row lives.
  api::SiteCells cells() const { return cells(views_); }
  /// The row's region and station with the characteristic cells `views` (by
  /// index into characteristic_columns()).
  api::SiteCells cells(std::span<const std::optional<std::string_view>> views) const {
    return {.region = region_, .characteristics = views, .station = station_};
  }
  /// The characteristic cells by index into characteristic_columns(); none
  /// for a column the row does not have.
  const std::vector<std::optional<std::string_view>>& views() const { return views_; }

 private:
  std::string region_;
  std::string station_;
  std::vector<std::optional<std::string>> cells_;
  std::vector<std::optional<std::string_view>> views_;
};

}  // namespace floodfreq::web
