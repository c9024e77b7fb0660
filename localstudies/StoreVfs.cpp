#include "localstudies/StoreVfs.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstring>
#include <mutex>

namespace LocalStudies::StoreVfs {
namespace {

constexpr char kStockHeader[16] = {'S', 'Q', 'L', 'i', 't', 'e', ' ', 'f', 'o', 'r', 'm', 'a', 't', ' ', '3', '\0'};
constexpr int kHeaderSize = 16;

sqlite3_vfs* g_base = nullptr;  // The wrapped default layer; set once under g_register.

// A frame header written to a write-ahead log that has not reached the file yet: it waits for
// the frame's page, and the two go out in one system call.
struct LogBuffer {
    unsigned char* bytes;
    sqlite3_int64 start;    // the file offset of bytes[0]
    int length;
    int capacity;
    sqlite3_int64 lastEnd;  // where the last write ended; -1 unknown
};

// A main database file or a write-ahead log: our record first, the wrapped layer's file right
// behind it. Only a log uses `log`.
struct WrappedFile {
    sqlite3_file base;
    LogBuffer log;
    sqlite3_file* Real() { return reinterpret_cast<sqlite3_file*>(this + 1); }
};

WrappedFile* Wrapped(sqlite3_file* file) { return reinterpret_cast<WrappedFile*>(file); }

// What the library above sees of the first 16 bytes on disk: our header becomes the stock one,
// an empty (zero) header stays empty, and anything else, the stock header included, is spoilt
// so that the library reports the file as not a database.
void TranslateForReading(unsigned char (&header)[kHeaderSize])
{
    if (std::memcmp(header, kStoreFileHeader.data(), kHeaderSize) == 0) {
        std::memcpy(header, kStockHeader, kHeaderSize);
        return;
    }
    if (std::all_of(std::begin(header), std::end(header), [](unsigned char c) { return c == 0; }))
        return;
    header[0] ^= 0xFF;
    if (std::memcmp(header, kStockHeader, kHeaderSize) == 0)
        header[1] ^= 0xFF;
}

int Close(sqlite3_file* file)
{
    sqlite3_file* real = Wrapped(file)->Real();
    const int rc = real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    real->pMethods = nullptr;
    return rc;
}

int Read(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = Wrapped(file)->Real();
    const int rc = real->pMethods->xRead(real, buffer, amount, offset);
    if ((rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) || offset >= kHeaderSize)
        return rc;
    // The header must be judged whole even when this read covers only part of it.
    unsigned char header[kHeaderSize];
    if (offset == 0 && amount >= kHeaderSize) {
        std::memcpy(header, buffer, kHeaderSize);
    } else {
        std::memset(header, 0, sizeof header);
        const int headerRc = real->pMethods->xRead(real, header, kHeaderSize, 0);
        if (headerRc != SQLITE_OK && headerRc != SQLITE_IOERR_SHORT_READ)
            return headerRc;
    }
    TranslateForReading(header);
    const auto start = static_cast<int>(offset);
    const int end = std::min(kHeaderSize, start + amount);
    std::memcpy(buffer, header + start, static_cast<std::size_t>(end - start));
    return rc;
}

int Write(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    sqlite3_file* real = Wrapped(file)->Real();
    if (offset >= kHeaderSize)
        return real->pMethods->xWrite(real, buffer, amount, offset);
    // The library only ever writes its stock header here; ours goes to disk instead.
    unsigned char* copy = static_cast<unsigned char*>(sqlite3_malloc(amount));
    if (!copy)
        return SQLITE_NOMEM;
    std::memcpy(copy, buffer, static_cast<std::size_t>(amount));
    const auto start = static_cast<int>(offset);
    const int end = std::min(kHeaderSize, start + amount);
    std::memcpy(copy, kStoreFileHeader.data() + start, static_cast<std::size_t>(end - start));
    const int rc = real->pMethods->xWrite(real, copy, amount, offset);
    sqlite3_free(copy);
    return rc;
}

int Truncate(sqlite3_file* f, sqlite3_int64 size) { return Wrapped(f)->Real()->pMethods->xTruncate(Wrapped(f)->Real(), size); }
int Sync(sqlite3_file* f, int flags) { return Wrapped(f)->Real()->pMethods->xSync(Wrapped(f)->Real(), flags); }
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return Wrapped(f)->Real()->pMethods->xFileSize(Wrapped(f)->Real(), size); }
int Lock(sqlite3_file* f, int level) { return Wrapped(f)->Real()->pMethods->xLock(Wrapped(f)->Real(), level); }
int Unlock(sqlite3_file* f, int level) { return Wrapped(f)->Real()->pMethods->xUnlock(Wrapped(f)->Real(), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return Wrapped(f)->Real()->pMethods->xCheckReservedLock(Wrapped(f)->Real(), out); }
int FileControl(sqlite3_file* f, int op, void* arg) { return Wrapped(f)->Real()->pMethods->xFileControl(Wrapped(f)->Real(), op, arg); }
int SectorSize(sqlite3_file* f) { return Wrapped(f)->Real()->pMethods->xSectorSize(Wrapped(f)->Real()); }
int DeviceCharacteristics(sqlite3_file* f) { return Wrapped(f)->Real()->pMethods->xDeviceCharacteristics(Wrapped(f)->Real()); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out)
{
    return Wrapped(f)->Real()->pMethods->xShmMap(Wrapped(f)->Real(), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) { return Wrapped(f)->Real()->pMethods->xShmLock(Wrapped(f)->Real(), offset, n, flags); }
void ShmBarrier(sqlite3_file* f) { Wrapped(f)->Real()->pMethods->xShmBarrier(Wrapped(f)->Real()); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return Wrapped(f)->Real()->pMethods->xShmUnmap(Wrapped(f)->Real(), deleteFlag); }

// The write-ahead log. The library appends each frame as two pieces, its 24-byte header and
// its page, one system call each; here the header waits in memory for the page and both reach
// the file in one write. Only a header that continues the last write waits: that is an
// appended frame, whose page comes next (a header rewritten in place, as the library does when
// it recomputes checksums, goes out at once). Nothing else waits: a frame is in the file when
// the write of its page returns, as it would be without the wait, so a commit is published (and
// returned) only with all its frames in the file, and a transaction rolled back leaves nothing
// behind in memory that could later land over another connection's frames. Anything else done
// to the log writes a waiting header first.
constexpr int kFrameHeaderSize = 24;
// The wrapped layer writes less than 128 KiB per call; a page is at most 64 KiB.
constexpr int kLogBufferLimit = 64 * 1024 + kFrameHeaderSize;

int FlushLog(WrappedFile* wrapped)
{
    LogBuffer& log = wrapped->log;
    if (log.length == 0)
        return SQLITE_OK;
    sqlite3_file* real = wrapped->Real();
    const int rc = real->pMethods->xWrite(real, log.bytes, log.length, log.start);
    log.length = 0;
    return rc;
}

int LogClose(sqlite3_file* file)
{
    WrappedFile* wrapped = Wrapped(file);
    const int flushed = FlushLog(wrapped);
    sqlite3_free(wrapped->log.bytes);
    wrapped->log.bytes = nullptr;
    wrapped->log.capacity = 0;
    const int rc = Close(file);
    return flushed != SQLITE_OK ? flushed : rc;
}

int LogRead(sqlite3_file* file, void* buffer, int amount, sqlite3_int64 offset)
{
    if (const int rc = FlushLog(Wrapped(file)); rc != SQLITE_OK)
        return rc;
    sqlite3_file* real = Wrapped(file)->Real();
    return real->pMethods->xRead(real, buffer, amount, offset);
}

int LogWrite(sqlite3_file* file, const void* buffer, int amount, sqlite3_int64 offset)
{
    WrappedFile* wrapped = Wrapped(file);
    LogBuffer& log = wrapped->log;
    const bool continues = log.length > 0 && offset == log.start + log.length && log.length + amount <= kLogBufferLimit;
    const bool appendedHeader = amount == kFrameHeaderSize && offset == log.lastEnd;
    log.lastEnd = offset + amount;
    if (!continues) {
        if (const int rc = FlushLog(wrapped); rc != SQLITE_OK)
            return rc;
        if (!appendedHeader) {
            sqlite3_file* real = wrapped->Real();
            return real->pMethods->xWrite(real, buffer, amount, offset);
        }
    }
    if (log.length + amount > log.capacity) {
        auto* grown = static_cast<unsigned char*>(sqlite3_realloc(log.bytes, kLogBufferLimit));
        if (grown == nullptr)
            return SQLITE_NOMEM;
        log.bytes = grown;
        log.capacity = kLogBufferLimit;
    }
    if (log.length == 0)
        log.start = offset;
    std::memcpy(log.bytes + log.length, buffer, static_cast<std::size_t>(amount));
    log.length += amount;
    // An appended frame's header waits for its page; the page takes both to the file.
    return appendedHeader && log.length == kFrameHeaderSize ? SQLITE_OK : FlushLog(wrapped);
}

int LogTruncate(sqlite3_file* f, sqlite3_int64 size)
{
    Wrapped(f)->log.lastEnd = -1;
    if (const int rc = FlushLog(Wrapped(f)); rc != SQLITE_OK)
        return rc;
    return Truncate(f, size);
}

int LogSync(sqlite3_file* f, int flags)
{
    if (const int rc = FlushLog(Wrapped(f)); rc != SQLITE_OK)
        return rc;
    return Sync(f, flags);
}

int LogFileSize(sqlite3_file* f, sqlite3_int64* size)
{
    if (const int rc = FlushLog(Wrapped(f)); rc != SQLITE_OK)
        return rc;
    return FileSize(f, size);
}

int LogFileControl(sqlite3_file* f, int op, void* arg)
{
    if (const int rc = FlushLog(Wrapped(f)); rc != SQLITE_OK)
        return rc;
    return FileControl(f, op, arg);
}

const sqlite3_io_methods kLogMethods = {
    2,          LogClose, LogRead,    LogWrite,    LogTruncate, LogSync,
    LogFileSize, Lock,    Unlock,     CheckReservedLock,        LogFileControl,
    SectorSize, DeviceCharacteristics, ShmMap,   ShmLock,     ShmBarrier,
    ShmUnmap,   nullptr,  nullptr,
};

// Version 2: no memory-mapped page access, which would hand the library the header bytes as
// they lie on disk, around Read.
const sqlite3_io_methods kMethods = {
    2,          Close,    Read,       Write,       Truncate, Sync,
    FileSize,   Lock,     Unlock,     CheckReservedLock,     FileControl,
    SectorSize, DeviceCharacteristics, ShmMap,   ShmLock,     ShmBarrier,
    ShmUnmap,   nullptr,  nullptr,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags)
{
    // Journals, write-ahead logs and temporary files keep the stock layout: only the main
    // database file is ever recognised by its header. A log gathers the writes of a commit.
    const bool mainDatabase = (flags & SQLITE_OPEN_MAIN_DB) != 0;
    if (!mainDatabase && !(flags & SQLITE_OPEN_WAL))
        return g_base->xOpen(g_base, name, file, flags, outFlags);
    WrappedFile* wrapped = Wrapped(file);
    wrapped->log = LogBuffer{nullptr, 0, 0, 0, -1};
    sqlite3_file* real = wrapped->Real();
    std::memset(real, 0, static_cast<std::size_t>(g_base->szOsFile));
    const int rc = g_base->xOpen(g_base, name, real, flags, outFlags);
    // A file the wrapped layer did not open is closed by the library only when pMethods is set.
    wrapped->base.pMethods = real->pMethods ? (mainDatabase ? &kMethods : &kLogMethods) : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_base->xDelete(g_base, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_base->xAccess(g_base, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) { return g_base->xFullPathname(g_base, name, size, out); }
void* DlOpen(sqlite3_vfs*, const char* name) { return g_base->xDlOpen(g_base, name); }
void DlError(sqlite3_vfs*, int size, char* out) { g_base->xDlError(g_base, size, out); }
void (*DlSym(sqlite3_vfs*, void* handle, const char* symbol))(void) { return g_base->xDlSym(g_base, handle, symbol); }
void DlClose(sqlite3_vfs*, void* handle) { g_base->xDlClose(g_base, handle); }
int Randomness(sqlite3_vfs*, int size, char* out) { return g_base->xRandomness(g_base, size, out); }
int Sleep(sqlite3_vfs*, int microseconds) { return g_base->xSleep(g_base, microseconds); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_base->xCurrentTime(g_base, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return g_base->xGetLastError ? g_base->xGetLastError(g_base, size, out) : 0; }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_base->xCurrentTimeInt64(g_base, out); }

constexpr char kName[] = "qv-store";
sqlite3_vfs g_vfs{};
std::once_flag g_register;
bool g_registered = false;

}  // namespace

const char* Name()
{
    std::call_once(g_register, [] {
        if (sqlite3_initialize() != SQLITE_OK)
            return;
        g_base = sqlite3_vfs_find(nullptr);
        if (!g_base || g_base->iVersion < 2)
            return;
        g_vfs.iVersion = 2;
        g_vfs.szOsFile = static_cast<int>(sizeof(WrappedFile)) + g_base->szOsFile;
        g_vfs.mxPathname = g_base->mxPathname;
        g_vfs.zName = kName;
        g_vfs.xOpen = Open;
        g_vfs.xDelete = Delete;
        g_vfs.xAccess = Access;
        g_vfs.xFullPathname = FullPathname;
        g_vfs.xDlOpen = DlOpen;
        g_vfs.xDlError = DlError;
        g_vfs.xDlSym = DlSym;
        g_vfs.xDlClose = DlClose;
        g_vfs.xRandomness = Randomness;
        g_vfs.xSleep = Sleep;
        g_vfs.xCurrentTime = CurrentTime;
        g_vfs.xGetLastError = GetLastError;
        g_vfs.xCurrentTimeInt64 = CurrentTimeInt64;
        g_registered = sqlite3_vfs_register(&g_vfs, 0) == SQLITE_OK;
    });
    return g_registered ? kName : "";
}

}  // namespace LocalStudies::StoreVfs
