// The handler of the stop signals and the registry of temporary file names it
// removes: the one state of the batch that outlives a function call.
#include "batch/common/stop_signals.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

#include "batch/common/batch_failure.h"

namespace floodfreq::batch {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// One registered name. The handler reads `path` only while `used` is set, and
// the program writes it only while `used` is clear, so a handler never sees a
// name half written.
struct Slot {
  std::atomic<bool> used{false};
  char path[PATH_MAX];
};
static_assert(std::atomic<bool>::is_always_lock_free, "the handler reads the flags");

// The registry that a signal handler cannot be handed as an argument, and so
// the one global mutable state of the batch. Only TemporaryName changes it.
std::array<Slot, kMostTemporaryNames> registry;

// Removes the registered files, then lets the signal end the process: the
// handler was reset to the default action on entry (SA_RESETHAND), and the
// signal raised here is delivered as soon as the handler returns. unlink and
// raise are async-signal-safe, and nothing else is called.
extern "C" void on_stop_signal(int number) {
  const int saved_errno = errno;
  for (Slot& slot : registry) {
    if (slot.used.load()) ::unlink(slot.path);
  }
  ::raise(number);
  errno = saved_errno;
}

sigset_t stop_signal_set() {
  sigset_t set;
  sigemptyset(&set);
  for (const int number : kStopSignals)
    sigaddset(&set, number);
  return set;
}

}  // namespace

void install_stop_signals() {
  for (const int number : kStopSignals) {
    struct sigaction previous;
    if (::sigaction(number, nullptr, &previous) == 0 && previous.sa_handler == SIG_IGN) continue;
    struct sigaction action = {};
    action.sa_handler = on_stop_signal;
    action.sa_mask = stop_signal_set();  // one handler at a time
    action.sa_flags = SA_RESETHAND;
    ::sigaction(number, &action, nullptr);
  }
  ::signal(SIGXFSZ, SIG_IGN);
  ::signal(SIGPIPE, SIG_IGN);
}

StopSignalsHeld::StopSignalsHeld() {
  const sigset_t set = stop_signal_set();
  ::sigprocmask(SIG_BLOCK, &set, &previous_);
}

StopSignalsHeld::~StopSignalsHeld() {
  ::sigprocmask(SIG_SETMASK, &previous_, nullptr);
}

TemporaryName::TemporaryName(const std::string& path) : slot_(registry.size()) {
  if (path.size() >= PATH_MAX) throw BatchFailure{path + ": the temporary name is too long"};
  for (std::size_t s = 0; s < registry.size(); ++s) {
    if (!registry[s].used.load()) {
      slot_ = s;
      break;
    }
  }
  if (slot_ == registry.size()) throw BatchFailure{path + ": too many temporary files at once"};
  std::memcpy(registry[slot_].path, path.c_str(), path.size() + 1);
  registry[slot_].used.store(true);
}

TemporaryName::~TemporaryName() {
  registry[slot_].used.store(false);
}

std::size_t registered_temporary_names() {
  std::size_t count = 0;
  for (const Slot& slot : registry)
    count += slot.used.load() ? 1 : 0;
  return count;
}

}  // namespace floodfreq::batch
