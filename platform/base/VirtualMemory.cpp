#include "platform/base/VirtualMemory.h"
#include "platform/base/AccessRights.h"
#include "platform/base/LastError.h"
#include "platform/base/Utf8.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace {

// x86-64 user space ends at 2^47; the kernel's vsyscall page above it is no part of it.
constexpr std::uint64_t kUserSpaceEnd = std::uint64_t{1} << 47;
constexpr std::uint64_t kPageSize = 4096;

struct Mapping {
    std::uint64_t start = 0;
    std::uint64_t end = 0;
    bool read = false;
    bool write = false;
    bool execute = false;
    bool shared = false;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::string path;

    bool IsFile() const { return inode != 0 && !path.empty() && path.front() == '/'; }
};

// Reads a number at the start of `text` and moves past it.
std::optional<std::uint64_t> ParseNumber(std::string_view& text, int base)
{
    std::uint64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, base);
    if (error != std::errc())
        return std::nullopt;
    text.remove_prefix(static_cast<std::size_t>(end - text.data()));
    return value;
}

std::optional<std::uint64_t> ParseHex(std::string_view& text)
{
    return ParseNumber(text, 16);
}

bool Expect(std::string_view& text, char c)
{
    if (text.empty() || text.front() != c)
        return false;
    text.remove_prefix(1);
    return true;
}

void SkipSpaces(std::string_view& text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
}

// One line: "start-end perms offset major:minor inode   path".
std::optional<Mapping> ParseMapping(std::string_view line)
{
    Mapping mapping;
    const auto start = ParseHex(line);
    if (!start || !Expect(line, '-'))
        return std::nullopt;
    const auto end = ParseHex(line);
    if (!end || !Expect(line, ' ') || line.size() < 4)
        return std::nullopt;
    mapping.start = *start;
    mapping.end = *end;
    mapping.read = line[0] == 'r';
    mapping.write = line[1] == 'w';
    mapping.execute = line[2] == 'x';
    mapping.shared = line[3] == 's';
    line.remove_prefix(4);
    SkipSpaces(line);
    if (!ParseHex(line))
        return std::nullopt;
    SkipSpaces(line);
    const auto major = ParseHex(line);
    if (!major || !Expect(line, ':'))
        return std::nullopt;
    const auto minor = ParseHex(line);
    if (!minor)
        return std::nullopt;
    mapping.device = (*major << 32) | *minor;
    SkipSpaces(line);
    const auto inode = ParseNumber(line, 10);
    if (!inode)
        return std::nullopt;
    mapping.inode = *inode;
    SkipSpaces(line);
    mapping.path = std::string(line);
    return mapping;
}

// Hands each mapping, in address order, to `visit` until it answers false. The list is read in
// small pieces so that a question about a low address reads only the start of it. False when
// the list cannot be opened or read.
bool ForEachMapping(const std::function<bool(const Mapping&)>& visit)
{
    const int file = ::open("/proc/self/maps", O_RDONLY | O_CLOEXEC);
    if (file < 0)
        return false;
    std::string pending;
    char buffer[4096];
    bool ok = true;
    bool going = true;
    while (going) {
        const ssize_t got = ::read(file, buffer, sizeof buffer);
        if (got < 0) {
            ok = false;
            break;
        }
        if (got == 0)
            break;
        pending.append(buffer, static_cast<std::size_t>(got));
        std::size_t lineStart = 0;
        for (std::size_t newline = pending.find('\n'); newline != std::string::npos && going;
             newline = pending.find('\n', lineStart)) {
            const auto mapping = ParseMapping(std::string_view(pending).substr(lineStart, newline - lineStart));
            lineStart = newline + 1;
            if (mapping)
                going = visit(*mapping);
        }
        pending.erase(0, lineStart);
    }
    ::close(file);
    return ok;
}

