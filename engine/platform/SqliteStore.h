#pragma once
#include <memory>
#include <set>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/platform/FileLock.h"
#include "engine/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save store on disk: one SQLite file in WAL mode with synchronous=NORMAL, used by one
// store at a time: the store holds the lock file `<path>.lock` while it lives (released by
// the kernel however the process ends). Every set or delete outside a batch is written
// before the call returns, so a value that was set survives the process being killed right
// after; a batch is one transaction, written at its end. All entries are read into memory at
// open; getters never touch the file.
//
// A write that fails (a full disk, an input or output error) keeps its changes in memory,
// with those of every write that failed after it, and writes them again, all in one
// transaction, with the next change or Flush: the file always holds the last state that was
// written whole. The first failure logs an error, the first write that works again an info.
//
// Closing writes what is unsaved and folds the write-ahead log into the file, so that the
// file alone holds the whole game while no store has it open. The file's user_version tells
// how it was left: 1 closed by the store, 2 open (or killed); 0 for a file of an older build.
//
// Table `entries(key TEXT PRIMARY KEY, kind TEXT, value)`, kind "int", "float" or "string";
// the value column holds an INTEGER, a REAL (NULL for a NaN float) or TEXT.
class SqliteStore final : public KeyValueStore {
 public:
  // Opens the store at `path`, creating the file when missing.
  // - A file that SQLite reports as damaged (not a database, corrupt, failing its integrity
  //   check, or holding another layout) is moved aside, with its -wal, -shm and -journal
  //   files, to `<path>.damaged-YYYYMMDD-HHMMSS` (UTC; `-2`, `-3`... when taken); a warning
  //   names both paths and a fresh empty store is made at `path`.
  // - Any other failure (the lock held by another store, too few file descriptors, no
  //   permission, a read-only or missing directory, a file locked or busy in another process,
  //   the file or a companion not a regular file, a full disk: a write is tried at open), or
  //   a damaged file that cannot be moved aside, returns null with `error` naming the path and
  //   the cause. The file is left as it was: a passing trouble must never cost a save.
  // - A file the store closed with a write-ahead log beside it that holds changes: the log
  //   belongs to another copy of the file (an older save put back beside a newer log) and is
  //   moved aside to `<path>-wal.stale-YYYYMMDD-HHMMSS` with a warning. A file left open
  //   (killed) without its log beside it opens as it is, with a warning that the changes of
  //   its last run may be missing (a copy made without the log).
  // - A row whose value does not match its kind is left out of the store, with a warning
  //   naming the key.
  // Messages go through engine::Log's static calls, so to the log that is current then.
  static std::unique_ptr<SqliteStore> Open(const std::string& path, std::string& error);

  ~SqliteStore() override;
  SqliteStore(const SqliteStore&) = delete;
  SqliteStore& operator=(const SqliteStore&) = delete;

  bool HasKey(const std::string& key) const override { return cache_.HasKey(key); }
  std::int32_t GetInt(const std::string& key, std::int32_t fallback = 0) const override;
  float GetFloat(const std::string& key, float fallback = 0.0f) const override;
  std::string GetString(const std::string& key, const std::string& fallback = "") const override;
  void SetInt(const std::string& key, std::int32_t value) override;
  void SetFloat(const std::string& key, float value) override;
  void SetString(const std::string& key, const std::string& value) override;
  void DeleteKey(const std::string& key) override;
  std::map<std::string, StoredValue> Entries() const override { return cache_.Entries(); }
  void BeginBatch() override { ++batchDepth_; }
  void EndBatch() override;
  bool HasUnsavedChanges() const override { return writeFailing_; }
  bool Flush() override;

  const std::string& path() const { return path_; }

 private:
  struct OpenError;

  explicit SqliteStore(std::string path);
  OpenError Connect();
  OpenError CheckFiles();
  OpenError Prepare();
  OpenError Load();
  OpenError Failure(int code, const std::string& what) const;
  OpenError LayoutFailure(int code) const;
  bool Mark(int state, std::string* error);
  void Close();
  void Changed(const std::string& key);
  bool WriteUnwritten(std::string& why);
  int WriteKey(const std::string& key);

  std::string path_;
  std::unique_ptr<FileLock> lock_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  MemoryStore cache_;
  // Keys whose value in the cache the file does not have yet: those of the batch open now
  // and of every write that failed since the last one that worked.
  std::set<std::string> unwritten_;
  // Set after a failed write so that a failing disk gives one error, not one per set.
  bool writeFailing_ = false;
  int batchDepth_ = 0;
  bool opened_ = false;
};

}  // namespace engine
