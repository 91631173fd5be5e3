// The handler of the stop signals and the registry of temporary file names it
// removes: the one state of a program that outlives a function call.
#include "files/stop_signals.h"

#include <limits.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstring>

namespace floodfreq {
namespace {

constexpr std::array<int, 3> kStopSignals = {SIGINT, SIGTERM, SIGHUP};

// The states of a slot of the registry.
enum SlotState : int { kFree, kWriting, kUsed };

// One registered name. The handler reads `path` only while the slot is used,
// and a thread writes it only after claiming a free slot (which no other
// thread can then claim), so a handler never sees a name half written.
struct Slot {
  std::atomic<int> state{kFree};
  char path[PATH_MAX];
};
static_assert(std::atomic<int>::is_always_lock_free, "the handler reads the states");

// The registry that a signal handler cannot be handed as an argument, and so
// the one global mutable state of a program. Only TemporaryName changes it.
std::array<Slot, kMostTemporaryNames> registry;

// Removes the registered files, then lets the signal end the process: the
// handler was reset to the default action on entry (SA_RESETHAND), and the
// signal raised here is delivered as soon as the handler returns. unlink and
// raise are async-signal-safe, and nothing else is called.
extern "C" void on_stop_signal(int number) {
  const int saved_errno = errno;
  for (Slot& slot : registry) {
    if (slot.state.load() == kUsed) ::unlink(slot.path);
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
  if (path.size() >= PATH_MAX) {
    error_ = ENAMETOOLONG;
    return;
  }
  for (std::size_t s = 0; s < registry.size(); ++s) {
    int free = kFree;
    if (registry[s].state.compare_exchange_strong(free, kWriting)) {
      slot_ = s;
      break;
    }
  }
  if (slot_ == registry.size()) {
    error_ = EMFILE;
    return;
  }
  std::memcpy(registry[slot_].path, path.c_str(), path.size() + 1);
  registry[slot_].state.store(kUsed);
}

TemporaryName::~TemporaryName() {
  if (registered()) registry[slot_].state.store(kFree);
}

std::size_t registered_temporary_names() {
  std::size_t count = 0;
  for (const Slot& slot : registry)
    count += slot.state.load() == kUsed ? 1 : 0;
  return count;
}

}  // namespace floodfreq