DWORD ProtectionOf(const Mapping& mapping)
{
    const bool copies = mapping.write && !mapping.shared;
    if (mapping.execute) {
        if (mapping.write)
            return copies && mapping.IsFile() ? PAGE_EXECUTE_WRITECOPY : PAGE_EXECUTE_READWRITE;
        return mapping.read ? PAGE_EXECUTE_READ : PAGE_EXECUTE;
    }
    if (mapping.write)
        return copies && mapping.IsFile() ? PAGE_WRITECOPY : PAGE_READWRITE;
    return mapping.read ? PAGE_READONLY : PAGE_NOACCESS;
}

// Whether any mapping of the file `mapping` maps is executable.
bool FileIsMappedExecutable(const Mapping& mapping)
{
    if (mapping.execute)
        return true;
    bool executable = false;
    if (!ForEachMapping([&](const Mapping& other) {
            executable = other.execute && other.device == mapping.device && other.inode == mapping.inode;
            return !executable;
        }))
        return false;
    return executable;
}

// The mapping holding `address`, or the first one above it (`holds` false), or nothing when no
// mapping lies at or above it.
struct Lookup {
    bool readable = false;
    std::optional<Mapping> mapping;
    bool holds = false;
};

Lookup FindMapping(std::uint64_t address)
{
    Lookup lookup;
    lookup.readable = ForEachMapping([&](const Mapping& mapping) {
        if (mapping.end <= address)
            return true;
        lookup.holds = mapping.start <= address;
        lookup.mapping = mapping;
        return false;
    });
    return lookup;
}

}

SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T length)
{
    if (info == nullptr || length < sizeof(MEMORY_BASIC_INFORMATION)) {
        SetLastError(ERROR_BAD_LENGTH);
        return 0;
    }
    const auto value = reinterpret_cast<std::uintptr_t>(address);
    if (value >= kUserSpaceEnd) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Lookup lookup = FindMapping(value);
    if (!lookup.readable) {
        SetLastError(ERROR_GEN_FAILURE);
        return 0;
    }
    const std::uint64_t base = value & ~(kPageSize - 1);
    MEMORY_BASIC_INFORMATION answer{};
    answer.BaseAddress = reinterpret_cast<LPVOID>(base);
    if (!lookup.holds) {
        const std::uint64_t end =
            lookup.mapping && lookup.mapping->start < kUserSpaceEnd ? lookup.mapping->start : kUserSpaceEnd;
        answer.RegionSize = static_cast<SIZE_T>(end - base);
        answer.State = MEM_FREE;
        answer.Protect = PAGE_NOACCESS;
    } else {
        const Mapping& mapping = *lookup.mapping;
        const DWORD protection = ProtectionOf(mapping);
        answer.AllocationBase = reinterpret_cast<LPVOID>(mapping.start);
        answer.AllocationProtect = protection;
        answer.RegionSize = static_cast<SIZE_T>(mapping.end - base);
        answer.State = protection == PAGE_NOACCESS ? MEM_RESERVE : MEM_COMMIT;
        answer.Protect = answer.State == MEM_RESERVE ? 0 : protection;
        if (!mapping.IsFile())
            answer.Type = MEM_PRIVATE;
        else
            answer.Type = FileIsMappedExecutable(mapping) ? MEM_IMAGE : MEM_MAPPED;
    }
    *info = answer;
    return sizeof(MEMORY_BASIC_INFORMATION);
}

DWORD GetMappedFileNameW(HANDLE process, LPVOID address, LPWSTR name, DWORD size)
{
    // The one process this layer can look into is its own, named by its pseudo-handle.
    if (process != reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1))) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (name == nullptr || size == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const Lookup lookup = FindMapping(reinterpret_cast<std::uintptr_t>(address));
    if (!lookup.readable || !lookup.holds || !lookup.mapping->IsFile()) {
        SetLastError(ERROR_INVALID_ADDRESS);
        return 0;
    }
    const std::wstring path = platform::Utf8ToWide(lookup.mapping->path);
    const std::size_t copied = std::min<std::size_t>(path.size(), size - 1);
    std::copy_n(path.data(), copied, name);
    name[copied] = L'\0';
    return static_cast<DWORD>(copied);
}
