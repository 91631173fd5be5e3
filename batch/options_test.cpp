// Unit tests of floodfreq-batch's command line: options, defaults, help, version and errors.
#include "batch/options.h"

#include <gtest/gtest.h>

#include <sstream>

#include "api/interval_levels.h"

namespace floodfreq::batch {
namespace {

// Keeps both streams' text beside the result, so a test can check what was written and print the
// error text when an expectation fails.
struct Parsed {
  std::variant<BatchOptions, int> result;
  std::string out;
  std::string err;
};

// Puts the program name in front, as argv[0], so the cases list only what a user types after it.
// The vector is taken by value because of that insertion, and both streams are captured as
// strings.
Parsed parse(std::vector<const char*> args) {
  args.insert(args.begin(), "floodfreq-batch");
  std::ostringstream out;
  std::ostringstream err;
  auto result = parse_command_line(static_cast<int>(args.size()), args.data(), out, err);
  return {result, out.str(), err.str()};
}

TEST(CommandLine, OptionsAndDefaults) {
  const Parsed plain = parse({"sites.csv"});
  ASSERT_TRUE(std::holds_alternative<BatchOptions>(plain.result));
  const BatchOptions& defaults = std::get<BatchOptions>(plain.result);
  EXPECT_EQ(defaults.data_folder, ".");
  EXPECT_EQ(defaults.format, OutputFormat::Csv);
  EXPECT_EQ(defaults.plot_folder, "");
  EXPECT_EQ(defaults.sites_file, "sites.csv");
  EXPECT_EQ(defaults.delimiter, std::nullopt);
  EXPECT_EQ(defaults.output_file, "");

  // The two spellings of a value are mixed here: a separate argument after --format and --plot, an
  // equals sign after --data. The sites file stands last and takes no option name.
  const Parsed all = parse({"--format", "json", "--plot", "out", "--data=dir", "s.csv"});
  ASSERT_TRUE(std::holds_alternative<BatchOptions>(all.result)) << all.err;
  const BatchOptions& options = std::get<BatchOptions>(all.result);
  EXPECT_EQ(options.data_folder, "dir");
  EXPECT_EQ(options.format, OutputFormat::Json);
  EXPECT_EQ(options.plot_folder, "out");
  EXPECT_EQ(options.sites_file, "s.csv");

  // Each row gives the arguments and the four options they must lead to; an empty output means
  // that no output file was asked. Tab is reached both by the word and by the character itself,
  // and the output file by -o and by --output.
  const struct {
    std::vector<const char*> args;
    OutputFormat format;
    std::optional<char> delimiter;
    std::string output;
    std::string sites;
  } cases[] = {
      {{"--format", "jsonl", "--delimiter", ";", "-"}, OutputFormat::JsonLines, ';', "", "-"},
      {{"--format=geojson", "--delimiter", "tab", "-o", "out.geojson", "s.tsv"},
       OutputFormat::GeoJson,
       '\t',
       "out.geojson",
       "s.tsv"},
      {{"--delimiter=\t", "--output", "o.csv", "s.tsv"}, OutputFormat::Csv, '\t', "o.csv", "s.tsv"},
      {{"--delimiter", ",", "s.csv"}, OutputFormat::Csv, ',', "", "s.csv"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse(c.args);
    // Asserted before std::get, which would throw on the other alternative; the error text then
    // shows why the command line was refused.
    ASSERT_TRUE(std::holds_alternative<BatchOptions>(parsed.result)) << parsed.err;
    const BatchOptions& o = std::get<BatchOptions>(parsed.result);
    EXPECT_EQ(o.format, c.format) << c.sites;
    EXPECT_EQ(o.delimiter, c.delimiter) << c.sites;
    EXPECT_EQ(o.output_file, c.output) << c.sites;
    EXPECT_EQ(o.sites_file, c.sites);
  }
}

TEST(CommandLine, IntervalsAtFurtherLevels) {
  // 84 is asked twice around 99.5 to show that levels keep their order and their duplicates: the
  // result is 84, 99.5, 84.
  const Parsed levels = parse({"--interval", "84", "--interval=99.5", "--interval", "84", "s.csv"});
  if (!api::interval_levels_available()) {
    // A build without the Student's t library refuses them in one line.
    ASSERT_TRUE(std::holds_alternative<int>(levels.result));
    EXPECT_EQ(std::get<int>(levels.result), kUsageStatus);
    EXPECT_EQ(levels.err,
              "floodfreq-batch: --interval needs the Student's t library, which this build was "
              "made without (install libboost-math-dev and build again)\n");
    return;
  }
  ASSERT_TRUE(std::holds_alternative<BatchOptions>(levels.result)) << levels.err;
  EXPECT_EQ(std::get<BatchOptions>(levels.result).levels, (std::vector<double>{84, 99.5, 84}));
  EXPECT_TRUE(std::get<BatchOptions>(parse({"s.csv"}).result).levels.empty());
  // Both ends are excluded, so 0 and 100 are refused as -5 is; a number followed by a percent
  // sign, a word and an empty value are refused too.
  for (const char* wrong : {"0", "100", "-5", "eighty", "84%", ""}) {
    const Parsed refused = parse({"--interval", wrong, "s.csv"});
    ASSERT_TRUE(std::holds_alternative<int>(refused.result)) << wrong;
    EXPECT_NE(refused.err.find("a level in percent between 0 and 100, not"), std::string::npos)
        << refused.err;
  }
  // One level for each --interval: what follows is the sites file.
  const Parsed two = parse({"--interval", "84", "99", "s.csv"});
  // 84 goes to --interval and 99 becomes the sites file, which leaves s.csv as the argument too
  // many.
  ASSERT_TRUE(std::holds_alternative<int>(two.result));
  EXPECT_NE(two.err.find("not expected: s.csv"), std::string::npos) << two.err;
}

TEST(CommandLine, EndsAtHelpVersionAndUsageErrors) {
  // The text is only a part of what must be written, and says_on_out names the stream to find it
  // in. The row with -o and --output shows that both count as one option, reported under its long
  // name.
  const struct {
    std::vector<const char*> args;
    int status;
    bool says_on_out;
    const char* text;
  } cases[] = {
      {{"--help"}, 0, true, "Usage: floodfreq-batch [OPTIONS] SITES.csv"},
      {{"-h"}, 0, true, "--format csv|json|jsonl|geojson"},
      {{"--version"}, 0, true, "floodfreq-batch "},
      {{}, kUsageStatus, false, "SITES.csv is required"},
      {{"--format", "xml", "s.csv"}, kUsageStatus, false, "xml not in {csv,json,jsonl,geojson}"},
      {{"--delimiter", "|", "s.csv"}, kUsageStatus, false, "a comma, a semicolon or tab, not |"},
      {{"-o"}, kUsageStatus, false, "-o"},
      {{"s.csv", "t.csv"}, kUsageStatus, false, "not expected: t.csv"},
      {{"--plot"}, kUsageStatus, false, "--plot"},
      {{"--plot", "", "s.csv"}, kUsageStatus, false, "--plot: the folder name is empty"},
      {{"--data", "a", "--data", "b", "s.csv"}, kUsageStatus, false, "--data given twice\n"},
      {{"-o", "a.csv", "--output", "b.csv", "s.csv"}, kUsageStatus, false, "--output given twice"},
      {{"--dta", "x", "s.csv"},
       kUsageStatus,
       false,
       "unknown argument '--dta' (did you mean '--data'?)\nRun with --help"},
      {{"s.csv", "--fromat=json"}, kUsageStatus, false, "(did you mean '--format'?)"},
      {{"--fast", "s.csv"}, kUsageStatus, false, "not expected: --fast"},
  };
  for (const auto& c : cases) {
    const Parsed parsed = parse(c.args);
    ASSERT_TRUE(std::holds_alternative<int>(parsed.result)) << c.text;
    EXPECT_EQ(std::get<int>(parsed.result), c.status) << c.text;
    EXPECT_NE((c.says_on_out ? parsed.out : parsed.err).find(c.text), std::string::npos)
        << c.text << "\nout: " << parsed.out << "\nerr: " << parsed.err;
  }
}

TEST(CommandLine, HelpOrVersionThatCannotBeWrittenIsAFailure) {
  for (const char* option : {"--help", "--version"}) {
    // Calls the parser directly, since the helper above always passes streams that accept writes.
    const char* args[] = {"floodfreq-batch", option};
    std::ostream refusing(nullptr);  // every write fails
    std::ostringstream err;
    const auto result = parse_command_line(2, args, refusing, err);
    ASSERT_TRUE(std::holds_alternative<int>(result)) << option;
    EXPECT_EQ(std::get<int>(result), kUsageStatus) << option;
    // The whole error text is compared, so one line about standard output is all that may be
    // written.
    EXPECT_EQ(err.str(), "floodfreq-batch: standard output: cannot write\n") << option;
  }
}

}  // namespace
}  // namespace floodfreq::batch
