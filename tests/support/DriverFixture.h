#pragma once
// Runs the boilerworks executable: scripts in, state out, exit codes.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace fs = std::filesystem;
using Json = nlohmann::json;


struct RunResult {
  int code = -1;
  std::string out;
  std::string err;
  std::vector<Json> dumps() const {
    std::vector<Json> lines;
    std::istringstream in(out);
    for (std::string line; std::getline(in, line);) {
      if (!line.empty()) lines.push_back(Json::parse(line));
    }
    return lines;
  }
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("boilerworks-driver-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // The option that plays with the tuning the scripted games' figures were worked out for (a
  // cost of 300 growing by 1.25 a level, a welder's bonus of 10 to the water's price, ...),
  // so that tuning the scene's economy does not rewrite the rules these tests check.
  static std::string RulesTuning() {
    return std::string("--tuning ") + BOILERWORKS_SOURCE_DIR + "/tests/app/rules-tuning ";
  }

  // Runs the executable with `args`; a non-empty `script` is passed through --script. With
  // `joined`, standard error goes into `out` with standard output, as on a terminal.
  RunResult Run(const std::string& args, const std::string& script = "", bool joined = false) {
    std::string command = std::string(BOILERWORKS_BINARY) + " " + args;
    if (!script.empty()) {
      std::ofstream(Path("script.jsonl")) << script;
      command += " --script " + Path("script.jsonl");
    }
    return RunCommand(command, joined);
  }

  // Runs a whole shell command line (the executable under a wrapper, say) the same way.
  RunResult RunCommand(std::string command, bool joined = false) {
    command += joined ? " 2>&1" : " 2>" + Path("stderr.txt");
    RunResult r;
    FILE* pipe = ::popen(command.c_str(), "r");
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) r.out.append(buffer, n);
    const int status = ::pclose(pipe);
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream err(Path("stderr.txt"));
    r.err.assign(std::istreambuf_iterator<char>(err), {});
    return r;
  }

  fs::path dir_;
};
