// The memo of a file channel's free-form reads: keeping a parsed read, and
// reusing it where the same read takes the same bytes again.
#include "textio/read_memo.h"

#include <algorithm>
#include <cstring>

namespace floodfreq {
namespace {

// The bytes of a number's value in its place, for a real and an integer alike.
constexpr std::size_t kNumberSize = sizeof(float);
// Real and integer values share one size, so reuse and keep can step through the packed values
// without telling the two kinds apart.
static_assert(sizeof(std::int32_t) == kNumberSize);

// The bytes a target's value takes in its place.
std::size_t value_size(const FreeTarget& target) {
  return target.kind == FreeTarget::Kind::Text ? static_cast<std::size_t>(target.width)
                                               : kNumberSize;
}

// A line of the trace counted from `line_before`, the line before the read,
// and back; 0 (no line) stays 0.
std::int64_t relative_line(std::int64_t line, std::int64_t line_before) {
  return line == 0 ? 0 : line - line_before;
}
std::int64_t absolute_line(std::int64_t line, std::int64_t line_before) {
  return line == 0 ? 0 : line + line_before;
}

}  // namespace

// Compares kinds and widths but not the places, so a kept read can fill other variables of the
// same shape.
bool ReadMemo::KeptRead::fits(std::span<const FreeTarget> targets) const {
  if (shapes.size() != targets.size()) return false;
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (shapes[i].kind != targets[i].kind || shapes[i].width != targets[i].width) return false;
  }
  return true;
}

// Looks up the channel's position, then the shape of the targets, and lets the channel compare the
// kept text last. Targets and trace are written only after that succeeds, so a false result leaves
// both untouched for an ordinary read.
bool ReadMemo::reuse(InputChannel& channel, std::span<const FreeTarget> targets,
                     FreeReadTrace& trace) {
  const auto at = reads_.find(channel.position());
  if (at == reads_.end()) return false;
  const auto kept = std::find_if(at->second.begin(), at->second.end(),
                                 [&](const KeptRead& read) { return read.fits(targets); });
  if (kept == at->second.end()) return false;
  // Must be taken before take_if_next moves the channel on, since kept lines count from the line
  // before the read.
  const std::int64_t line_before = channel.line_number();
  const std::optional<std::string_view> taken =
      channel.take_if_next(kept->lines, kept->line_count, kept->last_line_begin);
  if (!taken) return false;

  // The values lie packed in the order of `filled`, with no gap for unset targets, so the pointer
  // advances by each value's own size. Targets not listed keep what they held.
  const char* value = kept->values.data();
  for (const std::uint32_t i : kept->filled) {
    const FreeTarget& target = targets[i];
    if (target.kind == FreeTarget::Kind::Text) {
      std::memcpy(target.place, value, static_cast<std::size_t>(target.width));
      value += target.width;
    } else {
      std::memcpy(target.place, value, kNumberSize);
      value += kNumberSize;
    }
  }
  trace.targets_passed = kept->targets_passed;
  trace.first_line = absolute_line(kept->first_line, line_before);
  trace.item_line = absolute_line(kept->item_line, line_before);
  trace.item_column = kept->item_column;
  // Cut from the text the channel has just returned, not from the memo's own copy in `lines`.
  trace.unread = taken->substr(kept->unread_begin, kept->unread_size);
  trace.unread_column = kept->unread_column;
  if (!trace.places.empty()) {
    std::fill(trace.places.begin(), trace.places.end(), FreeValuePlace{});
    const std::size_t count = std::min(trace.places.size(), kept->places.size());
    for (std::size_t i = 0; i < count; ++i) {
      trace.places[i] = kept->places[i];
      trace.places[i].line = absolute_line(kept->places[i].line, line_before);
    }
  }
  return true;
}

