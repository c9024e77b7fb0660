/*
 * Provides named shared memory on top of NamedObjects, which supplies a file for each name.
 * Creating or opening wraps that file in a MappingObject behind a handle; MapViewOfFile maps the
 * file and records the view in a process-wide table, where UnmapViewOfFile finds it again. Handle
 * and view each share ownership of the NamedFile, so they can be given up in either order.
 * Failures are reported through SetLastError and a null or FALSE result.
 */
#include "platform/ipc/FileMapping.h"

#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"
#include "platform/ipc/NamedObjects.h"
#include "platform/threads/KernelObject.h"

#include <cerrno>
#include <fcntl.h>
#include <limits>
#include <map>
#include <mutex>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/statvfs.h>

namespace platform {
namespace {

constexpr DWORD kReadWrite = FILE_MAP_READ | FILE_MAP_WRITE;

// A handle of a mapping: the process's hold on the object and what the handle may do with it.
class MappingObject final : public KernelObject {
public:
    // A created mapping is writable; an opened one only if write access was asked for.
    // MapViewOfFile enforces the flag.
    MappingObject(std::shared_ptr<NamedFile> file, bool writable) : m_file(std::move(file)), m_writable(writable) {}
    bool IsSignalled(DWORD) const override { return false; }
    bool IsWaitable() const override { return false; }

    const std::shared_ptr<NamedFile>& File() const { return m_file; }
    bool IsWritable() const { return m_writable; }

private:
    std::shared_ptr<NamedFile> m_file;
    bool m_writable;
};

struct View {
    std::shared_ptr<NamedFile> file;   // Keeps the object held while the view exists.
    // Kept because munmap needs the length, while UnmapViewOfFile is given only the address.
    std::size_t size;
};

// Keyed by the base address that mmap returned, which is unique among the live views of the
// process.
struct ViewTable {
    std::mutex lock;   // Guards views.
    std::map<const void*, View> views;
};

// The table is deliberately left undestroyed, so views can still be unmapped while static objects
// are torn down at exit.
ViewTable& Views()
{
    static ViewTable& table = *new ViewTable;
    return table;
}

DWORD ReservePages(int fd, ULONGLONG size)
{
    if (size == 0)
        return ERROR_INVALID_PARAMETER;
    // Checked before the cast to off_t below, which could otherwise turn a huge size negative.
    if (size > static_cast<ULONGLONG>(std::numeric_limits<off_t>::max()))
        return ERROR_NOT_ENOUGH_MEMORY;
    // Refused at once when it cannot fit: the file system would otherwise fill itself (and the
    // memory under it) before it gave up.
    struct statvfs space {};
    // With 4096-byte blocks, 10000 bytes divide to 2 but need 3 blocks, so the comparison has to
    // be >= to refuse when 2 are free. If fstatvfs fails, the reservation below decides alone.
    if (::fstatvfs(fd, &space) == 0 && space.f_frsize > 0 && size / space.f_frsize >= space.f_bavail)
        return ERROR_NOT_ENOUGH_MEMORY;
    // A sparse page that finds no room would kill the process with a bus error at its first
    // write; reserving every page now turns that into an error here.
    const int result = ::posix_fallocate(fd, 0, static_cast<off_t>(size));
    // posix_fallocate returns the error number instead of setting errno.
    if (result == 0)
        return ERROR_SUCCESS;
    return result == ENOSPC || result == EFBIG || result == ENOMEM ? ERROR_NOT_ENOUGH_MEMORY : ERROR_ACCESS_DENIED;
}

// Common path of both character variants. A null name is let through to here so that it gets the
// same ERROR_NOT_SUPPORTED as the other unsupported arguments.
HANDLE CreateMapping(HANDLE file, SECURITY_ATTRIBUTES* attributes, DWORD protect, DWORD maximumSizeHigh,
                     DWORD maximumSizeLow, const char* name)
{
    if (file != INVALID_HANDLE_VALUE || attributes != nullptr || protect != PAGE_READWRITE || name == nullptr) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    // Widened before the shift, since shifting a 32-bit value by 32 is undefined. High 1 and low 0
    // give 4294967296 bytes.
    const ULONGLONG size = (static_cast<ULONGLONG>(maximumSizeHigh) << 32) | maximumSizeLow;
    bool existed = false;
    DWORD error = ERROR_SUCCESS;
    // Pages are reserved only for a new object; for an existing one the callback accepts it as it
    // is, so even a size of 0 passes.
    auto named = NamedObjects::OfThisProcess().Acquire(
        ObjectKind::Mapping, name, Disposition::CreateOrOpen,
        [size](int fd, bool isNew) { return isNew ? ReservePages(fd, size) : ERROR_SUCCESS; }, existed, error);
    if (!named) {
        SetLastError(error);
        return nullptr;
    }
    HANDLE handle = InsertHandle(std::make_shared<MappingObject>(std::move(named), true));
    // Set last, so that the caller reads this value even on success; it is the only sign of
    // whether the object was already there.
    SetLastError(existed ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return handle;
}

}
}

HANDLE CreateFileMappingW(HANDLE file, SECURITY_ATTRIBUTES* attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name)
{
    if (name == nullptr)
        return platform::CreateMapping(file, attributes, protect, maximumSizeHigh, maximumSizeLow, nullptr);
    const std::string utf8 = platform::WideToUtf8(name);
    return platform::CreateMapping(file, attributes, protect, maximumSizeHigh, maximumSizeLow, utf8.c_str());
}

HANDLE CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name)
{
    return platform::CreateMapping(file, attributes, protect, maximumSizeHigh, maximumSizeLow, name);
}

