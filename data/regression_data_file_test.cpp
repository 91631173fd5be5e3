// Unit tests of the regression data file's reader: sections, values, counts and failures.
#include "data/regression_data_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <vector>

#include "data/test_data.h"
#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::io_failure_of;
using testing::model_section;
using testing::ScratchDir;

// A scratch folder that is the working folder while the test runs.
class InScratchDir : public ::testing::Test {
 protected:
  // The old working folder is remembered before the change, as the destructor needs it to go back.
  InScratchDir() : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(dir_.path());
  }
  // Runs before the members are destroyed, so the process has left the scratch folder by the time
  // dir_ goes.
  ~InScratchDir() override { std::filesystem::current_path(previous_); }

  // Writes the content as the data file and loads from it by the default name, which is found
  // because the scratch folder is the working folder. Returns the failure, or nothing when the
  // load succeeds.
  std::optional<IoFailure> load(const std::string& content, const char* code, int p,
                                RegionModel& model) {
    dir_.write("mdregdat.txt", content);
    InputChannel channel(17);
    return io_failure_of([&] { load_region_model(channel, region_code(code), p, model); });
  }
  std::string path() const { return dir_.file("mdregdat.txt"); }
  void dir_write(const std::string& content) { dir_.write("mdregdat.txt", content); }

 private:
  ScratchDir dir_;
  std::filesystem::path previous_;
};

using LoadRegionModel = InScratchDir;

// Loads a section from the middle and then the first one, with three and two explanatory
// variables. The two empty lines after the first section must not stop the search.
TEST_F(LoadRegionModel, FindsTheSectionPastOthers) {
  const std::string file = model_section("A ", 2) + "\n\n" + model_section("PR", 2) +
                           model_section("WC", 3) + model_section("EC", 3);
  RegionModel model;
  ASSERT_FALSE(load(file, "WC", 3, model));
  EXPECT_EQ(model.t_value, (std::array<float, 4>{0.68f, 0.98f, 1.67f, 2.0f}));
  EXPECT_EQ(model.model_error_variance[0], 0.1f * 0.1f);
  EXPECT_EQ(model.model_error_variance[10], 0.2f * 0.2f);
  EXPECT_EQ(model.coefficient[4], (std::array<float, 4>{6.0f, 0.7f, 0.3f, 0.1f}));
  EXPECT_EQ(model.covariance[2][0], 0.003f);
  EXPECT_EQ(model.covariance[2][1], 0.0003f);
  // Element 15 is row 3, column 3 (3 + 3 * 4), the last one that a model with three variables
  // fills.
  EXPECT_EQ(model.covariance[2][15], 0.003f);

  RegionModel first;
  ASSERT_FALSE(load(file, "A ", 2, first));
  EXPECT_EQ(first.coefficient[10], (std::array<float, 4>{12.0f, 0.7f, 0.3f, 0.0f}));
  EXPECT_EQ(first.covariance[0][3], 0.0f);  // row 4 of the storage is not read
  EXPECT_EQ(first.covariance[0][4], 0.0001f);
  // Element 10 is row 2, column 2 (2 + 2 * 4): the stride stays 4 although the block read is 3 by
  // 3.
  EXPECT_EQ(first.covariance[0][10], 0.001f);
  EXPECT_EQ(first.covariance[0][12], 0.0f);  // column 4 is not read either
}

// The file's text is edited to give standard errors of 0.1 and 0.25, the latter with the exact
// square 0.0625, and a coefficient line with two values too many.
TEST_F(LoadRegionModel, SquaresTheStandardErrorsAndIgnoresExtraValues) {
  std::string file = model_section("PU", 2);
  file.replace(file.find("0.100000"), 8, "0.1");
  file.replace(file.find("0.110000"), 8, "0.25");
  file.replace(file.find("2 0.7 0.3\n"), 10, "2 0.7 0.3 55 66\n");
  RegionModel model;
  ASSERT_FALSE(load(file, "PU", 2, model));
  EXPECT_EQ(model.model_error_variance[0], 0.1f * 0.1f);
  EXPECT_EQ(model.model_error_variance[1], 0.0625f);
  // The surplus 55 and 66 are not stored; the fourth coefficient stays 0 because p = 2 reads only
  // three.
  EXPECT_EQ(model.coefficient[0], (std::array<float, 4>{2.0f, 0.7f, 0.3f, 0.0f}));
}