// Must run before the read takes its first line: position and line number noted here become the
// key and the base for relative lines in keep.
void ReadMemo::start(const InputChannel& channel, std::size_t target_count) {
  start_place_ = channel.position();
  start_line_ = channel.line_number();
  filled_.assign(target_count, false);
  places_.resize(target_count);
}

// The range is half open, and `last` must not exceed the count given to start. Targets never
// reported here count as left unset.
void ReadMemo::filled(std::size_t first, std::size_t last) {
  std::fill(filled_.begin() + static_cast<std::ptrdiff_t>(first),
            filled_.begin() + static_cast<std::ptrdiff_t>(last), true);
}

void ReadMemo::keep(const InputChannel& channel, std::span<const FreeTarget> targets,
                    const FreeReadTrace& trace) {
  const std::optional<std::string_view> taken = channel.taken_since(start_place_);
  // Only whole lines are kept, within the limits for one read and for all together. The trace
  // needs a place for each target, because that many are copied below.
  if (!taken || taken->empty() || taken->back() != '\n' || taken->size() > kLongestKeptRead ||
      kept_bytes_ + taken->size() > kMostKeptBytes || trace.places.size() < targets.size()) {
    return;
  }
  // The unread rest is part of the read's last line.
  const auto address = [](const char* c) { return reinterpret_cast<std::uintptr_t>(c); };
  const std::uintptr_t begin = address(taken->data());
  const std::uintptr_t unread = address(trace.unread.data());
  // Addresses are compared as integers because ordering pointers into unrelated texts is not
  // reliable. A default, null `unread` fails here too.
  if (unread < begin || unread + trace.unread.size() > begin + taken->size()) return;

  std::vector<KeptRead>& here = reads_[start_place_];
  auto kept = std::find_if(here.begin(), here.end(),
                           [&](const KeptRead& read) { return read.fits(targets); });
  // A read of the same shape at this position is overwritten; another shape gets its own entry
  // beside it.
  if (kept == here.end()) {
    kept = here.emplace(here.end());
    for (const FreeTarget& target : targets)
      kept->shapes.push_back({target.kind, target.width});
  }
  // Must precede the assignment to `lines`, while its size is still the old one; a new entry
  // subtracts 0.
  kept_bytes_ = kept_bytes_ - kept->lines.size() + taken->size();
  kept->lines.assign(*taken);
  kept->line_count = channel.line_number() - start_line_;
  // The final line feed is dropped so that the search finds the one before it: "1 2\n3 4\n" gives
  // 3, so the last line begins at 4. A single line begins at 0.
  const std::string_view before_last = taken->substr(0, taken->size() - 1);
  const std::size_t feed = before_last.rfind('\n');
  kept->last_line_begin = feed == std::string_view::npos ? 0 : feed + 1;
  kept->filled.clear();
  kept->values.clear();
  for (std::size_t i = 0; i < targets.size(); ++i) {
    if (!filled_[i]) continue;
    kept->filled.push_back(static_cast<std::uint32_t>(i));
    // Copies the value out of the target itself, so keep must run before the caller changes what
    // was read.
    kept->values.append(static_cast<const char*>(targets[i].place), value_size(targets[i]));
  }
  kept->targets_passed = trace.targets_passed;
  kept->first_line = relative_line(trace.first_line, start_line_);
  kept->item_line = relative_line(trace.item_line, start_line_);
  kept->item_column = trace.item_column;
  kept->unread_begin = static_cast<std::size_t>(unread - begin);
  kept->unread_size = trace.unread.size();
  kept->unread_column = trace.unread_column;
  kept->places.assign(trace.places.begin(),
                      trace.places.begin() + static_cast<std::ptrdiff_t>(targets.size()));
  for (FreeValuePlace& place : kept->places)
    place.line = relative_line(place.line, start_line_);
}

// The byte count is reset with the entries; otherwise keep would go on refusing reads for space no
// longer used.
void ReadMemo::forget() {
  reads_.clear();
  kept_bytes_ = 0;
}

}  // namespace floodfreq
