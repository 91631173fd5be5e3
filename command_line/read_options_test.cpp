// Unit tests of the option parser: each form of an option, where the reading
// stops, and every problem it names.
#include "command_line/read_options.h"

#include <gtest/gtest.h>

#include <array>

namespace floodfreq {
namespace {

// Option holds its choices as a span, so this array must live as long as kOptions and stands at
// namespace scope.
constexpr std::array<std::string_view, 2> kFormats = {"text", "json"};
// Between them the entries cover an option that ends the reading, with and without a short name,
// one that takes any value, one with choices and one that takes no value.
constexpr std::array<Option, 5> kOptions = {
    kHelpOption,
    kVersionOption,
    kDataOption,
    Option{"--format", {}, "text or json", kFormats},
    Option{"--quiet", "-q"},
};

// The options given, as "name=value" joined by blanks, and the problem.
struct Outcome {
  // One string lets a single comparison check names, values and order. An option without a value
  // leaves its '=' bare, as in "--quiet=".
  std::string given;
  std::string problem;
};

// The vector lives through the call, which is all the parser needs: the names it returns are views
// into kOptions, and the values are copied into strings.
Outcome read(std::vector<std::string_view> arguments) {
  const GivenOptions options = read_options(arguments, kOptions);
  Outcome outcome{{}, options.problem};
  for (const auto& [name, value] : options.given) {
    // The blank goes between entries, so no options at all give an empty string.
    if (!outcome.given.empty()) outcome.given += ' ';
    outcome.given += std::string(name) + "=" + value;
  }
  return outcome;
}

// Short forms come back under their long names, and "--data --format" shows that a waiting option
// takes the next argument before it could be read as an option.
TEST(ReadOptions, EachFormOfAnOption) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string given;
  } cases[] = {
      {{}, ""},
      {{"--data", "sites"}, "--data=sites"},
      {{"--data=/srv/flood data"}, "--data=/srv/flood data"},
      {{"--data=a=b"}, "--data=a=b"},
      {{"--data", "--format"}, "--data=--format"},  // a value may look like an option
      {{"--format", "json", "--data", "d"}, "--format=json --data=d"},
      {{"-q", "--format=text"}, "--quiet= --format=text"},
      {{"-h"}, "--help="},
      {{"--help"}, "--help="},
  };
  for (const auto& c : cases) {
    const Outcome outcome = read(c.arguments);
    // The expected options label a failure, because the problem should be empty in all these
    // cases.
    EXPECT_EQ(outcome.problem, "") << c.given;
    EXPECT_EQ(outcome.given, c.given);
  }
}

// Reading goes left to right, so order decides: a repeated "--data" after "--help" is not noticed,
// but "--bogus" before "--help" is still a problem, and "--help" is then not recorded.
TEST(ReadOptions, AnOptionThatEndsTheReadingLeavesTheRestUnread) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string given;
    std::string problem;
  } cases[] = {
      {{"--version", "--help"}, "--version=", ""},
      {{"--data", "x", "-h", "--bogus"}, "--data=x --help=", ""},
      {{"--help", "--data", "a", "--data", "b"}, "--help=", ""},
      {{"--bogus", "--help"}, "", "unknown argument '--bogus'"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = read(c.arguments);
    EXPECT_EQ(outcome.given, c.given) << c.problem;
    EXPECT_EQ(outcome.problem, c.problem);
  }
}

// Where two problems could apply, the cases fix which is named: a second "--data" with no value is
// a missing value, not a repeat. Short options can't be joined, so "-hq" is looked up whole and is
// unknown. A suggestion may correct the dashes as well, as "-format" shows, and "--report" has no
// name near enough to suggest.
TEST(ReadOptions, Problems) {
  const struct {
    std::vector<std::string_view> arguments;
    std::string problem;
  } cases[] = {
      {{"--data"}, "--data needs a folder"},
      {{"--data="}, "--data needs a folder"},
      {{"--data", ""}, "--data needs a folder"},
      {{"--data", "a", "--data", "b"}, "--data given twice"},
      {{"--data", "a", "--data=a"}, "--data given twice"},
      {{"--data", "a", "--data"}, "--data needs a folder"},
      {{"-q", "--quiet"}, "--quiet given twice"},
      {{"--format", "xml"}, "--format needs text or json"},
      {{"--format"}, "--format needs text or json"},
      {{"--format", "text", "--format", "json"}, "--format given twice"},
      {{"--quiet=yes"}, "--quiet takes no value"},
      {{"--help=all"}, "--help takes no value"},
      {{"peaks.txt"}, "unknown argument 'peaks.txt'"},
      {{"-"}, "unknown argument '-'"},
      {{"--"}, "unknown argument '--'"},
      {{"-hq"}, "unknown argument '-hq'"},
      {{"-x"}, "unknown argument '-x'"},
      {{"--report", "peaks.txt"}, "unknown argument '--report'"},
      {{"--datas"}, "unknown argument '--datas' (did you mean '--data'?)"},
      {{"--dat=x"}, "unknown argument '--dat=x' (did you mean '--data'?)"},
      {{"--hlep"}, "unknown argument '--hlep' (did you mean '--help'?)"},
      {{"--versoin"}, "unknown argument '--versoin' (did you mean '--version'?)"},
      {{"-format", "json"}, "unknown argument '-format' (did you mean '--format'?)"},
      {{"data"}, "unknown argument 'data'"},  // not an option, so no suggestion
      {{"--data", "d", "--fromat", "json"},
       "unknown argument '--fromat' (did you mean '--format'?)"},
  };
  for (const auto& c : cases) {
    // Compares the problem alone; options accepted before it, such as "--data d" in the last case,
    // are not checked here.
    EXPECT_EQ(read(c.arguments).problem, c.problem) << c.problem;
  }
}

// Calls the function directly with a plain list of names, without any Option, as a caller with its
// own way of reading arguments can.
TEST(ReadOptions, UnknownArgumentsNameTheNearestOfTheNamesGiven) {
  constexpr std::array<std::string_view, 4> names = {"--plot", "--output", "-o", "--data"};
  EXPECT_EQ(unknown_argument_problem("--plto", names),
            "unknown argument '--plto' (did you mean '--plot'?)");
  // The name is matched without "=x.csv", yet the message repeats the argument as typed.
  EXPECT_EQ(unknown_argument_problem("--outptu=x.csv", names),
            "unknown argument '--outptu=x.csv' (did you mean '--output'?)");
  // "-p" is one letter from "-o" and still gets no suggestion.
  EXPECT_EQ(unknown_argument_problem("-p", names), "unknown argument '-p'");
  EXPECT_EQ(unknown_argument_problem("--delimiter", names), "unknown argument '--delimiter'");
}

}  // namespace
}  // namespace floodfreq