TEST_F(LoadRegionModel, ValuesLeftUnsetKeepThePreviousModel) {
  std::string file = model_section("B ", 2);
  // The two commas enclose an empty value, which leaves its target alone, so the 0.55 set below
  // must survive the load.
  file.replace(file.find("2 0.7 0.3\n"), 10, "2 ,, 0.3\n");
  RegionModel model;
  model.coefficient[0][1] = 0.55f;
  ASSERT_FALSE(load(file, "B ", 2, model));
  EXPECT_EQ(model.coefficient[0][1], 0.55f);
}

TEST_F(LoadRegionModel, Failures) {
  const std::string a = model_section("A ", 2);
  const std::string pr = model_section("PR", 2);
  std::string short_group = a;
  // Cuts the file inside the last coefficient group and leaves two of its three values, so the
  // read looks for the third on a next line and meets the end of the file.
  short_group.resize(short_group.find("12 0.7 0.3"));
  short_group += "12 0.7\n";
  // With p = 2 a section has 2 + 11 + 33 = 46 data lines. A count of 47 takes the PR header for
  // data, while 45 leaves a covariance line to be read as a header. The lower-case code shows that
  // case matters, and 4x is a count that is not an integer.
  const struct {
    std::string content;
    const char* code;
    ErrorNumber number;
  } cases[] = {
      {a + pr, "EC", kEndOfFile},
      {model_section("pr", 2), "PR", kEndOfFile},
      {model_section("A ", 2, 47) + pr, "PR", kSyntaxError},
      {model_section("A ", 2, 45) + pr, "PR", kSyntaxError},
      {"A  4x\n" + pr, "PR", kConversionError},
      {short_group, "A ", kEndOfFile},
      {"A  1\nabc\n" + pr, "PR", kSyntaxError},
      {"PR 46\n0.68 0.98 1.67 two\n", "PR", kSyntaxError},
  };
  for (const auto& c : cases) {
    RegionModel model;
    const std::optional<IoFailure> end = load(c.content, c.code, 2, model);
    ASSERT_TRUE(end) << c.content.substr(0, 12);
    EXPECT_EQ(end->number, c.number) << c.content.substr(0, 12);
    EXPECT_EQ(end->channel, 17);
    EXPECT_EQ(end->path, path());
  }
  std::filesystem::remove(path());
  RegionModel model;
  InputChannel channel(17);
  EXPECT_EQ(io_failure_of([&] { load_region_model(channel, region_code("A "), 2, model); }),
            (IoFailure{kFileNotFound, 17, path(), 0, {}}));
}

TEST_F(LoadRegionModel, FirstSectionCountMayBeAnything) {
  RegionModel model;
  // The header claims 3 lines, far fewer than the section has. The load still reads to the last
  // coefficient group, as the count matters only for sections passed over.
  EXPECT_FALSE(load(model_section("EC", 3, 3), "EC", 3, model));
  EXPECT_EQ(model.coefficient[10][3], 0.1f);
}

