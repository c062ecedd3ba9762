// What the SQLite store does beyond the shared behaviour: surviving a killed process, and
// moving a damaged file aside instead of losing or overwriting it.
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <ctime>
#include <filesystem>
#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/StoreTestSupport.h"
#include "engine/platform/SaveDirectory.h"
#include "engine/platform/SqliteStore.h"

#include <sqlite3.h>

namespace {

namespace fs = std::filesystem;
using engine::KeyValueStore;
using engine::LogLevel;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class SqliteStoreTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(dir_.ok()); }

  std::unique_ptr<KeyValueStore> Open() { return engine::SqliteStore::Open(path_, error_); }

  // The names in the directory that start with the store's moved-aside prefix.
  std::vector<std::string> MovedNames() const {
    std::vector<std::string> moved;
    for (const auto& name : dir_.Names()) {
      if (name.starts_with(std::string(engine::kStoreFileName) + ".damaged-")) moved.push_back(name);
    }
    return moved;
  }

  storetest::TempDir dir_;
  storetest::LogCapture log_;
  std::string path_ = dir_.File(engine::kStoreFileName);
  std::string error_;
};

// A batch is written whole at its end: a process killed inside one leaves none of its
// changes, one killed right after it leaves all of them.
TEST_F(SqliteStoreTest, ABatchKilledBeforeItsEndLeavesNothingAndOneEndedLeavesEverything) {
  for (const bool ended : {false, true}) {
    SCOPED_TRACE(ended ? "killed after the end" : "killed inside the batch");
    {
      auto store = Open();
      ASSERT_NE(store, nullptr) << error_;
      store->SetInt("level", 1);
      store->SetFloat("money", 500.0f);
    }
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      auto store = Open();
      if (!store) _exit(3);
      store->BeginBatch();
      store->SetInt("level", 2);
      store->BeginBatch();  // nested: only the outer end writes
      store->SetFloat("money", 200.0f);
      store->SetString("layout", "two routes");
      store->EndBatch();
      if (ended) store->EndBatch();
      raise(SIGKILL);
      _exit(4);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
    auto store = Open();
    ASSERT_NE(store, nullptr) << error_;
    EXPECT_EQ(store->GetInt("level"), ended ? 2 : 1);
    EXPECT_EQ(store->GetFloat("money"), ended ? 200.0f : 500.0f);
    EXPECT_EQ(store->HasKey("layout"), ended);
  }
}

TEST_F(SqliteStoreTest, ValueSetJustBeforeTheProcessIsKilledIsKept) {
  {
    auto store = Open();
    store->SetInt("coins", 1);
  }
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = Open();
    if (!store) _exit(3);
    store->SetInt("coins", 250);
    store->SetString("name", "boiler");
    store->SetFloat("speed", 1.25f);
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status)) << "child exited with " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  // The killed process never checkpointed: the sets are in the write-ahead log only.
  EXPECT_TRUE(fs::exists(path_ + "-wal"));
  // Byte 18 of the header is the write format: 2 for WAL.
  EXPECT_EQ(storetest::ReadFile(path_).at(18), 2);

  auto store = Open();
  ASSERT_NE(store, nullptr) << error_;
  EXPECT_EQ(store->GetInt("coins"), 250);
  EXPECT_EQ(store->GetString("name"), "boiler");
  EXPECT_EQ(store->GetFloat("speed"), 1.25f);
  EXPECT_TRUE(MovedNames().empty());
  EXPECT_TRUE(log_.All().empty());
}

// One store a file: a second is refused while the first lives, in this process or another,
// and the first writes on. A killed holder leaves the lock free.
TEST_F(SqliteStoreTest, ASecondStoreOnTheFileIsRefusedAndAKilledHolderLeavesItFree) {
  auto first = Open();
  ASSERT_NE(first, nullptr) << error_;
  first->SetInt("coins", 5);
  const std::string before = storetest::ReadFile(path_);
  std::string error;
  EXPECT_EQ(engine::SqliteStore::Open(path_, error), nullptr);
  EXPECT_THAT(error, StartsWith(path_ + " could not be opened (another game is using it"));
  EXPECT_TRUE(storetest::ReadFile(path_) == before) << "the refused store wrote";
  first->SetInt("coins", 6);
  EXPECT_EQ(first->GetInt("coins"), 6);
  first.reset();

  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = Open();
    if (!store) _exit(3);
    store->SetInt("coins", 9);
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  auto after = Open();
  ASSERT_NE(after, nullptr) << error_;
  EXPECT_EQ(after->GetInt("coins"), 9);
}

