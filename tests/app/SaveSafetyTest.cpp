// The save from outside, as a player's machine can treat it: a second game on the same
// directory, a disk that fills, an analytics file that is a FIFO, and the driver's input and
// build folder that must stand on their own.
#include <fcntl.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include <gmock/gmock.h>

#include "tests/support/DriverFixture.h"

namespace {

using ::testing::HasSubstr;

// Whether another process holds the lock of the store in `dir`.
bool LockHeld(const std::string& dir) {
  const int fd = ::open((dir + "/boilerworks.db.lock").c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool held = ::flock(fd, LOCK_EX | LOCK_NB) != 0;
  ::close(fd);
  return held;
}

std::string Bytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The parts of a stored game agree: the layout with the levels bought.
void ExpectWholeGame(const Json& store) {
  ASSERT_TRUE(store.contains("WeldSystemSaveData")) << store.dump();
  const Json layout = Json::parse(store["WeldSystemSaveData"].get<std::string>());
  long long weight = 0, welders = 0, per = 1;
  for (const auto& count : layout["welderCounts"]) {
    weight += count.get<long long>() * per;
    welders += count.get<long long>();
    per *= 3;
  }
  const int bought = store.value("AddWelder", 0), merged = store.value("Merge", 0);
  EXPECT_EQ(layout["routeCount"], 1 + store.value("AddRoute", 0)) << store.dump();
  EXPECT_EQ(weight, 1 + bought) << store.dump();
  EXPECT_EQ(welders, 1 + bought - 2 * merged) << store.dump();
}

class SaveSafetyTest : public DriverTest {
 protected:
  // The store of the save directory as the next game finds it.
  Json StoreOf(const std::string& save) {
    const RunResult r = Run("--headless --frames 1 --dump --save-dir " + save);
    EXPECT_EQ(r.code, 0) << r.err;
    return r.code == 0 ? r.dumps().back()["store"] : Json();
  }
};

TEST_F(SaveSafetyTest, ASecondGameOnASaveInUseIsRefusedAndWritesNothing) {
  const std::string save = Path("save");
  const std::string command = std::string(BOILERWORKS_BINARY) + " --script - --save-dir " + save + " >" +
                              Path("first.out") + " 2>" + Path("first.err");
  FILE* first = ::popen(command.c_str(), "w");
  ASSERT_NE(first, nullptr);
  // The dump comes once the first game has opened its save and run those lines; then it
  // waits for more, writing nothing.
  std::fputs("{\"call\": \"AddMoney100M\"}\n{\"frames\": 5}\n{\"dump\": \"ready\"}\n", first);
  std::fflush(first);
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (Bytes(Path("first.out")).find("\"label\":\"ready\"") == std::string::npos &&
         std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  ASSERT_TRUE(LockHeld(save)) << "the first game never opened its save";

  std::set<std::string> before;
  for (const auto& entry : fs::directory_iterator(save)) before.insert(entry.path().filename().string());
  const std::string file = Bytes(save + "/boilerworks.db");
  const RunResult second = Run("--headless --autoplay --seconds 60 --save-dir " + save);
  EXPECT_EQ(second.code, 2);
  EXPECT_EQ(std::count(second.err.begin(), second.err.end(), '\n'), 1) << second.err;
  EXPECT_THAT(second.err, HasSubstr("cannot use the save directory '" + save + "'"));
  EXPECT_THAT(second.err, HasSubstr("another game is using it"));
  std::set<std::string> after;
  for (const auto& entry : fs::directory_iterator(save)) after.insert(entry.path().filename().string());
  EXPECT_EQ(after, before);
  EXPECT_TRUE(Bytes(save + "/boilerworks.db") == file) << "the refused game wrote";

  // The first plays on and saves its purchases.
  std::fputs("{\"click\": \"AddWelder\"}\n{\"frames\": 15}\n{\"click\": \"AddRoute\"}\n{\"frames\": 15}\n"
             "{\"click\": \"AddWelder\"}\n{\"frames\": 15}\n{\"click\": \"AddWelder\"}\n{\"frames\": 15}\n",
             first);
  EXPECT_EQ(WEXITSTATUS(::pclose(first)), 0) << Bytes(Path("first.err"));
  const Json store = StoreOf(save);
  EXPECT_EQ(store.value("AddWelder", 0), 3) << store.dump();
  EXPECT_EQ(store.value("AddRoute", 0), 1) << store.dump();
  ExpectWholeGame(store);
}

// A disk that fills during play: the run plays on, ends with its own exit code, and the file
// holds the last game that was written whole.
TEST_F(SaveSafetyTest, ARunWhoseWritesFailEndsWithItsOwnCodeAndAWholeSave) {
  const std::string save = Path("save");
  // Files of this process may grow to 800 KiB: the write-ahead log fills after a few dozen
  // writes (SIGXFSZ ignored, so a write beyond fails with EFBIG).
  const RunResult r = RunCommand("sh -c \"trap '' XFSZ; ulimit -f 800; exec " + std::string(BOILERWORKS_BINARY) +
                                 " --headless --autoplay --seconds 600 --save-dir " + save + "\"");
  EXPECT_EQ(r.code, 5) << r.err;
  EXPECT_THAT(r.err, HasSubstr("could not write every change"));
  EXPECT_THAT(r.err, HasSubstr(save));
  const Json store = StoreOf(save);
  ExpectWholeGame(store);
  EXPECT_GT(store.value("AddWelder", 0), 0) << "the writes before the disk filled are kept";
}

TEST_F(SaveSafetyTest, AnAnalyticsFileThatIsAFifoIsRefusedAndPlayGoesOn) {
  const std::string save = Path("save");
  fs::create_directories(save);
  ASSERT_EQ(::mkfifo((save + "/analytics.jsonl").c_str(), 0644), 0);
  // The timeout only turns a hang into a failure; the run takes a fraction of a second.
  const RunResult r = RunCommand("timeout 60 " + std::string(BOILERWORKS_BINARY) +
                                 " --headless --frames 2 --dump --save-dir " + save);
  ASSERT_EQ(r.code, 0) << r.err;
  const Json log = r.dumps().back()["log"];
  EXPECT_THAT(log.dump(), HasSubstr("analytics.jsonl could not be opened (is a FIFO, not a regular file)"));
  EXPECT_EQ(r.dumps().back()["store"]["LEVEL"], 0);
}

// A line over the limit is refused before it is parsed, and the rest of it is never read: a
// 100 MB line costs no more memory than a short one.
TEST_F(SaveSafetyTest, AScriptLineOverTheLimitIsRefusedWithBoundedMemory) {
  const RunResult r = RunCommand("{ printf '{\"touch\": ['; head -c 100000000 /dev/zero | tr '\\\\0' ' '; } | " +
                                 std::string(BOILERWORKS_BINARY) + " --script -");
  EXPECT_EQ(r.code, 2);
  EXPECT_EQ(r.err, "script line 1: the line is longer than 1048576 bytes; it is not read\n");
  rusage usage{};
  ASSERT_EQ(::getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 1024 * 1024) << "kilobytes at most of any child so far";

  // An expectation that fails quotes a short prefix of the value, never all of it.
  const std::string big(500000, 'x');
  const RunResult e = Run("--headless", "{\"expect\": {\"state\": \"" + big + "\"}}\n");
  EXPECT_EQ(e.code, 1);
  EXPECT_LT(e.err.size(), 300u) << e.err.substr(0, 300);
  EXPECT_THAT(e.err, HasSubstr("(500002 bytes)"));
}

// The build folder copied elsewhere reads the tuning copied beside its executable, never the
// source tree's: a file broken in the copy is the one named.
TEST_F(SaveSafetyTest, ACopiedBuildFolderPlaysOnItsOwnTuning) {
  const fs::path folder = fs::path(BOILERWORKS_BINARY).parent_path();
  const fs::path copy = dir_ / "app";
  fs::create_directories(copy);
  for (const auto& entry : fs::directory_iterator(folder)) {
    const std::string name = entry.path().filename().string();
    if (name == "boilerworks" || name.ends_with(".so") || name == "assets") {
      fs::copy(entry.path(), copy / name, fs::copy_options::recursive);
    }
  }
  const std::string binary = (copy / "boilerworks").string();
  RunResult r = RunCommand(binary + " --headless --frames 1");
  EXPECT_EQ(r.code, 0) << r.err;
  std::ofstream(copy / "assets/tuning/money.json") << "{\"not\": ";
  r = RunCommand(binary + " --headless --frames 1");
  EXPECT_EQ(r.code, 2);
  EXPECT_THAT(r.err, HasSubstr((copy / "assets/tuning/money.json").string()));
}

}  // namespace
