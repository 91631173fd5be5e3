// The command-line options of the console program and the checker, read by one
// small parser: long and short names, values, repeats and near misses.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace floodfreq {

/// One option of a program's command line.
struct Option {
  /// The long name, with its two dashes ("--data").
  std::string_view name;
  /// The short name with its dash ("-h"), or empty.
  std::string_view short_name = {};
  /// What the value must be, as a problem names it ("a folder", "text or
  /// json"); empty for an option that takes no value.
  std::string_view value_words = {};
  /// The values the option takes; empty for any value but the empty one.
  std::span<const std::string_view> choices = {};
  /// Whether the option ends the reading when met (--help, --version): the
  /// arguments after it are not looked at.
  bool ends_reading = false;
};

/// The options every program of the project takes, as Option entries.
inline constexpr Option kHelpOption{"--help", "-h", {}, {}, true};
inline constexpr Option kVersionOption{"--version", {}, {}, {}, true};
inline constexpr Option kDataOption{"--data", {}, "a folder"};

/// A command line read against a program's options.
struct GivenOptions {
  /// Each option given, by its long name, with its value (empty for an option
  /// that takes none), in the order given.
  std::vector<std::pair<std::string_view, std::string>> given;
  /// Why the command line is wrong, as one line without its line end; empty
  /// when it is right.
  std::string problem;

  /// Whether option `name` (its long name) was given.
  bool has(std::string_view name) const;
  /// The value of option `name`, when it was given.
  std::optional<std::string_view> value(std::string_view name) const;
};

/// Reads `arguments` (those after the program's name) against `options`, left
/// to right: `--name VALUE`, `--name=VALUE` or `-n VALUE` for an option that
/// takes a value, `--name` or `-n` for one that takes none. The reading stops
/// at the first problem, and after an option that ends it. The problems: an
/// unknown argument (any argument that is not an option, named with the
/// nearest option when it misspells one), an option given twice, a value
/// missing, empty or not among the choices, and a value given to an option
/// that takes none.
GivenOptions read_options(std::span<const std::string_view> arguments,
                          std::span<const Option> options);

/// The problem of an argument that is no option of `names` (long and short
/// names, with their dashes): "unknown argument '--dat=x' (did you mean
/// '--data'?)", the suggestion when the argument's name, before any '=',
/// misspells one of them.
std::string unknown_argument_problem(std::string_view argument,
                                     std::span<const std::string_view> names);

}  // namespace floodfreq
