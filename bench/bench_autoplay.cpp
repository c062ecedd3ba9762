// The built-in player as a whole process. Ten game minutes, five times: wall time of the run
// and the process's peak resident memory, read from the kernel's accounting of the child.
// Ten game hours, once: for every game hour the wall time it took and the resident memory at
// its end, read from the child's /proc status when the child prints the line of the hour's
// last minute, with the child stopped while it is read; a game that keeps what it no longer
// needs shows as memory that rises hour by hour.
#include <sys/resource.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "bench/ProcessRun.h"

namespace {

void BM_AutoplayTenMinutes(benchmark::State& state) {
  const std::vector<std::string> args = {BOILERWORKS_BINARY, "--headless", "--seconds", "600", "--autoplay"};
  long peak = 0;
  for (auto _ : state) {
    const bench::ProcessRun run = bench::RunProcess(args);
    if (!run.Succeeded()) {
      state.SkipWithError("the autoplay run failed");
      return;
    }
    state.SetIterationTime(run.seconds);
    peak = std::max(peak, run.peakKiB);
  }
  state.counters["peak_MiB"] = static_cast<double>(peak) / 1024.0;
}
BENCHMARK(BM_AutoplayTenMinutes)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

struct HourMark {
  int hour;
  double wallSeconds;
  long residentKiB;
};

// The VmRSS line of the process's status, in KiB; -1 when it cannot be read.
long ResidentKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  }
  return -1;
}

// The game minute of a progress line ({"minute":N,...}), or 0 for any other line.
long MinuteOf(const char* line) {
  constexpr const char* kPrefix = "{\"minute\":";
  if (std::strncmp(line, kPrefix, std::strlen(kPrefix)) != 0) return 0;
  return std::strtol(line + std::strlen(kPrefix), nullptr, 10);
}

// The child's resident memory, read while it is held still: stopped at once, read, and let
// go on, so that the reading belongs to the line just read and not to some later moment (or
// to a child already gone). -1 when the child ended before it could be stopped; its status
// is then in `status`, and `reaped` is set.
long HeldResidentKiB(pid_t pid, int& status, bool& reaped) {
  if (kill(pid, SIGSTOP) != 0) return -1;
  int state = 0;
  if (waitpid(pid, &state, WUNTRACED) != pid) return -1;
  if (!WIFSTOPPED(state)) {
    status = state;
    reaped = true;
    return -1;
  }
  const long kib = ResidentKiB(pid);
  kill(pid, SIGCONT);
  return kib;
}

struct HoursRun {
  std::vector<HourMark> hours;
  double seconds = 0.0;
  long peakKiB = 0;
  int status = -1;
  bool reaped = false;
};

// Starts the executable with its standard output on a pipe and its standard error thrown
// away: the read end of the pipe, or -1 when it cannot be started.
int SpawnReading(const std::vector<std::string>& args, pid_t& pid) {
  int ends[2];
  if (pipe(ends) != 0) return -1;
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], STDOUT_FILENO);
  posix_spawn_file_actions_addclose(&actions, ends[0]);
  posix_spawn_file_actions_addclose(&actions, ends[1]);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  const bool spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0;
  posix_spawn_file_actions_destroy(&actions);
  close(ends[1]);
  if (spawned) return ends[0];
  close(ends[0]);
  return -1;
}

// Reads the child's lines until it closes its output, marking each game hour at the line of
// its last minute.
void ReadHours(FILE* out, pid_t pid, std::chrono::steady_clock::time_point start, HoursRun& run) {
  char* line = nullptr;
  std::size_t capacity = 0;
  while (getline(&line, &capacity, out) != -1) {
    const long minute = MinuteOf(line);
    if (minute <= 0 || minute % 60 != 0 || run.reaped) continue;
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    run.hours.push_back({static_cast<int>(minute / 60), wall, HeldResidentKiB(pid, run.status, run.reaped)});
  }
  std::free(line);
}

HoursRun RunHours(const std::vector<std::string>& args) {
  HoursRun run;
  const auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  const int fd = SpawnReading(args, pid);
  if (fd < 0) return run;
  if (FILE* out = fdopen(fd, "r")) {
    ReadHours(out, pid, start, run);
    std::fclose(out);
  } else {
    close(fd);
  }
  rusage usage{};
  if (!run.reaped) wait4(pid, &run.status, 0, &usage);
  run.peakKiB = usage.ru_maxrss;
  run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return run;
}

constexpr int kHours = 10;

void BM_AutoplayTenHours(benchmark::State& state) {
  // A minute past the tenth hour, so that the child still plays when its tenth hour is read.
  const std::vector<std::string> args = {BOILERWORKS_BINARY, "--headless", "--seconds",
                                         std::to_string(kHours * 3600 + 60), "--autoplay"};
  for (auto _ : state) {
    const HoursRun run = RunHours(args);
    const bool everyHourRead = std::all_of(run.hours.begin(), run.hours.end(),
                                           [](const HourMark& mark) { return mark.residentKiB >= 0; });
    if (!WIFEXITED(run.status) || WEXITSTATUS(run.status) != 0 || run.hours.size() != kHours || !everyHourRead) {
      state.SkipWithError("the autoplay run failed, did not report every hour or ended before it was read");
      return;
    }
    const double tenHours = run.hours.back().wallSeconds;
    state.SetIterationTime(tenHours);
    double previous = 0.0;
    for (const HourMark& mark : run.hours) {
      std::fprintf(stderr, "game hour %2d: %6.2f s wall, %6ld KiB resident\n", mark.hour, mark.wallSeconds - previous,
                   mark.residentKiB);
      previous = mark.wallSeconds;
    }
    const HourMark& first = run.hours.front();
    const HourMark& last = run.hours.back();
    state.counters["wall_s/hour"] = tenHours / kHours;
    state.counters["hour1_MiB"] = static_cast<double>(first.residentKiB) / 1024.0;
    state.counters["hour10_MiB"] = static_cast<double>(last.residentKiB) / 1024.0;
    // The rise of the resident memory per game hour after the first.
    state.counters["rise_KiB/hour"] =
        static_cast<double>(last.residentKiB - first.residentKiB) / static_cast<double>(last.hour - first.hour);
    state.counters["peak_MiB"] = static_cast<double>(run.peakKiB) / 1024.0;
  }
}
BENCHMARK(BM_AutoplayTenHours)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
