#include "app/simulate/Children.h"

#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>

#include "app/simulate/Join.h"

namespace app {
namespace {

std::string Fault(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? std::string() : Join({"exit code ", std::to_string(WEXITSTATUS(status))});
  if (WIFSIGNALED(status)) return Join({"killed by signal ", std::to_string(WTERMSIG(status))});
  return "ended in an unknown way";
}

// In the child: runs the job and leaves at once, without the exit handlers and the static
// destructors of the parent's copy of the program.
[[noreturn]] void RunChild(const std::function<int(int)>& job, int index) {
  int code = 1;
  try {
    code = job(index);
  } catch (const std::exception& e) {
    std::cerr << "boilerworks: game " << index << ": " << e.what() << "\n";
  }
  std::cerr.flush();
  std::fflush(nullptr);
  ::_exit(code);
}

}  // namespace

void RunInChildren(int count, int atOnce, const std::function<int(int)>& job,
                   const std::function<void(int, const std::string&)>& ended) {
  std::map<pid_t, int> running;
  int next = 0;
  while (next < count || !running.empty()) {
    while (next < count && static_cast<int>(running.size()) < atOnce) {
      // Whatever waits in the buffers would be written twice, by the parent and by the child.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) RunChild(job, next);
      if (pid < 0) {
        // Too many processes for now: wait for one to end, or give up on this game.
        if (!running.empty()) break;
        ended(next++, Join({"cannot start a process: ", std::strerror(errno)}));
        continue;
      }
      running.emplace(pid, next++);
    }
    if (running.empty()) continue;
    int status = 0;
    const pid_t pid = ::waitpid(-1, &status, 0);
    if (pid < 0) {
      if (errno == EINTR) continue;
      break;  // no child left to wait for: nothing more will end
    }
    const auto found = running.find(pid);
    if (found == running.end()) continue;  // a child that is not one of ours
    const int index = found->second;
    running.erase(found);
    ended(index, Fault(status));
  }
  for (const auto& [pid, index] : running) ended(index, "lost: waiting for it failed");
}

}  // namespace app