// Closed, the file alone holds the whole game: no log or index beside it.
TEST_F(SqliteStoreTest, AClosedStoreLeavesOneFile) {
  {
    auto store = Open();
    ASSERT_NE(store, nullptr) << error_;
    store->SetInt("coins", 5);
    store->SetString("layout", "one route");
  }
  EXPECT_EQ(dir_.Names(), (std::vector<std::string>{engine::kStoreFileName, std::string(engine::kStoreFileName) + ".lock"}));
  const std::string copy = dir_.File("copy.db");
  fs::copy_file(path_, copy);
  auto store = engine::SqliteStore::Open(copy, error_);
  ASSERT_NE(store, nullptr) << error_;
  EXPECT_EQ(store->GetInt("coins"), 5);
  EXPECT_EQ(store->GetString("layout"), "one route");
  EXPECT_TRUE(log_.All().empty());
}

// A file and its write-ahead log that do not belong together are noticed: an older save put
// back beside the log of a newer run (which would replay the newer changes into it), and a
// file copied without the log of the run that was killed.
TEST_F(SqliteStoreTest, ALogThatDoesNotBelongToTheFileIsMovedAsideAndAMissingOneIsWarned) {
  {
    auto store = Open();
    store->SetInt("coins", 1);
  }
  const std::string saved = storetest::ReadFile(path_);
  const pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    auto store = Open();
    if (!store) _exit(3);
    store->SetInt("coins", 2);
    raise(SIGKILL);
    _exit(4);
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  ASSERT_TRUE(fs::exists(path_ + "-wal"));
  const std::string killed = storetest::ReadFile(path_);

  storetest::WriteFile(path_, saved);  // the older save put back beside the newer log
  {
    auto store = Open();
    ASSERT_NE(store, nullptr) << error_;
    EXPECT_EQ(store->GetInt("coins"), 1);
    ASSERT_EQ(log_.Lines(LogLevel::Warning).size(), 1u);
    EXPECT_THAT(log_.Lines(LogLevel::Warning)[0], HasSubstr("-wal file with changes"));
    int stale = 0;
    for (const auto& name : dir_.Names()) stale += name.starts_with(std::string(engine::kStoreFileName) + "-wal.stale-");
    EXPECT_EQ(stale, 1);
  }
  storetest::WriteFile(path_, killed);  // the killed run's file, copied without its log
  fs::remove(path_ + "-wal");
  fs::remove(path_ + "-shm");
  auto store = Open();
  ASSERT_NE(store, nullptr) << error_;
  ASSERT_EQ(log_.Lines(LogLevel::Warning).size(), 2u);
  EXPECT_THAT(log_.Lines(LogLevel::Warning)[1], HasSubstr("its -wal file is missing"));
}

// What SQLite would open beside the file must be a regular file: a FIFO would block the
// open for ever, a folder would fail every write of the run. Refused at once, naming it.
TEST_F(SqliteStoreTest, AFileOrCompanionThatIsNotARegularFileIsRefusedWithoutWaiting) {
  struct Case {
    const char* suffix;
    bool fifo;
    const char* kind;
  };
  const Case cases[] = {{"-shm", false, "is a folder"}, {"-wal", true, "is a FIFO"}, {"", true, "is a FIFO"},
                        {"-journal", false, "is a folder"}};
  alarm(30);  // a blocked open ends the test instead of hanging it
  for (const Case& c : cases) {
    const std::string odd = path_ + c.suffix;
    SCOPED_TRACE(odd);
    fs::remove(path_);
    ASSERT_EQ(c.fifo ? mkfifo(odd.c_str(), 0644) : mkdir(odd.c_str(), 0755), 0);
    std::string error;
    EXPECT_EQ(engine::SqliteStore::Open(path_, error), nullptr);
    EXPECT_THAT(error, HasSubstr(odd + " " + c.kind + ", not a regular file"));
    EXPECT_TRUE(MovedNames().empty());
    fs::remove(odd);
  }
  alarm(0);
}

struct DamageCase {
  const char* name;
  // Writes the damaged file at the path, and any companion files.
  std::function<void(const std::string& path)> make;
  std::vector<std::string> companions;
};

void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }

std::string Garbage() {
  std::string bytes;
  for (int i = 0; i < 300; ++i) bytes += "not a save file " + std::to_string(i) + "\n";
  return bytes;
}