HANDLE OpenFileMappingW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name)
{
    // Access must be one of these four exact values; other bit combinations are refused. A null
    // name takes precedence in the error, even if inheritance was also requested.
    if (inheritHandle != FALSE || name == nullptr
        || (desiredAccess != FILE_MAP_READ && desiredAccess != FILE_MAP_WRITE && desiredAccess != platform::kReadWrite
            && desiredAccess != FILE_MAP_ALL_ACCESS)) {
        SetLastError(name == nullptr ? ERROR_INVALID_PARAMETER : ERROR_NOT_SUPPORTED);
        return nullptr;
    }
    bool existed = false;
    DWORD error = ERROR_SUCCESS;
    // The callback accepts any existing object, because its size is examined when a view is
    // mapped.
    auto named = platform::NamedObjects::OfThisProcess().Acquire(
        platform::ObjectKind::Mapping, platform::WideToUtf8(name), platform::Disposition::OpenExisting,
        [](int, bool) { return ERROR_SUCCESS; }, existed, error);
    if (!named) {
        SetLastError(error);
        return nullptr;
    }
    // Write access includes reading, as it does for views.
    const bool writable = (desiredAccess & FILE_MAP_WRITE) != 0;
    SetLastError(ERROR_SUCCESS);
    return platform::InsertHandle(std::make_shared<platform::MappingObject>(std::move(named), writable));
}

LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     SIZE_T numberOfBytesToMap)
{
    const auto object = platform::LookUpHandleAs<platform::MappingObject>(mapping);
    if (!object) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    // Rejects a nonzero offset, unknown access bits and an empty access mask before the handle's
    // own rights are considered.
    if (fileOffsetHigh != 0 || fileOffsetLow != 0 || (desiredAccess & ~FILE_MAP_ALL_ACCESS) != 0 || desiredAccess == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const bool write = (desiredAccess & FILE_MAP_WRITE) != 0;
    if (write && !object->IsWritable()) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    // The object's size now: a file cut short by someone must not give a view that faults.
    struct stat status {};
    if (::fstat(object->File()->Descriptor(), &status) != 0 || status.st_size <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const auto objectSize = static_cast<ULONGLONG>(status.st_size);
    // For an object of 4096 bytes, a request of 0 maps 4096, 100 maps 100, and 5000 is refused
    // below.
    const ULONGLONG size = numberOfBytesToMap == 0 ? objectSize : numberOfBytesToMap;
    if (size > objectSize || size > std::numeric_limits<std::size_t>::max()) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const int protection = write ? PROT_READ | PROT_WRITE : PROT_READ;
    // MAP_SHARED is what carries writes to the other processes; a private mapping would give this
    // one its own copies.
    void* base = ::mmap(nullptr, static_cast<std::size_t>(size), protection, MAP_SHARED, object->File()->Descriptor(), 0);
    if (base == MAP_FAILED) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    platform::ViewTable& table = platform::Views();
    std::lock_guard guard(table.lock);
    table.views[base] = platform::View{object->File(), static_cast<std::size_t>(size)};
    return base;
}

BOOL UnmapViewOfFile(LPCVOID baseAddress)
{
    std::shared_ptr<platform::NamedFile> released;   // Dropped outside the table's lock.
    {
        platform::ViewTable& table = platform::Views();
        // Held across both munmap and erase. Once unmapped, the address may be handed to another
        // thread's mmap, and that thread must not record its view until the old entry is gone, or
        // the erase would remove the new one.
        std::lock_guard guard(table.lock);
        const auto found = table.views.find(baseAddress);
        // Only the exact base address matches, so a pointer into the middle of a view, or a second
        // unmap of the same view, fails here.
        if (found == table.views.end()) {
            SetLastError(ERROR_INVALID_ADDRESS);
            return FALSE;
        }
        ::munmap(const_cast<void*>(baseAddress), found->second.size);
        released = std::move(found->second.file);
        table.views.erase(found);
    }
    return TRUE;
}
