// The simulator's processes: its games end with it however it ends, and SIGTERM ends a run
// cleanly with a report of the games that finished.
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <thread>

#include <gtest/gtest.h>

#include "tests/support/DriverFixture.h"

// Runs the simulator as a real child process and checks what is left after a signal ends it. Start
// spawns the binary with its standard error in a file, the scan of /proc finds the game processes
// by their parent, Within polls for what comes about in its own time, and Wait reaps the simulator
// and gives its exit code. The games have to be listed before the signal is sent: once their
// parent is dead they get another one, and ChildrenOf no longer finds them.
extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

std::string Read(const fs::path& path) {
  std::ifstream file(path);
  return {std::istreambuf_iterator<char>(file), {}};
}

// A process's state letter and parent, from /proc; none when it is gone.
struct ProcessState {
  char state = 0;
  pid_t parent = 0;
};

std::optional<ProcessState> StateOf(pid_t pid) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/stat");
  std::string text;
  try {
    text.assign(std::istreambuf_iterator<char>(file), {});
  } catch (const std::ios_base::failure&) {
    return std::nullopt;  // the process ended while its file was read (ESRCH)
  }
  // The process name stands in parentheses and may itself hold spaces or ')', so the fields are
  // read from after the last ')': "7 (a) b) S 1" gives state S and parent 1.
  const auto close = text.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream rest(text.substr(close + 2));
  ProcessState s;
  rest >> s.state >> s.parent;
  return s;
}

// Running: neither gone nor a zombie waiting to be reaped.
bool Alive(pid_t pid) {
  const auto s = StateOf(pid);
  return s && s->state != 'Z' && s->state != 'X';
}

std::vector<pid_t> ChildrenOf(pid_t parent) {
  std::vector<pid_t> children;
  for (const auto& entry : fs::directory_iterator("/proc")) {
    const std::string name = entry.path().filename().string();
    if (name.find_first_not_of("0123456789") != std::string::npos) continue;
    const pid_t pid = std::stoi(name);
    const auto s = StateOf(pid);
    // Alive reads the state afresh, so a child that has ended since, or waits to be reaped, is
    // left out.
    if (s && s->parent == parent && Alive(pid)) children.push_back(pid);
  }
  return children;
}

// Polls until `done` holds or the deadline passes; whether it held.
template <class Condition>
bool Within(std::chrono::milliseconds deadline, Condition done) {
  const auto end = Clock::now() + deadline;
  while (!done()) {
    // The time is looked at only after `done` has failed, so the condition is tested at least
    // once, and once more after the last sleep.
    if (Clock::now() > end) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return true;
}

class SimulateProcessTest : public DriverTest {
 protected:
  // Starts the simulator with its standard error in stderr.txt.
  pid_t Start(const std::vector<std::string>& args) {
    std::vector<std::string> all{BOILERWORKS_BINARY};
    all.insert(all.end(), args.begin(), args.end());
    // These pointers lead into the strings of `all`, which must neither change nor go away before
    // the spawn; the null pointer marks the end of the list.
    std::vector<char*> argv;
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    const std::string err = Path("stderr.txt");
    posix_spawn_file_actions_addopen(&files, STDERR_FILENO, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    EXPECT_EQ(posix_spawn(&pid, BOILERWORKS_BINARY, &files, nullptr, argv.data(), environ), 0);
    posix_spawn_file_actions_destroy(&files);
    return pid;
  }

  int Wait(pid_t pid) {
    int status = 0;
    ::waitpid(pid, &status, 0);
    // As a shell reports it: exit code 6 gives 6, an end by SIGKILL gives 128 + 9 = 137.
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  }
};

TEST_F(SimulateProcessTest, AKilledParentLeavesNoGameRunning) {
  const pid_t parent = Start({"--simulate", "--runs", "2", "--seconds", "3600", "--jobs", "2", "--out", Path("out")});
  std::vector<pid_t> games;
  ASSERT_TRUE(Within(std::chrono::seconds(30), [&] {
    // Filled anew at each poll, so it ends up holding the two processes that met the condition.
    games = ChildrenOf(parent);
    return games.size() == 2;
  }));
  ::kill(parent, SIGKILL);
  EXPECT_EQ(Wait(parent), 128 + SIGKILL);
  for (pid_t game : games) {
    // The games may outlive the parent by a moment, hence the wait of up to a second.
    EXPECT_TRUE(Within(std::chrono::seconds(1), [&] { return !Alive(game); })) << "game process " << game << " still runs";
  }
}

TEST_F(SimulateProcessTest, SigtermEndsTheRunWithAReportOfTheGamesThatFinished) {
  const pid_t parent = Start({"--simulate", "--runs", "3", "--seconds", "600", "--jobs", "1", "--out", Path("out")});
  // With one job the games take turns, so a signal sent after the first report finds games still
  // to finish.
  ASSERT_TRUE(Within(std::chrono::seconds(60), [&] { return Read(dir_ / "stderr.txt").find("1/3 games done") != std::string::npos; }));
  const std::vector<pid_t> games = ChildrenOf(parent);
  ::kill(parent, SIGTERM);
  EXPECT_EQ(Wait(parent), 6) << Read(dir_ / "stderr.txt");
  // No grace here: the games must be gone by the time the simulator itself has exited.
  for (pid_t game : games) EXPECT_FALSE(Alive(game)) << "game process " << game << " still runs";
  const Json run = Json::parse(Read(dir_ / "out" / "run.json"));
  EXPECT_TRUE(run["stopped"].get<bool>());
  const auto finished = run["finished"]["games"].size();
  EXPECT_GE(finished, 1u);
  EXPECT_LT(finished, 3u);
  EXPECT_NE(Read(dir_ / "out" / "summary.md").find("(stopped: " + std::to_string(finished) + " of 3 games finished)"),
            std::string::npos);
  EXPECT_TRUE(fs::exists(dir_ / "out" / "index.html"));
  EXPECT_NE(Read(dir_ / "stderr.txt").find("stopped by signal 15"), std::string::npos);
}

}  // namespace
