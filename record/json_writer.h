// A small streaming JSON writer: values appended to a text as they come,
// compact, with the separators and the nesting kept by the writer.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace floodfreq::record {

/// A key whose JSON text ("\"name\":") is made once, for the keys that every
/// object of a run repeats.
class JsonKey {
 public:
  explicit JsonKey(std::string_view name);
  /// The key's text: the name as a JSON string, then the colon.
  std::string_view text() const { return text_; }

 private:
  std::string text_;
};

/// Writes JSON values to the end of a text, one piece at a time: objects and
/// arrays are opened and closed, keys and values added, and the writer puts
/// the commas and colons between them. The output is compact (no blanks),
/// but an array may keep its elements on lines of their own ("[\n1,\n2\n]").
/// Strings are written as UTF-8 with each maximal part that is not valid UTF-8
/// made U+FFFD (see valid_utf8), and only the quote, the backslash and the
/// control characters escaped (\b \t \n \f \r, others \u00XX). Several values
/// may follow one another at the top level (JSON lines: the caller ends each
/// line). Nesting deeper than kDeepest levels is not supported.
class JsonWriter {
 public:
  /// The deepest nesting of objects and arrays.
  static constexpr std::size_t kDeepest = 16;

  /// How an array lays out its elements.
  enum class Layout : std::uint8_t {
    Compact,        ///< [1,2]
    LinePerElement  ///< "[\n1,\n2\n]", "[]" when empty
  };

  /// A writer that appends to `out`.
  explicit JsonWriter(std::string& out) : out_(&out) {}
  /// Appends from now on to `out` (a document written across several texts).
  void write_to(std::string& out) { out_ = &out; }

  JsonWriter& begin_object() {
    open('{', Layout::Compact);
    return *this;
  }
  JsonWriter& end_object() {
    close('}');
    return *this;
  }
  JsonWriter& begin_array(Layout layout = Layout::Compact) {
    open('[', layout);
    return *this;
  }
  JsonWriter& end_array() {
    close(']');
    return *this;
  }
  /// The key of the next member of the object open.
  JsonWriter& key(std::string_view name);
  /// key(name) for a key made once.
  JsonWriter& key(const JsonKey& key) {
    separate_member();
    *out_ += key.text();
    after_key_ = true;
    return *this;
  }

  JsonWriter& string(std::string_view text);
  JsonWriter& integer(std::int64_t value);
  /// A number given as its JSON text ("8.9", "1e+20"): written as it stands.
  JsonWriter& number_text(std::string_view text) { return json_text(text); }
  /// A value given whole as its JSON text (a number, or an object composed
  /// elsewhere), written as it stands.
  JsonWriter& json_text(std::string_view text) {
    before_value();
    *out_ += text;
    return *this;
  }
  /// A value given as its JSON text, made once (a string with its quotes and
  /// escapes): written as it stands.
  JsonWriter& value_text(std::string_view text) { return number_text(text); }
  JsonWriter& null() { return number_text("null"); }
  JsonWriter& boolean(bool value) { return number_text(value ? "true" : "false"); }

  /// The nesting of objects and arrays open: 0 at the top level.
  std::size_t depth() const { return depth_; }

 private:
  struct Level {
    bool first = true;
    Layout layout = Layout::Compact;
  };

  // The separator before a value: none after a key, a comma (and a line end)
  // between the elements of an array.
  void before_value() {
    if (after_key_) {
      after_key_ = false;
      return;
    }
    if (depth_ == 0) return;
    Level& level = levels_[depth_ - 1];
    if (level.layout == Layout::LinePerElement) {
      *out_ += level.first ? "\n" : ",\n";
    } else if (!level.first) {
      *out_ += ',';
    }
    level.first = false;
  }
  // The comma before a member of an object but its first.
  void separate_member() {
    Level& level = levels_[depth_ - 1];
    if (!level.first) *out_ += ',';
    level.first = false;
  }
  void open(char bracket, Layout layout) {
    before_value();
    *out_ += bracket;
    levels_[depth_++] = Level{true, layout};
  }
  void close(char bracket) {
    if (depth_ == 0) return;
    const Level& level = levels_[--depth_];
    if (level.layout == Layout::LinePerElement && !level.first) *out_ += '\n';
    *out_ += bracket;
  }

  std::string* out_;
  std::array<Level, kDeepest> levels_{};
  std::size_t depth_ = 0;
  bool after_key_ = false;
};

/// Appends `text` as a JSON string (quotes included) as JsonWriter writes it.
void append_json_string(std::string& out, std::string_view text);

}  // namespace floodfreq::record
