#pragma once
#include <functional>
#include <string>

namespace app {

// While it lives, SIGTERM and SIGINT do not end this process: they ask RunInChildren to
// stop, so that the run can end cleanly with what is done. The handlers of before come back
// at its end.
class StopOnSignal {
 public:
  StopOnSignal();
  ~StopOnSignal();
  StopOnSignal(const StopOnSignal&) = delete;
  StopOnSignal& operator=(const StopOnSignal&) = delete;

  // The signal that asked for the stop, or 0.
  static int Asked();
};

// Runs jobs 0 to count - 1, each in a child process of its own that calls `job` and exits
// with what it returns, at most `atOnce` of them at a time. The engine keeps state for the
// whole process, so a game can only run beside another in a process of its own. `ended`
// runs in this process as each child ends, with an empty `fault` when the child exited
// with 0, or what went wrong ("exit code 3", "killed by signal 11", "cannot start a process:
// ...", "stopped").
//
// A child ends with this process, however it ends: the kernel kills it when its parent
// goes (and a child whose parent went before it could ask for that ends at once). Once a
// stop is asked (StopOnSignal), or a child is ended by SIGTERM or SIGINT from outside, no
// more children start, those running are sent SIGTERM, and each ends as "stopped"; the jobs
// never started are not reported.
void RunInChildren(int count, int atOnce, const std::function<int(int index)>& job,
                   const std::function<void(int index, const std::string& fault)>& ended);

}  // namespace app
