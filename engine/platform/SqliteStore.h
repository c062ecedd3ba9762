#pragma once
#include <memory>
#include <string>

#include "engine/store/KeyValueStore.h"
#include "engine/store/MemoryStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

// The save store on disk: one SQLite file in WAL mode with synchronous=NORMAL. Every set or
// delete outside a batch is its own transaction, written before the call returns, so a
// value that was set survives the process being killed right after; a batch is one
// transaction, committed at its end. All entries are read into memory at open;
// getters never touch the file.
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
  // - Any other failure (too few file descriptors, no permission, a read-only or missing
  //   directory, a file locked or busy in another process, a full disk), or a damaged file
  //   that cannot be moved aside, returns null with `error` naming the path and the cause.
  //   The file is left exactly as it was: a passing trouble must never cost a save.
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
  void BeginBatch() override;
  void EndBatch() override;

  const std::string& path() const { return path_; }

 private:
  struct OpenError;

  explicit SqliteStore(std::string path);
  OpenError Connect();
  OpenError Prepare();
  OpenError Load();
  OpenError Failure(int code, const std::string& what) const;
  OpenError LayoutFailure(int code) const;
  void Close();
  void Run(sqlite3_stmt* statement, const std::string& key, const char* action);
  bool Execute(const char* sql, const char* what);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* delete_ = nullptr;
  MemoryStore cache_;
  // Set after a failed write so that a failing disk gives one error, not one per set.
  bool writeFailing_ = false;
  // Batches open now; a transaction is open while it is above 0 and BEGIN succeeded.
  int batchDepth_ = 0;
  bool inTransaction_ = false;
};

}  // namespace engine
