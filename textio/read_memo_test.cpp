// Tests of the reuse of free-form reads: a channel that keeps its reads gives
// exactly what parsing gives, whatever changed in the file between two passes.
#include "textio/read_memo.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "textio/test_support.h"

namespace floodfreq {
namespace {

using testing::io_failure_of;
using testing::ScratchDir;

// The targets of one read: a text field of two characters, an integer and
// reals, or reals only, as the data files are read.
enum class Plan { OneReal, ThreeReals, Entry };

// What one read gave: its targets' values (each starting from `prior`), its
// trace, the channel's line number after it, or its failure.
struct Outcome {
  std::string text;
  std::int32_t integer = 0;
  std::vector<float> reals;
  std::size_t targets_passed = 0;
  std::int64_t first_line = 0;
  std::string unread;
  std::size_t unread_column = 0;
  std::int64_t item_line = 0;
  std::size_t item_column = 0;
  std::vector<std::array<std::int64_t, 3>> places;  // line, column, length
  std::int64_t line_after = 0;
  bool read = false;
  std::optional<IoFailure> failure;

  bool operator==(const Outcome& other) const {
    const bool same_reals =
        reals.size() == other.reals.size() &&
        std::memcmp(reals.data(), other.reals.data(), reals.size() * sizeof(float)) == 0;
    return same_reals && text == other.text && integer == other.integer &&
           targets_passed == other.targets_passed && first_line == other.first_line &&
           unread == other.unread && unread_column == other.unread_column &&
           item_line == other.item_line && item_column == other.item_column &&
           places == other.places && line_after == other.line_after && read == other.read &&
           failure == other.failure;
  }
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "{text '" << o.text << "' integer " << o.integer << " reals";
  for (float r : o.reals)
    out << ' ' << r;
  out << " passed " << o.targets_passed << " first_line " << o.first_line << " unread '" << o.unread
      << "' at " << o.unread_column << " item " << o.item_line << ':' << o.item_column << " places";
  for (const auto& place : o.places)
    out << ' ' << place[0] << ':' << place[1] << '+' << place[2];
  out << " line_after " << o.line_after << " read " << o.read;
  if (o.failure) out << " failure " << o.failure->number << " at line " << o.failure->line;
  return out << '}';
}

// With `places`, the read notes where each value came from.
Outcome read_once(InputChannel& channel, Plan plan, float prior, bool places) {
  Outcome outcome;
  char text[2] = {'?', '?'};
  std::int32_t integer = -1;
  std::vector<float> reals(plan == Plan::OneReal ? 1 : plan == Plan::ThreeReals ? 3 : 2, prior);
  std::vector<FreeTarget> targets;
  if (plan == Plan::Entry) {
    targets.push_back(FreeTarget::text(text, 2));
    targets.push_back(FreeTarget::integer(integer));
  }
  for (float& real : reals)
    targets.push_back(FreeTarget::real(real));
  FreeReadTrace trace;
  std::vector<FreeValuePlace> value_places(places ? targets.size() : 0, {7, 7, 7});
  trace.places = value_places;
  outcome.failure =
      io_failure_of([&] { outcome.read = read_free_unless_ended(channel, targets, trace); });
  outcome.text.assign(text, 2);
  outcome.integer = integer;
  outcome.reals = reals;
  outcome.targets_passed = trace.targets_passed;
  outcome.first_line = trace.first_line;
  outcome.unread = std::string(trace.unread);
  outcome.unread_column = trace.unread_column;
  outcome.item_line = trace.item_line;
  outcome.item_column = trace.item_column;
  for (const FreeValuePlace& place : value_places) {
    outcome.places.push_back({place.line, static_cast<std::int64_t>(place.column),
                              static_cast<std::int64_t>(place.length)});
  }
  outcome.line_after = channel.line_number();
  return outcome;
}

// The outcomes of reading the file at `path` from its start by `plans`, until
// a read fails or finds the end.
std::vector<Outcome> read_all(InputChannel& channel, const std::string& path,
                              const std::vector<Plan>& plans, float prior, bool places) {
  channel.open_existing(path);
  std::vector<Outcome> outcomes;
  for (const Plan plan : plans) {
    outcomes.push_back(read_once(channel, plan, prior, places));
    if (outcomes.back().failure || !outcomes.back().read) break;
  }
  channel.close();
  return outcomes;
}

struct ChangeCase {
  const char* what;
  std::string before;
  std::string after;
  std::vector<Plan> plans;
};

// The file is read by a remembering channel as `before`, then as `after`; the
// second pass must give what a channel that never read `before` gives, the
// places of the values too (which the first pass did not ask for).
TEST(ReadMemo, ASecondPassGivesWhatParsingGives) {
  using enum Plan;
  const std::vector<Plan> reals = {ThreeReals, ThreeReals, ThreeReals};
  const std::vector<Plan> entries = {Entry, Entry, Entry};
  const ChangeCase cases[] = {
      {"unchanged", "1 2 3\n4 5 6\n7 8 9\n", "1 2 3\n4 5 6\n7 8 9\n", reals},
      {"a digit", "1 2 3\n4 5 6\n7 8 9\n", "1 2 3\n4 5 7\n7 8 9\n", reals},
      {"a digit of a value ignored after the last target",
       "1 2 3 4\n5 6 7\n",
       "1 2 3 5\n5 6 7\n",
       {ThreeReals, ThreeReals}},
      {"a digit made a letter", "1 2 3\n4 5 6\n7 8 9\n", "1 2 3\n4 x 6\n7 8 9\n", reals},
      {"cut inside a line", "1 2 3\n4 5 6\n7 8 9\n", "1 2 3\n4 5", reals},
      {"cut after a line", "1 2 3\n4 5 6\n7 8 9\n", "1 2 3\n", reals},
      {"cut inside a value", "1 2 3\n4 5 66\n", "1 2 3\n4 5 6", {ThreeReals, ThreeReals}},
      {"the last line without a line end grows",
       "1 2 3\n4 5 6",
       "1 2 3\n4 5 67",
       {ThreeReals, ThreeReals}},
      {"a line end moved, same size", "1 2 3\n4 5 6\n", "1 2\n3 4 5 6\n", {ThreeReals, ThreeReals}},
      {"lines before moved, the rest the same",
       "1 2 3\n\n4 5 6\n",
       "\n1 2 3\n4 5 6\n",
       {ThreeReals, ThreeReals}},
      {"CR LF line ends", "1 2 3\n4 5 6\n", "1 2 3\r\n4 5 6\r\n", {ThreeReals, ThreeReals}},
      {"nulls and a slash", "1,,3\n4 / 6\n,\n", "1,,3\n4 / 6\n,\n", reals},
      {"a null becomes a value", "1,,3\n", "1,2,3\n", {ThreeReals}},
      {"a repeat count", "3*2.5\n2*,7\n", "3*2.5\n2*,8\n", {ThreeReals, ThreeReals}},
      {"empty lines between", "1\n\n\n2\n\n3\n", "1\n\n\n2\n\n4\n", {ThreeReals}},
      {"replaced by another of the same size", "'A ' 01589000 12.00 1.03\n",
       "'B ' 01589001 12.00 1.03\n", entries},
      {"entries with quoted codes over lines", "'A\n' 1 2 3\n'B ' 4 5 6\n",
       "'A\n' 1 2 3\n'B ' 4 5 7\n", entries},
      {"an entry cut short", "'A ' 1 2 3\n'B ' 4 5 6\n", "'A ' 1 2 3\n'B ' 4", entries},
      {"the end where an entry would begin", "'A ' 1 2 3\n'B ' 4 5 6\n", "'A ' 1 2 3\n\n", entries},
      {"passed over, then read",
       "1 x\n2 y\n3 4 5\n",
       "1 x\n2 y\n3 4 6\n",
       {OneReal, OneReal, ThreeReals}},
  };
  for (const ChangeCase& c : cases) {
    ScratchDir dir;
    InputChannel remembering(17, ReadReuse::On);
    InputChannel parsing(17);
    read_all(remembering, dir.write("data.txt", c.before), c.plans, -1.0f, false);
    dir.write("data.txt", c.after);
    // Other values in the targets than the first time: a value left unset
    // keeps the one of this pass.
    EXPECT_EQ(read_all(remembering, dir.file("data.txt"), c.plans, -2.0f, true),
              read_all(parsing, dir.file("data.txt"), c.plans, -2.0f, true))
        << c.what;
    EXPECT_EQ(read_all(remembering, dir.file("data.txt"), c.plans, -3.0f, false),
              read_all(parsing, dir.file("data.txt"), c.plans, -3.0f, false))
        << c.what << ", read once more";
  }
}

TEST(ReadMemo, ReusesAReadOfTheSameBytesAtTheSamePlace) {
  ScratchDir dir;
  InputChannel channel(15, ReadReuse::On);
  channel.open_existing(dir.write("data.txt", "skip me\n1.5, 2.5 tail\r\nnext\n"));
  std::string_view line;
  ASSERT_TRUE(channel.next_line(line));
  float a = 0.0f;
  float b = 0.0f;
  const FreeTarget targets[] = {FreeTarget::real(a), FreeTarget::real(b)};
  read_free(channel, targets);
  channel.rewind();
  ASSERT_TRUE(channel.next_line(line));
  a = b = 0.0f;
  FreeReadTrace trace;
  ASSERT_TRUE(channel.read_memo()->reuse(channel, targets, trace));
  EXPECT_EQ(a, 1.5f);
  EXPECT_EQ(b, 2.5f);
  EXPECT_EQ(trace.targets_passed, 2u);
  EXPECT_EQ(trace.first_line, 2);
  EXPECT_EQ(trace.unread, " tail");
  EXPECT_EQ(channel.line_number(), 2);
  channel.put_back();  // gives back the read's last line, as after parsing
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_EQ(line, "1.5, 2.5 tail");
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_EQ(line, "next");

  // Elsewhere, or for other targets, nothing is reused.
  channel.rewind();
  EXPECT_FALSE(channel.read_memo()->reuse(channel, targets, trace));
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_FALSE(channel.read_memo()->reuse(channel, {targets, 1}, trace));
  EXPECT_EQ(channel.line_number(), 1);

  // A file of another name starts a memo of its own.
  channel.open_existing(dir.write("other.txt", "skip me\n1.5, 2.5 tail\r\nnext\n"));
  ASSERT_TRUE(channel.next_line(line));
  EXPECT_FALSE(channel.read_memo()->reuse(channel, targets, trace));
}

TEST(ReadMemo, ChannelsWithoutReuseKeepNothing) {
  InputChannel channel(15);
  EXPECT_EQ(channel.read_memo(), nullptr);
}

}  // namespace
}  // namespace floodfreq
