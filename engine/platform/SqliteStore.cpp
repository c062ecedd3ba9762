#include "engine/platform/SqliteStore.h"

#include <sqlite3.h>

#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <limits>
#include <optional>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/platform/RegularFile.h"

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
constexpr const char* kLockSuffix = ".lock";

// How the store left the file, in its user_version: an older build's file holds 0.
constexpr int kMarkClosed = 1;
constexpr int kMarkOpen = 2;
// A write-ahead log of its header alone holds no change.
constexpr std::uintmax_t kWalHeaderBytes = 32;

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


// The user_version in the header of the file as it is on disk, before any log is applied;
// none for a missing, short or foreign file.
std::optional<int> MarkOnDisk(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char header[100] = {};
  if (!file.read(header, sizeof header) || std::memcmp(header, "SQLite format 3", 16) != 0) return std::nullopt;
  const auto byte = [&](int i) { return static_cast<unsigned>(static_cast<unsigned char>(header[60 + i])); };
  return static_cast<int>(byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3));
}

// The size of the file, none when it is absent.
std::optional<std::uintmax_t> SizeOf(const std::string& path) {
  std::error_code code;
  const std::uintmax_t size = fs::file_size(path, code);
  if (code) return std::nullopt;
  return size;
}

// A dated name for a file moved aside, `<path><infix>YYYYMMDD-HHMMSS`, not taken yet.
std::string FreeDatedName(const std::string& path, const char* infix) {
  const std::string stem = path + infix + UtcStamp();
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
  const std::string target = FreeDatedName(path, ".damaged-");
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

SqliteStore::~SqliteStore() { Close(); }

// A batch still open at the end (only a programming error) is written, not dropped. The
// log is folded into the file only when everything is in it; otherwise it stays beside the
// file for the next open.
void SqliteStore::Close() {
  if (opened_) {
    batchDepth_ = 0;
    const bool saved = Flush();
    if (!saved) {
      Log::Error("Save store " + path_ + " is closed with " + std::to_string(unwritten_.size()) +
                 " keys whose changes it could not write; the file keeps the last game written whole");
    }
    std::string why;
    if (!saved || !Mark(kMarkClosed, &why)) sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
  }
  opened_ = false;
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
  if (!lock_) {
    FileLock::Outcome outcome{};
    std::string why;
    lock_ = FileLock::Take(path_ + kLockSuffix, outcome, why);
    if (outcome == FileLock::Outcome::HeldElsewhere) return {OpenError::Unavailable, "another game is using it: " + why};
    if (!lock_) return {OpenError::Unavailable, why};
  }
  if (OpenError error = CheckFiles()) return error;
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
  // A store that cannot write is found now, not after a run of play that it would lose.
  std::string why;
  if (!Mark(kMarkOpen, &why)) return {OpenError::Unavailable, "a write failed: " + why};
  sqlite3_db_config(db_, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  opened_ = true;
  return {};
}

// SQLite opens the file and its companions as they are: a FIFO would block the open for
// ever, a folder would fail every write. Then the log beside the file is checked against how
// the file was left.
SqliteStore::OpenError SqliteStore::CheckFiles() {
  std::string why;
  if (!AbsentOrRegular(path_, why)) return {OpenError::Unavailable, why};
  for (const char* suffix : kCompanionSuffixes) {
    if (!AbsentOrRegular(path_ + suffix, why)) return {OpenError::Unavailable, why};
  }
  const std::string wal = path_ + "-wal";
  const std::optional<int> mark = MarkOnDisk(path_);
  const std::optional<std::uintmax_t> walBytes = SizeOf(wal);
  if (mark == kMarkOpen && !walBytes) {
    Log::Warning("Save store " + path_ + " was not closed by the game and its -wal file is missing (copied without " +
                 "it?); the changes of its last run may be missing");
  }
  if (mark != kMarkClosed || !walBytes || *walBytes <= kWalHeaderBytes) return {};
  // A file the store closed had its log folded in and removed: this one is another copy's.
  const std::string target = FreeDatedName(wal, ".stale-");
  std::error_code code;
  fs::rename(wal, target, code);
  if (code) return {OpenError::Unavailable, "could not move the stale " + wal + " aside: " + code.message()};
  fs::remove(path_ + "-shm", code);  // the index of the log moved away; nothing else has it open
  Log::Warning("Save store " + path_ + " was closed by the game, but a -wal file with changes lay beside it, from " +
               "another copy; moved it to " + target + " and opened the file as it was closed");
  return {};
}

// Writes the mark and folds the log into the file, so that a write is tried at once.
bool SqliteStore::Mark(int state, std::string* error) {
  const std::string sql = "PRAGMA user_version=" + std::to_string(state);
  int code = sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr);
  std::string busy;
  if (code == SQLITE_OK) code = FirstText(db_, "PRAGMA wal_checkpoint(TRUNCATE)", &busy);
  if (code == SQLITE_ROW && busy == "0") return true;
  *error = code == SQLITE_ROW ? "the write-ahead log could not be folded into the file (busy)" : Failure(code, "").reason;
  return false;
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

// One key's value in the cache, written as it is now (or deleted when it is gone).
int SqliteStore::WriteKey(const std::string& key) {
  const StoredValue* value = cache_.Find(key);
  sqlite3_stmt* statement = value ? upsert_ : delete_;
  BindKey(statement, key);
  if (const auto* i = value ? std::get_if<std::int32_t>(value) : nullptr) {
    sqlite3_bind_text(statement, 2, "int", -1, SQLITE_STATIC);
    sqlite3_bind_int(statement, 3, *i);
  } else if (const auto* f = value ? std::get_if<float>(value) : nullptr) {
    sqlite3_bind_text(statement, 2, "float", -1, SQLITE_STATIC);
    sqlite3_bind_double(statement, 3, *f);
  } else if (const auto* text = value ? std::get_if<std::string>(value) : nullptr) {
    sqlite3_bind_text(statement, 2, "string", -1, SQLITE_STATIC);
    sqlite3_bind_text(statement, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
  }
  const int code = sqlite3_step(statement);
  sqlite3_reset(statement);
  sqlite3_clear_bindings(statement);
  return code == SQLITE_DONE ? SQLITE_OK : code;
}

// Every unwritten key in one transaction (one alone needs none). True when written; else
// the file is as before and `why` says what failed.
bool SqliteStore::WriteUnwritten(std::string& why) {
  int code = SQLITE_OK;
  if (unwritten_.size() == 1) {
    code = WriteKey(*unwritten_.begin());
  } else {
    code = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr);
    for (auto key = unwritten_.begin(); code == SQLITE_OK && key != unwritten_.end(); ++key) code = WriteKey(*key);
    if (code == SQLITE_OK) code = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr);
  }
  if (code == SQLITE_OK) return true;
  why = Failure(code, "").reason;
  if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  return false;
}

bool SqliteStore::Flush() {
  if (unwritten_.empty() || !db_) return unwritten_.empty();
  std::string why;
  if (WriteUnwritten(why)) {
    unwritten_.clear();
    if (writeFailing_) Log::Info("Save store " + path_ + " writes again; every change is saved");
    writeFailing_ = false;
    return true;
  }
  if (!writeFailing_) {
    Log::Error("Save store " + path_ + " could not write (" + why +
               "); the changes are kept in memory and written again with the next one");
  }
  writeFailing_ = true;
  return false;
}

void SqliteStore::Changed(const std::string& key) {
  unwritten_.insert(key);
  if (batchDepth_ == 0) Flush();
}

void SqliteStore::EndBatch() {
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  Flush();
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
  Changed(key);
}

void SqliteStore::SetFloat(const std::string& key, float value) {
  cache_.SetFloat(key, value);
  Changed(key);
}

void SqliteStore::SetString(const std::string& key, const std::string& value) {
  cache_.SetString(key, value);
  Changed(key);
}

void SqliteStore::DeleteKey(const std::string& key) {
  cache_.DeleteKey(key);
  Changed(key);
}

}  // namespace engine