// A real store of several pages, cut to part of its length.
void WriteTruncatedStore(const std::string& path, double keep) {
  {
    std::string error;
    auto store = engine::SqliteStore::Open(path, error);
    for (int i = 0; i < 400; ++i) store->SetString("key" + std::to_string(i), std::string(200, 'a' + i % 26));
  }
  const auto size = fs::file_size(path);
  fs::resize_file(path, static_cast<std::uintmax_t>(static_cast<double>(size) * keep));
}

const DamageCase kDamageCases[] = {
    {"Garbage", [](const std::string& path) { storetest::WriteFile(path, Garbage()); }, {}},
    {"GarbageWithWalAndShm",
     [](const std::string& path) {
       storetest::WriteFile(path, Garbage());
       storetest::WriteFile(path + "-wal", "wal bytes");
       storetest::WriteFile(path + "-shm", "shm bytes");
     },
     {"-wal", "-shm"}},
    {"TruncatedToHalf", [](const std::string& path) { WriteTruncatedStore(path, 0.5); }, {}},
    {"TruncatedInsideFirstPage", [](const std::string& path) { WriteTruncatedStore(path, 0.01); }, {}},
};

class DamagedStoreTest : public SqliteStoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(DamagedStoreTest, IsMovedAsideUntouchedAndAFreshStoreStarts) {
  GetParam().make(path_);
  ASSERT_TRUE(log_.All().empty());
  const std::string original = storetest::ReadFile(path_);
  std::vector<std::string> originalCompanions;
  for (const auto& suffix : GetParam().companions) originalCompanions.push_back(storetest::ReadFile(path_ + suffix));

  auto store = Open();
  ASSERT_NE(store, nullptr) << error_;
  EXPECT_TRUE(store->Entries().empty());

  // SQLite may make an empty -wal and -shm beside a file it tried to read; those move too.
  const auto moved = MovedNames();
  ASSERT_FALSE(moved.empty());
  const std::string movedPath = dir_.File(moved.front());  // sorts before its companions
  EXPECT_TRUE(storetest::ReadFile(movedPath) == original) << "the moved file differs from the damaged one";
  for (std::size_t i = 0; i < GetParam().companions.size(); ++i) {
    const std::string& suffix = GetParam().companions[i];
    ASSERT_TRUE(fs::exists(movedPath + suffix)) << suffix;
    // The -shm file is an index SQLite rebuilds from the WAL on open; only the WAL holds data.
    if (suffix != "-shm") {
      EXPECT_TRUE(storetest::ReadFile(movedPath + suffix) == originalCompanions[i]) << suffix << " differs";
    }
  }

  const auto warnings = log_.Lines(LogLevel::Warning);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_THAT(warnings[0], StartsWith("Save store " + path_ + " could not be read ("));
  EXPECT_THAT(warnings[0], HasSubstr("moved it to " + movedPath + " and started empty"));
  EXPECT_TRUE(log_.Lines(LogLevel::Error).empty());

