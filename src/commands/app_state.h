// The host's one shared state: a lock, the damaged flag and the
// optional open project.
#pragma once

#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string_view>

#include "store/project_store.h"

namespace tj {

struct AppState {
  std::mutex lock;
  // Set when a command is aborted by an internal fault while it holds the
  // lock; never cleared. Guarded by `lock`.
  bool damaged = false;
  // The open project; absent while none is open. Guarded by `lock`.
  std::optional<Project> project;

  // Test hook: when set, called with the command's name right after a
  // command that takes the lock has taken it, so that tests can raise an
  // internal fault (an exception) while the lock is held.
  std::function<void(std::string_view command)> fault_hook;
};

// Holds the AppState lock for one command. When the holder is left by an
// exception (an internal fault) the damaged flag is set, as a poisoned lock.
class StateLock {
 public:
  StateLock(AppState& state, std::string_view command)
      : state_(state), guard_(state.lock), exceptions_(std::uncaught_exceptions()) {
    if (state_.fault_hook && !state_.damaged) {
      try {
        state_.fault_hook(command);
      } catch (...) {
        state_.damaged = true;
        throw;
      }
    }
  }
  StateLock(const StateLock&) = delete;
  StateLock& operator=(const StateLock&) = delete;
  ~StateLock() {
    if (guard_.owns_lock() && std::uncaught_exceptions() > exceptions_) state_.damaged = true;
  }

  bool damaged() const { return state_.damaged; }
  void unlock() { guard_.unlock(); }

 private:
  AppState& state_;
  std::unique_lock<std::mutex> guard_;
  int exceptions_;
};

}  // namespace tj