TEST_F(LoadRegionModel, FindSectionStopsAtTheHeaderAndGroupsFollowTheFileOrder) {
  dir_write(model_section("A ", 2) + "\n" + model_section("WC", 3));
  InputChannel channel(17);
  channel.open_existing(path());
  find_section(channel, region_code("WC"));
  EXPECT_EQ(channel.line_number(), 49);  // 47 lines of A, an empty line
  RegionModel model;
  FreeReadTrace trace;
  const int groups = section_group_count(3);
  // 2 + 11 + 11 * 4 = 57: each of the eleven covariance matrices has four rows for p = 3.
  ASSERT_EQ(groups, 57);
  for (int index = 0; index < groups; ++index) {
    const SectionGroup group = section_group(3, index);
    read_section_group(channel, group, 3, model, trace);
    EXPECT_EQ(trace.first_line, 50 + index);
    // Checks the address of each group's last value. The covariance rows start at index 13, four
    // to a period: index 18 is period 5 / 4 = 1, row 5 % 4 = 1, and its last column lies at 1 + 12
    // = 13.
    EXPECT_EQ(&group_value(model, group, group_size(group, 3) - 1),
              index == 0   ? &model.t_value[3]
              : index == 1 ? &model.model_error_variance[10]
              : index < 13 ? &model.coefficient[static_cast<std::size_t>(index - 2)][3]
                           : &model.covariance[static_cast<std::size_t>((index - 13) / 4)]
                                              [static_cast<std::size_t>((index - 13) % 4 + 12)]);
  }
  EXPECT_EQ(model.model_error_variance[0], 0.1f);  // read as it stands, not squared
}

TEST_F(LoadRegionModel, ReadSectionShowsEachGroupAsReadThenSquaresTheStandardErrors) {
  std::string file = model_section("PR", 2);
  // A negative standard error tells the two stages apart: the sign is there before squaring and
  // gone after it.
  file.replace(file.find("0.100000"), 8, "-0.5");
  dir_write(file);
  InputChannel channel(17);
  channel.open_existing(path());
  find_section(channel, region_code("PR"));
  RegionModel model;
  FreeReadTrace trace;
  std::vector<std::int64_t> first_lines;
  float standard_error_seen = 0.0f;
  read_section(channel, 2, model, trace, [&](const SectionGroup& group, const FreeReadTrace& read) {
    // The number of lines noted so far is the index of the group being shown, so this must come
    // before the push_back.
    EXPECT_EQ(group.kind, section_group(2, static_cast<int>(first_lines.size())).kind);
    first_lines.push_back(read.first_line);
    if (group.kind == SectionGroup::Kind::StandardErrors) {
      standard_error_seen = model.model_error_variance[0];
    }
  });
  ASSERT_EQ(first_lines.size(), static_cast<std::size_t>(section_group_count(2)));
  EXPECT_EQ(first_lines.front(), 2);
  EXPECT_EQ(first_lines.back(), 47);
  EXPECT_EQ(standard_error_seen, -0.5f);  // the visitor sees the value as it stands
  EXPECT_EQ(model.model_error_variance[0], 0.25f);

  // A read that fails leaves the trace of the failed read; the groups seen
  // before it tell which group it was.
  std::string cut = model_section("PR", 2);
  // The line that starts with 5 holds the coefficients of period 3, since the first value there is
  // the period plus 2. Its third value is made unreadable.
  cut.replace(cut.find("5 0.7 0.3"), 9, "5 0.7 x");
  dir_write(cut);
  channel.open_existing(path());
  find_section(channel, region_code("PR"));
  int seen = 0;
  const auto failed = testing::io_failure_of([&] {
    read_section(channel, 2, model, trace,
                 [&](const SectionGroup&, const FreeReadTrace&) { ++seen; });
  });
  ASSERT_TRUE(failed);
  EXPECT_EQ(failed->number, kSyntaxError);
  // The failed group is never shown to the visitor, so the number seen is its index: t values,
  // standard errors and three coefficient groups make 5, which maps to period 3.
  EXPECT_EQ(section_group(2, seen).kind, SectionGroup::Kind::Coefficients);
  EXPECT_EQ(section_group(2, seen).period, 3);
  // The 5 and the 0.7 were taken before the read stopped at the third value.
  EXPECT_EQ(trace.targets_passed, 2u);
}

}  // namespace
}  // namespace floodfreq
