// Fuzz target: the reuse of free-form reads. A file is read by a channel that
// keeps its reads, changed, and read again; the second pass must give exactly
// what a channel that never read the first contents gives: the targets' values
// (from other starting values than the first pass had), the traces, the line
// numbers and the failures. A third pass reads the first contents again.
//
// Input: byte 0: the read plan's length - 1 (bits 0-1) and stretching (bit 7,
// see stretched()); bytes 1 to 4: the plan's steps, each a target list of
// kTargetLists or, past its end, one fixed-width section header line; bytes 5
// and 6: the length of the first contents (little-endian); then the first
// contents and the second. Each pass repeats the plan until a read fails, the
// file ends, or kMostSteps reads.

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "textio/channel.h"
#include "textio/fixed_read.h"
#include "textio/free_form.h"
#include "textio/test_support.h"

namespace {

using floodfreq::FreeTarget;
using floodfreq::InputChannel;
using floodfreq::testing::io_failure_of;
using namespace floodfreq::fuzz;

// Target lists, one letter per target: r real, i integer, and text fields of
// 1 (1), 2 (2) and 32 (t) characters.
constexpr const char* kTargetLists[] = {
    "r",
    "i",
    "2",
    "rrr",
    "2irr",
    "1r2i",
    "t",
    "rrrr",
    "rrrrrrrrrrr",
    "2irrrrrrrrrrrrrrrrrrrrrr",  // a station entry
};
constexpr std::size_t kListCount = std::size(kTargetLists);
constexpr int kMostSteps = 2000;

// The targets of one read, every byte of each starting as `start`.
class Targets {
 public:
  Targets(std::string_view list, char start) : list_(list) {
    reals_.reserve(list.size());
    integers_.reserve(list.size());
    texts_.reserve(list.size());
    for (const char c : list) {
      if (c == 'r') {
        std::memset(&reals_.emplace_back(), start, sizeof(float));
        targets_.push_back(FreeTarget::real(reals_.back()));
      } else if (c == 'i') {
        std::memset(&integers_.emplace_back(), start, sizeof(std::int32_t));
        targets_.push_back(FreeTarget::integer(integers_.back()));
      } else {
        std::string& text = texts_.emplace_back(c == 't' ? 32 : c == '2' ? 2 : 1, start);
        targets_.push_back(FreeTarget::text(text.data(), static_cast<int>(text.size())));
      }
    }
  }
  std::span<const FreeTarget> targets() const { return targets_; }
  // Every target's bytes, in the list's order.
  std::string bytes() const {
    std::string all;
    std::size_t real = 0, integer = 0, text = 0;
    for (const char c : list_) {
      if (c == 'r') {
        all.append(reinterpret_cast<const char*>(&reals_[real++]), sizeof(float));
      } else if (c == 'i') {
        all.append(reinterpret_cast<const char*>(&integers_[integer++]), sizeof(std::int32_t));
      } else {
        all += texts_[text++];
      }
    }
    return all;
  }

 private:
  std::string_view list_;
  std::vector<float> reals_;  // reserved: the targets point into them
  std::vector<std::int32_t> integers_;
  std::vector<std::string> texts_;
  std::vector<FreeTarget> targets_;
};

// One pass over the file at `path`: what every read gave, as text.
std::string read_pass(InputChannel& channel, const std::string& path,
                      const std::vector<std::size_t>& plan, char start) {
  std::string outcome;
  channel.open_existing(path);
  for (int step = 0; step < kMostSteps; ++step) {
    const std::size_t kind = plan[static_cast<std::size_t>(step) % plan.size()];
    bool read = true;
    std::optional<floodfreq::IoFailure> failure;
    if (kind >= kListCount) {
      char code[2] = {start, start};
      std::int32_t count = start;
      failure = io_failure_of([&] {
        floodfreq::read_fixed(channel,
                              {floodfreq::FixedField::text(code, 2), floodfreq::FixedField::skip(1),
                               floodfreq::FixedField::integer(count, 2)});
      });
      outcome.append(code, 2);
      outcome.append(reinterpret_cast<const char*>(&count), sizeof count);
    } else {
      Targets targets(kTargetLists[kind], start);
      floodfreq::FreeReadTrace trace;
      // Every second step asks where the values came from.
      std::vector<floodfreq::FreeValuePlace> places(step % 2 == 0 ? targets.targets().size() : 0,
                                                    {5, 5, 5});
      trace.places = places;
      failure = io_failure_of(
          [&] { read = floodfreq::read_free_unless_ended(channel, targets.targets(), trace); });
      outcome += targets.bytes();
      outcome += '|' + std::to_string(trace.targets_passed) + '|' +
                 std::to_string(trace.first_line) + '|' + std::string(trace.unread) + '|' +
                 std::to_string(trace.unread_column) + '|' + std::to_string(trace.item_line) + ':' +
                 std::to_string(trace.item_column);
      for (const floodfreq::FreeValuePlace& place : places) {
        outcome += ' ' + std::to_string(place.line) + ':' + std::to_string(place.column) + '+' +
                   std::to_string(place.length);
      }
    }
    outcome += '|' + std::to_string(channel.line_number()) + (read ? "|read" : "|ended");
    if (failure) {
      outcome += "|failure " + std::to_string(failure->number) + ' ' +
                 std::to_string(failure->line) + ' ' + failure->detail;
      break;
    }
    outcome += '\n';
    if (!read) break;
  }
  channel.close();
  return outcome;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static floodfreq::testing::ScratchDir dir;
  if (size < 7) return 0;
  std::vector<std::size_t> plan;
  for (std::size_t step = 0; step <= (data[0] & 3u); ++step)
    plan.push_back(data[1 + step] % (kListCount + 1));
  const bool stretch = (data[0] & 0x80u) != 0;
  const std::size_t first_size = std::min<std::size_t>(data[5] | (data[6] << 8), size - 7);
  const std::string_view text = as_text(data + 7, size - 7);
  const std::string first = stretched(text.substr(0, first_size), stretch);
  const std::string second = stretched(text.substr(first_size), stretch);

  const std::string path = dir.file("data.txt");
  InputChannel keeping(17, floodfreq::ReadReuse::On);
  InputChannel parsing(17);
  dir.write("data.txt", first);
  const std::string first_pass = read_pass(keeping, path, plan, '\x11');
  dir.write("data.txt", second);
  require(read_pass(keeping, path, plan, '\x22') == read_pass(parsing, path, plan, '\x22'),
          "a pass over changed contents differs from parsing them");
  dir.write("data.txt", first);
  require(read_pass(keeping, path, plan, '\x33') == read_pass(parsing, path, plan, '\x33'),
          "a pass over the first contents again differs from parsing them");
  require(read_pass(keeping, path, plan, '\x11') == first_pass,
          "a pass over the same contents differs from the first");
  return 0;
}
