// The columns of a table of sites as text cells, read by the sites file's
// rules: a DataFrame's column of numbers or of objects, each cell as the text
// the batch would read in its place.
#pragma once

#include <pybind11/numpy.h>
#include <pybind11/pybind11.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace floodfreq::python {

/// Room for the text of one number of a column.
using CellRoom = std::array<char, 32>;

/// One column of a table of sites: the texts of an object column, or the
/// numbers of a float64 or int64 column, each read as its shortest text.
/// Made with the GIL held; read without it.
class CellColumn {
 public:
  /// Takes the cells of `array`, a one-dimensional contiguous float64, int64
  /// or object array of `rows` cells, which must outlive this column and
  /// which nothing may change meanwhile. Texts that no cell holds as they are
  /// (a float's shortest text, str() of other objects) are kept in `made`.
  /// An object cell reads as: a str as it is; nothing for None or a NaN; the
  /// shortest text of a float; str() of anything else (an int's digits).
  CellColumn(const pybind11::array& array, std::size_t rows, std::deque<std::string>& made);

  /// The text of cell `row` (empty for a missing value), written into `room`
  /// when the column holds numbers.
  std::string_view cell(std::size_t row, CellRoom& room) const {
    switch (kind_) {
      case Kind::Text:
        return texts_[row];
      case Kind::Real:
        if (std::isnan(reals_[row])) return {};
        return written(room, std::to_chars(room.data(), room.data() + room.size(), reals_[row]));
      case Kind::Integer:
        break;
    }
    return written(room, std::to_chars(room.data(), room.data() + room.size(), integers_[row]));
  }

 private:
  enum class Kind { Text, Real, Integer };

  static std::string_view written(const CellRoom& room, std::to_chars_result result) {
    return {room.data(), static_cast<std::size_t>(result.ptr - room.data())};
  }

  Kind kind_ = Kind::Text;
  std::vector<std::string_view> texts_;
  const double* reals_ = nullptr;
  const std::int64_t* integers_ = nullptr;
};

/// The UTF-8 text of the str `text`: its own (a str keeps the UTF-8 it was
/// once asked for), or, for a str with lone surrogates, which UTF-8 cannot
/// hold, its text with each written as a \u escape, kept in `made`.
std::string_view utf8_text(PyObject* text, std::deque<std::string>& made);

}  // namespace floodfreq::python
