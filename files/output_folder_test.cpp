// Unit tests of the folders of files named after sites: safe names, unique
// names, links replaced and failures told.
#include "files/output_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <vector>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

// Checks the folder class on real scratch directories, from the stem of a single identifier up to
// files written, replaced or refused. The stem table needs no folder; the other tests build an
// OutputFolder and then look at the names it returns and at what is left on disk. Listing the
// folder after the writes also shows whether a temporary file stayed behind.
TEST(OutputFolder, StemsAreSafeFileNames) {
  const struct {
    std::string_view id;
    std::string_view stem;
  } cases[] = {
      {"Main St, bridge #2", "Main_St__bridge__2"},
      {"../etc/passwd", "site.._etc_passwd"},
      {"", "site"},
      {"CON", "CON_"},
      {"nul.txt", "nul_.txt"},
      {"Com7", "Com7_"},
      {"lpt9.a.b", "lpt9_.a.b"},
      {"COM0", "COM0"},
      {"CONSOLE", "CONSOLE"},
      {"aux-1", "aux-1"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(file_stem(c.id), c.stem) << c.id;
  EXPECT_EQ(file_stem(std::string(300, 'x')).size(), 100u);
  // The identifier is cut to 100 characters before the underscore goes in, so this stem passes
  // through 101 and is cut again. The device name must still be separated from its dot.
  EXPECT_EQ(file_stem("CON." + std::string(200, 'x')).substr(0, 5), "CON_.");
}

// The names of the folder's files, sorted.
std::vector<std::string> names_in(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(OutputFolder, NamesAreUniqueWithoutRegardToCase) {
  floodfreq::testing::ScratchDir dir;
  OutputFolder folder(dir.file("plots/deep"), ".svg", "plot folder");
  const struct {
    std::string id;
    std::int64_t line;
    std::string name;
  } cases[] = {
      {"a/b", 4, "a_b.svg"},         {"a b", 9, "a_b-line9.svg"},
      {"x-line4", 2, "x-line4.svg"}, {"x", 3, "x.svg"},
      {"x", 4, "x-line4-2.svg"},     {"X", 4, "X-line4-3.svg"},
      {"A_B", 10, "A_B-line10.svg"},
  };
  for (const auto& c : cases) {
    const FileWrite written = folder.write(c.id, c.line, "<svg>" + c.id + "</svg>");
    EXPECT_TRUE(written.ok()) << c.id;
    EXPECT_EQ(written.path, dir.file("plots/deep/" + c.name)) << c.id;
  }
  EXPECT_EQ(dir.read("plots/deep/x-line4.svg"), "<svg>x-line4</svg>") << "never overwritten";
  EXPECT_EQ(dir.read("plots/deep/x.svg"), "<svg>x</svg>");
  // One entry for each case means that no write replaced an earlier file and that each temporary
  // file was renamed.
  EXPECT_EQ(names_in(dir.file("plots/deep")).size(), std::size(cases)) << "no file left over";
}

TEST(OutputFolder, ALinkOfAFilesNameIsReplacedNotFollowed) {
  floodfreq::testing::ScratchDir dir;
  const std::string outside = dir.write("outside.txt", "keep me");
  OutputFolder folder(dir.file("plots"), ".svg", "plot folder");
  // One link leads to an existing file and the other to nothing. Opening either name for writing
  // would change the first target or create the second, while a rename replaces the link itself.
  std::filesystem::create_symlink(outside, dir.file("plots/s.svg"));
  std::filesystem::create_symlink(dir.file("nowhere"), dir.file("plots/t.svg"));
  EXPECT_TRUE(folder.write("s", 2, "<svg/>").ok());
  EXPECT_TRUE(folder.write("t", 3, "<svg/>").ok());
  EXPECT_EQ(dir.read("outside.txt"), "keep me");
  EXPECT_FALSE(std::filesystem::exists(dir.file("nowhere")));
  EXPECT_FALSE(std::filesystem::is_symlink(dir.file("plots/s.svg")));
  EXPECT_EQ(dir.read("plots/s.svg"), "<svg/>");
  EXPECT_EQ(names_in(dir.file("plots")), (std::vector<std::string>{"s.svg", "t.svg"}));
}

TEST(OutputFolder, AFileThatCannotBeWrittenSaysWhyAndLeavesNothing) {
  floodfreq::testing::ScratchDir dir;
  OutputFolder folder(dir.file("plots"), ".svg", "plot folder");
  // A folder that is not empty holds the wanted name, so the temporary file is created and filled,
  // and only the final rename fails.
  std::filesystem::create_directories(dir.file("plots/taken.svg/inside"));
  const FileWrite written = folder.write("taken", 2, "<svg/>");
  EXPECT_FALSE(written.ok());
  EXPECT_EQ(written.path, dir.file("plots/taken.svg"));
  // Systems differ in the error they give for renaming a file onto such a folder.
  EXPECT_TRUE(written.error == EISDIR || written.error == ENOTEMPTY || written.error == EEXIST)
      << std::strerror(written.error);
  // The listing would show a temporary file that outlived the failed rename.
  EXPECT_EQ(names_in(dir.file("plots")), (std::vector<std::string>{"taken.svg"}));
  EXPECT_TRUE(folder.write("next", 3, "<svg/>").ok()) << "the folder goes on";
}

TEST(OutputFolder, KeptFilesAndAnotherNumberWord) {
  floodfreq::testing::ScratchDir dir;
  std::filesystem::create_directories(dir.file("sites"));
  const std::string kept = dir.write("sites/Sites.HTML", "keep me");
  OutputFolder folder(dir.file("sites"), ".html", "report folder", {kept}, "row");
  // The kept file is reduced to "sites.html" in lower case, which collides with the plain name, so
  // the number word "row" and the number 7 are added.
  EXPECT_EQ(folder.take_name("sites", 7), "sites-row7.html") << "never the sites file's name";
  EXPECT_EQ(folder.write("a", 8, "<p>").name, "a.html");
  EXPECT_EQ(dir.read("sites/Sites.HTML"), "keep me");
  EXPECT_EQ(dir.read("sites/a.html"), "<p>");
}

TEST(OutputFolder, AFolderThatCannotBeMadeIsAFailure) {
  floodfreq::testing::ScratchDir dir;
  const std::string file = dir.write("plain", "x");
  try {
    // The path names a plain file, so the constructor must throw, and the line after it is reached
    // only if it does not.
    OutputFolder folder(file, ".svg", "plot folder");
    ADD_FAILURE() << "a file is no folder";
  } catch (const FolderFailure& failure) {
    EXPECT_TRUE(failure.message.starts_with(file + ": cannot create the plot folder ("))
        << failure.message;
  }
}

}  // namespace
}  // namespace floodfreq
