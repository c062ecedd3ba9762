#pragma once
#include <functional>
#include <string>

namespace app {

// Runs jobs 0 to count - 1, each in a child process of its own that calls `job` and exits
// with what it returns, at most `atOnce` of them at a time. The engine keeps state for the
// whole process, so a game can only run beside another in a process of its own. `ended`
// runs in this process as each child ends, with an empty `fault` when the child exited
// with 0, or what went wrong ("exit code 3", "killed by signal 11", "cannot start a process:
// ...").
void RunInChildren(int count, int atOnce, const std::function<int(int index)>& job,
                   const std::function<void(int index, const std::string& fault)>& ended);

}  // namespace app
