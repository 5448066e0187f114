/*
 * Puts a layer between SQLite and the system's file access that forwards the calls it gets and
 * alters only some error codes: a failure for want of disk space comes back as SQLITE_FULL instead
 * of a general I/O error. SQLite opens a file through vfsOpen, which has the system open its own
 * file inside ours and picks a method table; later calls on that file go through the table to the
 * system's file. The layer becomes the process's default, so useFileVfs has to run before a
 * connection is opened that should report full disks this way.
 */
#include "FileVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cerrno>
#include <mutex>

#include "OutOfSpace.h"

namespace velinor::data {

namespace {

// Set once by install before our VFS is registered, so the forwarding functions use it without a
// null check.
sqlite3_vfs* systemVfs = nullptr;
// SQLite keeps a pointer to this after registration, so it must live as long as the process.
sqlite3_vfs own{};

// A file of ours: the system's file follows it in the same allocation.
struct File {
    // Must stay the first member: SQLite hands back a pointer to it, which realOf casts to File.
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* realOf(sqlite3_file* file) {
    return reinterpret_cast<File*>(file)->real;
}

// A failure of a call that grows the file, told as a full disk when it is one.
int grown(int rc) {
    // Read before anything else runs, as another call could overwrite it.
    const int error = errno;
    // The low byte is the primary code, so extended codes match too: SQLITE_IOERR_WRITE is 778,
    // and 778 & 0xFF is 10, SQLITE_IOERR.
    if ((rc & 0xFF) == SQLITE_IOERR && isOutOfSpace(error)) return SQLITE_FULL;
    return rc;
}

int fileClose(sqlite3_file* f) {
    return realOf(f)->pMethods->xClose(realOf(f));
}
int fileRead(sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
    return realOf(f)->pMethods->xRead(realOf(f), data, amount, offset);
}
int fileWrite(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    // A call that fails without setting errno would otherwise be judged by a value left from an
    // earlier failure.
    errno = 0;
    return grown(realOf(f)->pMethods->xWrite(realOf(f), data, amount, offset));
}
int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
    errno = 0;
    return grown(realOf(f)->pMethods->xTruncate(realOf(f), size));
}
int fileSync(sqlite3_file* f, int flags) {
    return realOf(f)->pMethods->xSync(realOf(f), flags);
}
int fileSize(sqlite3_file* f, sqlite3_int64* size) {
    return realOf(f)->pMethods->xFileSize(realOf(f), size);
}
int fileLock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xLock(realOf(f), level);
}
int fileUnlock(sqlite3_file* f, int level) {
    return realOf(f)->pMethods->xUnlock(realOf(f), level);
}
int fileCheckReservedLock(sqlite3_file* f, int* out) {
    return realOf(f)->pMethods->xCheckReservedLock(realOf(f), out);
}
int fileControl(sqlite3_file* f, int op, void* arg) {
    errno = 0;
    const int rc = realOf(f)->pMethods->xFileControl(realOf(f), op, arg);
    // Of the many requests sent this way, the size hint is the one that may enlarge the file ahead
    // of writes.
    return op == SQLITE_FCNTL_SIZE_HINT ? grown(rc) : rc;
}
int fileSectorSize(sqlite3_file* f) {
    return realOf(f)->pMethods->xSectorSize(realOf(f));
}
int fileDeviceCharacteristics(sqlite3_file* f) {
    return realOf(f)->pMethods->xDeviceCharacteristics(realOf(f));
}
int fileShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    // Extending the shared-memory file of write-ahead-log mode takes disk space as well.
    errno = 0;
    return grown(realOf(f)->pMethods->xShmMap(realOf(f), region, size, extend, out));
}
int fileShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return realOf(f)->pMethods->xShmLock(realOf(f), offset, n, flags);
}
void fileShmBarrier(sqlite3_file* f) {
    realOf(f)->pMethods->xShmBarrier(realOf(f));
}
int fileShmUnmap(sqlite3_file* f, int deleteFlag) {
    return realOf(f)->pMethods->xShmUnmap(realOf(f), deleteFlag);
}
int fileFetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return realOf(f)->pMethods->xFetch(realOf(f), offset, amount, out);
}
int fileUnfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return realOf(f)->pMethods->xUnfetch(realOf(f), offset, page);
}

// One table per version of the system's methods, so that SQLite asks ours for
// no more than the system's file can do.
sqlite3_io_methods methods[4];

