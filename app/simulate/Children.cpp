#include "app/simulate/Children.h"

#include <sys/prctl.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <iostream>
#include <map>

#include "app/simulate/Join.h"

namespace app {
namespace {

volatile std::sig_atomic_t stopSignal = 0;

// The children running, for the signal handler: a stop that comes while the parent waits
// for one to end reaches them at once. A slot holds a process id or 0.
constexpr std::size_t kMostChildren = 1024;
volatile pid_t runningChildren[kMostChildren] = {};

void AskStop(int signal) {
  stopSignal = signal;
  for (std::size_t i = 0; i < kMostChildren; ++i) {
    if (runningChildren[i] > 0) ::kill(runningChildren[i], SIGTERM);
  }
}

void Note(pid_t pid, pid_t replacing) {
  for (std::size_t i = 0; i < kMostChildren; ++i) {
    if (runningChildren[i] == replacing) {
      runningChildren[i] = pid;
      return;
    }
  }
}

struct sigaction previousTerm {};
struct sigaction previousInt {};

std::string Fault(int status) {
  if (WIFEXITED(status)) return WEXITSTATUS(status) == 0 ? std::string() : Join({"exit code ", std::to_string(WEXITSTATUS(status))});
  if (WIFSIGNALED(status)) return Join({"killed by signal ", std::to_string(WTERMSIG(status))});
  return "ended in an unknown way";
}

// In the child: it dies with its parent, takes the signals' ordinary meaning back, runs the
// job and leaves at once, without the exit handlers and the static destructors of the
// parent's copy of the program.
[[noreturn]] void RunChild(const std::function<int(int)>& job, int index, pid_t parent) {
  ::prctl(PR_SET_PDEATHSIG, SIGKILL);
  // The parent may have gone between the fork and the line above.
  if (::getppid() != parent) ::_exit(1);
  std::signal(SIGTERM, SIG_DFL);
  std::signal(SIGINT, SIG_DFL);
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

StopOnSignal::StopOnSignal() {
  stopSignal = 0;
  struct sigaction action {};
  action.sa_handler = AskStop;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;  // no SA_RESTART: the wait for a child returns at once
  ::sigaction(SIGTERM, &action, &previousTerm);
  ::sigaction(SIGINT, &action, &previousInt);
}

StopOnSignal::~StopOnSignal() {
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  ::sigaction(SIGINT, &previousInt, nullptr);
}

int StopOnSignal::Asked() { return stopSignal; }

void RunInChildren(int count, int atOnce, const std::function<int(int)>& job,
                   const std::function<void(int, const std::string&)>& ended) {
  const pid_t self = ::getpid();
  std::map<pid_t, int> running;
  bool stopping = false;
  int next = 0;
  atOnce = std::min<int>(atOnce, static_cast<int>(kMostChildren));
  while ((next < count && !stopSignal) || !running.empty()) {
    if (stopSignal && !stopping) {
      stopping = true;
      for (const auto& [pid, index] : running) ::kill(pid, SIGTERM);
    }
    while (!stopSignal && next < count && static_cast<int>(running.size()) < atOnce) {
      // Whatever waits in the buffers would be written twice, by the parent and by the child.
      std::cout.flush();
      std::cerr.flush();
      std::fflush(nullptr);
      const pid_t pid = ::fork();
      if (pid == 0) RunChild(job, next, self);
      if (pid < 0) {
        // Too many processes for now: wait for one to end, or give up on this game.
        if (!running.empty()) break;
        ended(next++, Join({"cannot start a process: ", std::strerror(errno)}));
        continue;
      }
      running.emplace(pid, next++);
      Note(pid, 0);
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
    Note(0, pid);
    // A game ended by SIGTERM or SIGINT was stopped from outside, as when a terminal's ^C
    // reaches every process of the run: the run stops too, whichever heard it first.
    const bool stoppedFromOutside = WIFSIGNALED(status) && (WTERMSIG(status) == SIGTERM || WTERMSIG(status) == SIGINT);
    if (stoppedFromOutside && !stopSignal) stopSignal = WTERMSIG(status);
    const std::string fault = Fault(status);
    ended(index, (stopping || stoppedFromOutside) && !fault.empty() ? std::string("stopped") : fault);
  }
  for (const auto& [pid, index] : running) ended(index, "lost: waiting for it failed");
}

}  // namespace app
