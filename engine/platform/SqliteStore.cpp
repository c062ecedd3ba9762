#include "engine/platform/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {

struct SqliteStore::OpenError {
  enum Kind { None, Damaged, Unavailable };
  Kind kind = None;
  std::string reason;
  explicit operator bool() const { return kind != None; }
};

namespace {

namespace fs = std::filesystem;

constexpr const char* kCompanionSuffixes[] = {"-wal", "-shm", "-journal"};

// Only what SQLite itself calls a broken file is damage. Everything else (descriptors,
// permissions, locks, a full disk, input and output errors) is trouble of the moment: moving
// such a file aside would hide a healthy save, or pull it from under another running copy.
bool IsDamage(int code) {
  switch (code & 0xff) {
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

void BindKey(sqlite3_stmt* statement, const std::string& key) {
  sqlite3_bind_text(statement, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
}

std::string ColumnText(sqlite3_stmt* row, int column) {
  const auto* text = static_cast<const char*>(sqlite3_column_blob(row, column));
  return text ? std::string(text, static_cast<std::size_t>(sqlite3_column_bytes(row, column))) : std::string();
}

// Runs a statement and gives the first column of its first row. SQLITE_ROW when there was
// one, else the error code.
int FirstText(sqlite3* db, const char* sql, std::string* text) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(db, sql, -1, &statement, nullptr);
  if (code == SQLITE_OK) code = sqlite3_step(statement);
  if (code == SQLITE_ROW) *text = ColumnText(statement, 0);
  sqlite3_finalize(statement);
  return code;
}

std::optional<StoredValue> ReadValue(const std::string& kind, sqlite3_stmt* row, int column) {
  const int type = sqlite3_column_type(row, column);
  if (kind == "int" && type == SQLITE_INTEGER) {
    const sqlite3_int64 value = sqlite3_column_int64(row, column);
    if (value < std::numeric_limits<std::int32_t>::min() || value > std::numeric_limits<std::int32_t>::max()) {
      return std::nullopt;
    }
    return StoredValue(static_cast<std::int32_t>(value));
  }
  if (kind == "float") {
    // SQLite keeps a NaN as NULL.
    if (type == SQLITE_NULL) return StoredValue(std::numeric_limits<float>::quiet_NaN());
    if (type == SQLITE_FLOAT || type == SQLITE_INTEGER) {
      return StoredValue(static_cast<float>(sqlite3_column_double(row, column)));
    }
  }
  if (kind == "string" && (type == SQLITE_TEXT || type == SQLITE_BLOB)) return StoredValue(ColumnText(row, column));
  return std::nullopt;
}

std::string UtcStamp() {
  const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm utc{};
  gmtime_r(&now, &utc);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
  return text;
}

bool AnyExists(const std::string& base) {
  std::error_code code;
  if (fs::exists(fs::symlink_status(base, code))) return true;
  for (const char* suffix : kCompanionSuffixes) {
    if (fs::exists(fs::symlink_status(base + suffix, code))) return true;
  }
  return false;
}

// A dated name beside the file that neither it nor any of its companions already uses.
std::string FreeDamagedName(const std::string& path) {
  const std::string stem = path + ".damaged-" + UtcStamp();
  std::string candidate = stem;
  for (int n = 2; AnyExists(candidate); ++n) candidate = stem + "-" + std::to_string(n);
  return candidate;
}

// Moves the file and whichever companions exist to `target`. A WAL left behind would be
// replayed into the fresh file, so failing to move any of them is a failure.
bool MoveAside(const std::string& path, const std::string& target, std::string* error) {
  std::error_code code;
  fs::rename(path, target, code);
  if (code) {
    *error = "could not move it to " + target + ": " + code.message();
    return false;
  }
  for (const char* suffix : kCompanionSuffixes) {
    const std::string from = path + suffix;
    if (!fs::exists(fs::symlink_status(from, code))) continue;
    fs::rename(from, target + suffix, code);
    if (code) {
      *error = "moved it to " + target + " but could not move " + from + ": " + code.message();
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<SqliteStore> SqliteStore::Open(const std::string& path, std::string& error) {
  std::unique_ptr<SqliteStore> store(new SqliteStore(path));
  OpenError failure = store->Connect();
  if (!failure) return store;
  store.reset();  // closes the file before it is moved

  std::error_code code;
  if (failure.kind != OpenError::Damaged || !fs::exists(fs::symlink_status(path, code))) {
    error = path + " could not be opened (" + failure.reason + "); it was left as it was";
    return nullptr;
  }
  const std::string target = FreeDamagedName(path);
  std::string moveError;
  if (!MoveAside(path, target, &moveError)) {
    error = path + " is damaged (" + failure.reason + ") and " + moveError;
    return nullptr;
  }
  Log::Warning("Save store " + path + " could not be read (" + failure.reason + "); moved it to " + target +
               " and started empty");
  store.reset(new SqliteStore(path));
  failure = store->Connect();
  if (!failure) return store;
  error = path + " could not be created (" + failure.reason + ")";
  return nullptr;
}

SqliteStore::SqliteStore(std::string path) : path_(std::move(path)) {}

SqliteStore::~SqliteStore() {
  // A batch still open at the end (only a programming error) is written, not dropped.
  if (inTransaction_) sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  Close();
}

void SqliteStore::Close() {
  sqlite3_finalize(upsert_);
  sqlite3_finalize(delete_);
  upsert_ = delete_ = nullptr;
  sqlite3_close_v2(db_);
  db_ = nullptr;
}

SqliteStore::OpenError SqliteStore::Failure(int code, const std::string& step) const {
  std::string message = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  // SQLite's words for a failed open ("unable to open database file") hide the cause.
  if (const int system = db_ ? sqlite3_system_errno(db_) : 0; system != 0) {
    message += ": ";
    message += std::strerror(system);
  }
  return {IsDamage(code) ? OpenError::Damaged : OpenError::Unavailable, step.empty() ? message : step + ": " + message};
}

// A statement on the entries table that does not prepare means a file of another layout,
// which is damage; failing for want of memory or the like is not.
SqliteStore::OpenError SqliteStore::LayoutFailure(int code) const {
  OpenError failure = Failure(code, "unexpected layout");
  if ((code & 0xff) == SQLITE_ERROR) failure.kind = OpenError::Damaged;
  return failure;
}

SqliteStore::OpenError SqliteStore::Connect() {
  const int opened = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (opened != SQLITE_OK) return Failure(opened, "");
  sqlite3_extended_result_codes(db_, 1);
  // Until the file is known to be good, closing it must leave it exactly as it was found.
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  if (sqlite3_db_readonly(db_, "main") == 1) return {OpenError::Unavailable, "the file is read-only"};

  // The check runs before anything is written, so a damaged file is moved aside untouched.
  std::string verdict;
  int code = FirstText(db_, "PRAGMA integrity_check", &verdict);
  if (code != SQLITE_ROW) return Failure(code, "");
  if (verdict != "ok") return {OpenError::Damaged, "integrity check: " + verdict};

  std::string journal;
  code = FirstText(db_, "PRAGMA journal_mode=WAL", &journal);
  if (code != SQLITE_ROW) return Failure(code, "");
  if (journal != "wal") return {OpenError::Unavailable, "journal mode stays " + journal};

  if (OpenError error = Prepare()) return error;
  if (OpenError error = Load()) return error;
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  return {};
}

SqliteStore::OpenError SqliteStore::Prepare() {
  const char* setup =
      "PRAGMA synchronous=NORMAL;"
      "CREATE TABLE IF NOT EXISTS entries (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value) WITHOUT ROWID;";
  int code = sqlite3_exec(db_, setup, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) return Failure(code, "");
  code = sqlite3_prepare_v3(db_, "INSERT OR REPLACE INTO entries (key, kind, value) VALUES (?1, ?2, ?3)", -1,
                            SQLITE_PREPARE_PERSISTENT, &upsert_, nullptr);
  if (code != SQLITE_OK) return LayoutFailure(code);
  code = sqlite3_prepare_v3(db_, "DELETE FROM entries WHERE key = ?1", -1, SQLITE_PREPARE_PERSISTENT, &delete_,
                            nullptr);
  if (code != SQLITE_OK) return LayoutFailure(code);
  return {};
}

SqliteStore::OpenError SqliteStore::Load() {
  sqlite3_stmt* rows = nullptr;
  int code = sqlite3_prepare_v2(db_, "SELECT key, kind, value FROM entries", -1, &rows, nullptr);
  if (code != SQLITE_OK) return LayoutFailure(code);
  std::map<std::string, StoredValue> entries;
  while ((code = sqlite3_step(rows)) == SQLITE_ROW) {
    const std::string key = ColumnText(rows, 0);
    const std::string kind = ColumnText(rows, 1);
    if (auto value = ReadValue(kind, rows, 2)) {
      entries.emplace(key, std::move(*value));
    } else {
      Log::Warning("Save store " + path_ + ": the value of key '" + key + "' (kind '" + kind +
                   "') cannot be read; the key is ignored");
    }
  }
  sqlite3_finalize(rows);
  if (code != SQLITE_DONE) return Failure(code, "");
  cache_ = MemoryStore(std::move(entries));
  return {};
}

void SqliteStore::Run(sqlite3_stmt* statement, const std::string& key, const char* action) {
  const int code = sqlite3_step(statement);
  const std::string message = code == SQLITE_DONE ? "" : sqlite3_errmsg(db_);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  if (code == SQLITE_DONE) {
    writeFailing_ = false;
    return;
  }
  if (!writeFailing_) {
    Log::Error("Save store " + path_ + " could not " + action + " key '" + key + "' (" + message +
               "); the change is kept for this run only");
  }
  writeFailing_ = true;
}

bool SqliteStore::Execute(const char* sql, const char* what) {
  const int code = sqlite3_exec(db_, sql, nullptr, nullptr, nullptr);
  if (code == SQLITE_OK) return true;
  Log::Error("Save store " + path_ + " could not " + what + " (" + sqlite3_errmsg(db_) + ")");
  return false;
}

// A batch that cannot begin its transaction still writes: each change then commits on its
// own, as outside a batch, rather than being lost.
void SqliteStore::BeginBatch() {
  if (batchDepth_++ > 0) return;
  inTransaction_ = Execute("BEGIN IMMEDIATE", "begin a batch of changes");
}

void SqliteStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0 || !inTransaction_) return;
  inTransaction_ = false;
  if (Execute("COMMIT", "write a batch of changes")) return;
  // The changes stay in the cache for this run; the file keeps the state before the batch.
  sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
}

std::int32_t SqliteStore::GetInt(const std::string& key, std::int32_t fallback) const {
  return cache_.GetInt(key, fallback);
}

float SqliteStore::GetFloat(const std::string& key, float fallback) const { return cache_.GetFloat(key, fallback); }

std::string SqliteStore::GetString(const std::string& key, const std::string& fallback) const {
  return cache_.GetString(key, fallback);
}

void SqliteStore::SetInt(const std::string& key, std::int32_t value) {
  cache_.SetInt(key, value);
  BindKey(upsert_, key);
  sqlite3_bind_text(upsert_, 2, "int", -1, SQLITE_STATIC);
  sqlite3_bind_int(upsert_, 3, value);
  Run(upsert_, key, "save");
}

void SqliteStore::SetFloat(const std::string& key, float value) {
  cache_.SetFloat(key, value);
  BindKey(upsert_, key);
  sqlite3_bind_text(upsert_, 2, "float", -1, SQLITE_STATIC);
  sqlite3_bind_double(upsert_, 3, value);
  Run(upsert_, key, "save");
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  cache_.SetString(key, value);
  BindKey(upsert_, key);
  sqlite3_bind_text(upsert_, 2, "string", -1, SQLITE_STATIC);
  sqlite3_bind_text(upsert_, 3, value.data(), static_cast<int>(value.size()), SQLITE_STATIC);
  Run(upsert_, key, "save");
}

void SqliteStore::DeleteKey(const std::string& key) {
  cache_.DeleteKey(key);
  BindKey(delete_, key);
  Run(delete_, key, "delete");
}

}  // namespace engine