int vfsOpen(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags) {
    File* wrapper = reinterpret_cast<File*>(file);
    wrapper->real = reinterpret_cast<sqlite3_file*>(wrapper + 1);
    // The name goes on as the same pointer, not a copy, because SQLite keeps URI parameters behind
    // its terminator.
    const int rc = systemVfs->xOpen(systemVfs, name, wrapper->real, flags, outFlags);
    const sqlite3_io_methods* real = wrapper->real->pMethods;
    // SQLite calls xClose even after a failed open if pMethods is set, so ours is null exactly
    // when the system's is. A system version above 3 gets table 3.
    wrapper->base.pMethods = real ? &methods[std::clamp(real->iVersion, 1, 3)] : nullptr;
    return rc;
}

int vfsDelete(sqlite3_vfs*, const char* name, int syncDir) {
    return systemVfs->xDelete(systemVfs, name, syncDir);
}
int vfsAccess(sqlite3_vfs*, const char* name, int flags, int* out) {
    return systemVfs->xAccess(systemVfs, name, flags, out);
}
int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return systemVfs->xFullPathname(systemVfs, name, size, out);
}
void* vfsDlOpen(sqlite3_vfs*, const char* name) {
    return systemVfs->xDlOpen(systemVfs, name);
}
void vfsDlError(sqlite3_vfs*, int size, char* out) {
    systemVfs->xDlError(systemVfs, size, out);
}
void (*vfsDlSym(sqlite3_vfs*, void* library, const char* symbol))() {
    return systemVfs->xDlSym(systemVfs, library, symbol);
}
void vfsDlClose(sqlite3_vfs*, void* library) {
    systemVfs->xDlClose(systemVfs, library);
}
int vfsRandomness(sqlite3_vfs*, int size, char* out) {
    return systemVfs->xRandomness(systemVfs, size, out);
}
int vfsSleep(sqlite3_vfs*, int microseconds) {
    return systemVfs->xSleep(systemVfs, microseconds);
}
int vfsCurrentTime(sqlite3_vfs*, double* out) {
    return systemVfs->xCurrentTime(systemVfs, out);
}
int vfsLastError(sqlite3_vfs*, int size, char* out) {
    return systemVfs->xGetLastError(systemVfs, size, out);
}
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
    return systemVfs->xCurrentTimeInt64(systemVfs, out);
}

void install() {
    // Looked up before ours is registered as default; afterwards this would find our own VFS,
    // which would then forward to itself.
    systemVfs = sqlite3_vfs_find(nullptr);
    if (!systemVfs) return;
    for (int version = 1; version <= 3; ++version) {
        sqlite3_io_methods& m = methods[version];
        m = {};
        m.iVersion = version;
        m.xClose = fileClose;
        m.xRead = fileRead;
        m.xWrite = fileWrite;
        m.xTruncate = fileTruncate;
        m.xSync = fileSync;
        m.xFileSize = fileSize;
        m.xLock = fileLock;
        m.xUnlock = fileUnlock;
        m.xCheckReservedLock = fileCheckReservedLock;
        m.xFileControl = fileControl;
        m.xSectorSize = fileSectorSize;
        m.xDeviceCharacteristics = fileDeviceCharacteristics;
        if (version >= 2) {
            m.xShmMap = fileShmMap;
            m.xShmLock = fileShmLock;
            m.xShmBarrier = fileShmBarrier;
            m.xShmUnmap = fileShmUnmap;
        }
        if (version >= 3) {
            m.xFetch = fileFetch;
            m.xUnfetch = fileUnfetch;
        }
    }
    // Version 2 includes xCurrentTimeInt64 but not the system-call hooks of version 3, which are
    // not filled in here.
    own.iVersion = 2;
    // SQLite allocates this much per file. With 8-byte pointers File takes 16 bytes, so a system
    // file of 120 needs 136.
    own.szOsFile = int(sizeof(File)) + systemVfs->szOsFile;
    own.mxPathname = systemVfs->mxPathname;
    own.zName = "velinor";
    own.xOpen = vfsOpen;
    own.xDelete = vfsDelete;
    own.xAccess = vfsAccess;
    own.xFullPathname = vfsFullPathname;
    own.xDlOpen = vfsDlOpen;
    own.xDlError = vfsDlError;
    own.xDlSym = vfsDlSym;
    own.xDlClose = vfsDlClose;
    own.xRandomness = vfsRandomness;
    own.xSleep = vfsSleep;
    own.xCurrentTime = vfsCurrentTime;
    own.xGetLastError = vfsLastError;
    own.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    // The 1 makes it the default, used by opens that name no VFS. It comes last because SQLite may
    // call the functions from here on.
    sqlite3_vfs_register(&own, 1);
}

}  // namespace

// Can be called repeatedly and from several threads: the first call installs, and others at the
// same moment wait until it is done.
void useFileVfs() {
    static std::once_flag installed;
    std::call_once(installed, install);
}

}  // namespace velinor::data
