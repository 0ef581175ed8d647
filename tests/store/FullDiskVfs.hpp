#pragma once
// A disk that is full, for SQLite: while one of these lives it is the default file layer, and every
// write, truncation and shared-memory growth fails as on a full file system (reads and opens work).
#include <sqlite3.h>

#include <cstring>

namespace test {

class FullDiskVfs {
public:
    FullDiskVfs() {
        base_ = sqlite3_vfs_find(nullptr);
        vfs_ = *base_;
        vfs_.zName = "full-disk";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + base_->szOsFile;
        vfs_.pAppData = this;
        vfs_.xOpen = &open;
        sqlite3_vfs_register(&vfs_, /*makeDflt=*/1);
    }
    ~FullDiskVfs() {
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(base_, 1);
    }
    FullDiskVfs(const FullDiskVfs&) = delete;
    FullDiskVfs& operator=(const FullDiskVfs&) = delete;

private:
    // Our file wraps the real one, which lives right behind it in the same allocation.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };
    static sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int open(sqlite3_vfs* vfs, const char* name, sqlite3_file* f, int flags, int* outFlags) {
        auto* self = static_cast<FullDiskVfs*>(vfs->pAppData);
        auto* file = reinterpret_cast<File*>(f);
        file->real = reinterpret_cast<sqlite3_file*>(file + 1);
        const int rc = self->base_->xOpen(self->base_, name, file->real, flags, outFlags);
        if (rc != SQLITE_OK || !file->real->pMethods) {
            file->base.pMethods = nullptr;
            return rc;
        }
        self->methods_ = *file->real->pMethods;
        self->methods_.xClose = [](sqlite3_file* x) { return real(x)->pMethods->xClose(real(x)); };
        self->methods_.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
            return real(x)->pMethods->xRead(real(x), b, n, o);
        };
        self->methods_.xWrite = [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; };
        self->methods_.xTruncate = [](sqlite3_file*, sqlite3_int64) { return SQLITE_FULL; };
        self->methods_.xSync = [](sqlite3_file* x, int fl) { return real(x)->pMethods->xSync(real(x), fl); };
        self->methods_.xFileSize = [](sqlite3_file* x, sqlite3_int64* s) {
            return real(x)->pMethods->xFileSize(real(x), s);
        };
        self->methods_.xLock = [](sqlite3_file* x, int l) { return real(x)->pMethods->xLock(real(x), l); };
        self->methods_.xUnlock = [](sqlite3_file* x, int l) {
            return real(x)->pMethods->xUnlock(real(x), l);
        };
        self->methods_.xCheckReservedLock = [](sqlite3_file* x, int* r) {
            return real(x)->pMethods->xCheckReservedLock(real(x), r);
        };
        self->methods_.xFileControl = [](sqlite3_file* x, int op, void* a) {
            return real(x)->pMethods->xFileControl(real(x), op, a);
        };
        self->methods_.xSectorSize = [](sqlite3_file* x) { return real(x)->pMethods->xSectorSize(real(x)); };
        self->methods_.xDeviceCharacteristics = [](sqlite3_file* x) {
            return real(x)->pMethods->xDeviceCharacteristics(real(x));
        };
        // A -shm file cannot grow on a full disk either.
        self->methods_.xShmMap = [](sqlite3_file*, int, int, int, void volatile**) {
            return SQLITE_IOERR_SHMSIZE;
        };
        self->methods_.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
            return real(x)->pMethods->xShmLock(real(x), o, n, fl);
        };
        self->methods_.xShmBarrier = [](sqlite3_file* x) { real(x)->pMethods->xShmBarrier(real(x)); };
        self->methods_.xShmUnmap = [](sqlite3_file* x, int d) {
            return real(x)->pMethods->xShmUnmap(real(x), d);
        };
        // No memory-mapped reads: every read goes through xRead above.
        self->methods_.iVersion = 2;
        file->base.pMethods = &self->methods_;
        return SQLITE_OK;
    }

    sqlite3_vfs* base_ = nullptr;
    sqlite3_vfs vfs_{};
    sqlite3_io_methods methods_{};
};

}  // namespace test