  store->SetInt("coins", 9);
  store.reset();
  store = Open();
  EXPECT_EQ(store->GetInt("coins"), 9);
  EXPECT_EQ(MovedNames().size(), moved.size());
  EXPECT_EQ(log_.All().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(SqliteStore, DamagedStoreTest, ::testing::ValuesIn(kDamageCases),
                         [](const auto& info) { return std::string(info.param.name); });

std::string StampAt(std::chrono::system_clock::time_point time) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(time);
  std::tm utc{};
  gmtime_r(&seconds, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

TEST_F(SqliteStoreTest, MovingAsideNeverOverwritesAnEarlierDamagedFile) {
  // Earlier moved-aside files for this second and the next few, whichever one Open runs in;
  // one of them is taken through its WAL companion only.
  const auto now = std::chrono::system_clock::now();
  std::vector<std::string> earlier;
  for (int s = 0; s < 3; ++s) {
    const std::string name = path_ + ".damaged-" + StampAt(now + std::chrono::seconds(s));
    storetest::WriteFile(name, "earlier " + std::to_string(s));
    storetest::WriteFile(name + "-2-wal", "earlier wal " + std::to_string(s));
    earlier.push_back(name);
  }
  storetest::WriteFile(path_, Garbage());

  auto store = Open();
  ASSERT_NE(store, nullptr) << error_;
  int found = 0;
  for (std::size_t s = 0; s < earlier.size(); ++s) {
    EXPECT_EQ(storetest::ReadFile(earlier[s]), "earlier " + std::to_string(s));
    EXPECT_EQ(storetest::ReadFile(earlier[s] + "-2-wal"), "earlier wal " + std::to_string(s));
    if (fs::exists(earlier[s] + "-3")) {
      EXPECT_EQ(storetest::ReadFile(earlier[s] + "-3"), Garbage());
      ++found;
    }
  }
  EXPECT_EQ(found, 1);
  EXPECT_EQ(log_.Lines(LogLevel::Warning).size(), 1u);
}

// Trouble of the moment is not damage: the store is not opened, the error names the file and
// the cause, and the file stays as it was, ready for the next start.
class TroubleTest : public SqliteStoreTest {
 protected:
  void SetUp() override {
    SqliteStoreTest::SetUp();
    auto store = Open();
    ASSERT_NE(store, nullptr) << error_;
    store->SetInt("coins", 7);
  }
  // The file as it is now, and whether it still is so, nothing moved aside and its value
  // there for the next start.
  void ExpectUntouchedSince(const std::string& before) {
    EXPECT_TRUE(MovedNames().empty()) << "a healthy file was moved aside";
    EXPECT_TRUE(storetest::ReadFile(path_) == before) << "the file changed";
    EXPECT_TRUE(log_.Lines(LogLevel::Warning).empty());
    auto again = Open();
    ASSERT_NE(again, nullptr) << error_;
    EXPECT_EQ(again->GetInt("coins"), 7) << "the next start finds the save";
  }
};

int OpenDescriptors() {
  int count = -1;  // the directory's own descriptor, open while it is listed
  for ([[maybe_unused]] const auto& entry : fs::directory_iterator("/proc/self/fd")) ++count;
  return count;
}

// Too few file descriptors, wherever the open runs out of them: the process's limit is set
// a little above what it has open, in a child, from no spare descriptor up to enough.
TEST_F(TroubleTest, RunningOutOfDescriptorsAnywhereInTheOpenLeavesTheFileAlone) {
  const std::string before = storetest::ReadFile(path_);
  int refused = 0;
  bool opened = false;
  for (int spare = 0; spare <= 8 && !opened; ++spare) {
    SCOPED_TRACE("spare descriptors: " + std::to_string(spare));
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
      const rlim_t limit = static_cast<rlim_t>(OpenDescriptors() + spare);
      const rlimit low{limit, limit};
      if (setrlimit(RLIMIT_NOFILE, &low) != 0) _exit(4);
      std::string why;
      auto store = engine::SqliteStore::Open(path_, why);
      if (store) _exit(0);
      const bool named = why.find(path_ + " could not be opened") == 0 && why.find("Too many open files") != std::string::npos;
      _exit(named ? 1 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "refused without naming the file and the cause";
    ASSERT_NE(WEXITSTATUS(status), 4);
    refused += WEXITSTATUS(status) == 1;
    opened = WEXITSTATUS(status) == 0;
    if (!opened) {
      EXPECT_TRUE(storetest::ReadFile(path_) == before) << "a refused open changed the file";
    }
  }
  EXPECT_GT(refused, 0) << "the limit never bit";
  EXPECT_TRUE(opened) << "enough descriptors never opened the store";
  // The open that worked marked the file as open.
  ExpectUntouchedSince(storetest::ReadFile(path_));
}

// Another program holds the file's lock (a rollback-journal file under an exclusive lock).
TEST_F(TroubleTest, AFileLockedByAnotherProgramIsLeftAlone) {
  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(path_.c_str(), &other), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(other, "PRAGMA journal_mode=DELETE; PRAGMA locking_mode=EXCLUSIVE; BEGIN EXCLUSIVE;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  const std::string before = storetest::ReadFile(path_);
  std::string error;
  EXPECT_EQ(engine::SqliteStore::Open(path_, error), nullptr);
  EXPECT_THAT(error, StartsWith(path_ + " could not be opened ("));
  EXPECT_THAT(error, HasSubstr("locked"));
  sqlite3_exec(other, "COMMIT;", nullptr, nullptr, nullptr);
  sqlite3_close(other);
  ExpectUntouchedSince(before);
}

TEST_F(TroubleTest, AMissingDirectoryIsNamedAndNothingIsMade) {
  const std::string path = dir_.File("missing/boilerworks.db");
  std::string error;
  EXPECT_EQ(engine::SqliteStore::Open(path, error), nullptr);
  EXPECT_THAT(error, StartsWith(path + " could not be opened ("));
  EXPECT_FALSE(fs::exists(dir_.File("missing")));
}

}  // namespace
