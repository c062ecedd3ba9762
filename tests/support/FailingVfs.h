/*
 * Stands between SQLite and the system's VFS by registering a copy of it whose open call is
 * replaced. Each opened file is a small header followed by the real file's own storage, and the
 * header's method table forwards calls to the real file. Writes, truncations and syncs first look
 * at the owner's flag, so a test can flip it while a database is open and the next such call
 * obeys. Reads, locks and shared-memory calls go through either way.
 */
#pragma once
// A full disk on demand: an SQLite VFS over the system's, registered as the default while it
// lives, whose writes, truncations and syncs fail with SQLITE_FULL while `failing` is set.
#include <sqlite3.h>

#include <cstring>

namespace storetest {

class FailingVfs {
 public:
  FailingVfs() {
    real_ = sqlite3_vfs_find(nullptr);
    vfs_ = *real_;
    vfs_.zName = "failing";
    // SQLite allocates this many bytes per file, so it must cover both parts: with 8-byte
    // pointers, 16 for the header plus whatever the real VFS asks for.
    vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
    // The way back from the static Open to this object. Files keep the same pointer, which is why
    // copying is deleted.
    vfs_.pAppData = this;
    vfs_.xOpen = &Open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  // Close every connection opened through this VFS first: its files still point at this object and
  // its method table.
  ~FailingVfs() {
    sqlite3_vfs_unregister(&vfs_);
    sqlite3_vfs_register(real_, 1);
  }
  FailingVfs(const FailingVfs&) = delete;
  FailingVfs& operator=(const FailingVfs&) = delete;

  bool failing = false;

 private:
  // Our header, then the real file.
  struct File {
    sqlite3_file base;
    FailingVfs* vfs;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
  };

  static File& Of(sqlite3_file* file) { return *reinterpret_cast<File*>(file); }
  static sqlite3_file* Real(sqlite3_file* file) { return Of(file).Real(); }
  static bool Failing(sqlite3_file* file) { return Of(file).vfs->failing; }

  static int Open(sqlite3_vfs* vfs, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* self = static_cast<FailingVfs*>(vfs->pAppData);
    File& our = Of(file);
    our.vfs = self;
    // SQLite calls xClose only when pMethods is set, so a failed open must leave it null.
    our.base.pMethods = nullptr;
    const int code = self->real_->xOpen(self->real_, name, our.Real(), flags, outFlags);
    // Tests the real file's methods rather than the code, since a failed open may still set them
    // and then needs its xClose.
    if (our.Real()->pMethods) {
      // One table serves all open files and is rewritten at each open; the forwarders find the
      // real methods through the file they are given.
      self->methods_ = *our.Real()->pMethods;
      self->methods_.xClose = [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); };
      self->methods_.xRead = [](sqlite3_file* f, void* b, int n, sqlite3_int64 o) {
        return Real(f)->pMethods->xRead(Real(f), b, n, o);
      };
      self->methods_.xWrite = [](sqlite3_file* f, const void* b, int n, sqlite3_int64 o) {
        return Failing(f) ? SQLITE_FULL : Real(f)->pMethods->xWrite(Real(f), b, n, o);
      };
      self->methods_.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
        return Failing(f) ? SQLITE_FULL : Real(f)->pMethods->xTruncate(Real(f), size);
      };
      // A refused sync reports an I/O error, unlike the two calls above.
      self->methods_.xSync = [](sqlite3_file* f, int flags) {
        return Failing(f) ? SQLITE_IOERR_FSYNC : Real(f)->pMethods->xSync(Real(f), flags);
      };
      self->methods_.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
        return Real(f)->pMethods->xFileSize(Real(f), size);
      };
      self->methods_.xLock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xLock(Real(f), l); };
      self->methods_.xUnlock = [](sqlite3_file* f, int l) { return Real(f)->pMethods->xUnlock(Real(f), l); };
      self->methods_.xCheckReservedLock = [](sqlite3_file* f, int* out) {
        return Real(f)->pMethods->xCheckReservedLock(Real(f), out);
      };
      self->methods_.xFileControl = [](sqlite3_file* f, int op, void* arg) {
        return Real(f)->pMethods->xFileControl(Real(f), op, arg);
      };
      self->methods_.xSectorSize = [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); };
      self->methods_.xDeviceCharacteristics = [](sqlite3_file* f) {
        return Real(f)->pMethods->xDeviceCharacteristics(Real(f));
      };
      self->methods_.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
        return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
      };
      self->methods_.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
        return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
      };
      self->methods_.xShmBarrier = [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); };
      self->methods_.xShmUnmap = [](sqlite3_file* f, int remove) {
        return Real(f)->pMethods->xShmUnmap(Real(f), remove);
      };
      // No memory-mapped reads: every page goes through xRead above.
      self->methods_.iVersion = 2;
      self->methods_.xFetch = nullptr;
      self->methods_.xUnfetch = nullptr;
      our.base.pMethods = &self->methods_;
    }
    return code;
  }

  sqlite3_vfs* real_;
  sqlite3_vfs vfs_{};
  sqlite3_io_methods methods_{};
};

}  // namespace storetest
