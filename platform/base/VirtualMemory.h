#pragma once
// The state of the process's own address space, read from the kernel's list of its mappings.
// The kernel knows no reservation apart from a mapping without access, and no image apart from
// a file the process maps executable, so these stand in: a gap between mappings is free, a
// mapping without access rights is reserved and any other committed; a file mapping is an image
// when some mapping of the same file is executable, any other file mapping is mapped, and an
// anonymous one is private.
#include "platform/base/Types.h"

inline constexpr DWORD MEM_COMMIT = 0x00001000;
inline constexpr DWORD MEM_RESERVE = 0x00002000;
inline constexpr DWORD MEM_FREE = 0x00010000;
inline constexpr DWORD MEM_PRIVATE = 0x00020000;
inline constexpr DWORD MEM_MAPPED = 0x00040000;
inline constexpr DWORD MEM_IMAGE = 0x01000000;

inline constexpr DWORD PAGE_NOACCESS = 0x01;
inline constexpr DWORD PAGE_READONLY = 0x02;
// PAGE_READWRITE (0x04) is in AccessRights.h.
inline constexpr DWORD PAGE_WRITECOPY = 0x08;
inline constexpr DWORD PAGE_EXECUTE = 0x10;
inline constexpr DWORD PAGE_EXECUTE_READ = 0x20;
inline constexpr DWORD PAGE_EXECUTE_READWRITE = 0x40;
inline constexpr DWORD PAGE_EXECUTE_WRITECOPY = 0x80;

inline constexpr DWORD ERROR_BAD_LENGTH = 24;

struct MEMORY_BASIC_INFORMATION {
    LPVOID BaseAddress;      // the queried address rounded down to its page
    LPVOID AllocationBase;   // the start of the mapping; null for a free region
    DWORD AllocationProtect; // the mapping's protection; 0 for a free region
    WORD PartitionId;
    SIZE_T RegionSize; // from BaseAddress to the end of the mapping or of the gap
    DWORD State;       // MEM_COMMIT, MEM_RESERVE or MEM_FREE
    DWORD Protect;     // PAGE_*; 0 for reserved and free regions
    DWORD Type;        // MEM_IMAGE, MEM_MAPPED, MEM_PRIVATE; 0 for a free region
};
using PMEMORY_BASIC_INFORMATION = MEMORY_BASIC_INFORMATION*;

// Fills `info` for the region holding `address` and answers the bytes written. 0 when `length`
// is smaller than the record (ERROR_BAD_LENGTH), when the address lies above the user address
// space (ERROR_INVALID_PARAMETER) or when the mapping list cannot be read (ERROR_GEN_FAILURE).
SIZE_T VirtualQuery(LPCVOID address, PMEMORY_BASIC_INFORMATION info, SIZE_T length);

// Copies the path of the file mapped at `address` into `name` (at most `size` characters with
// its terminator, cut to fit) and answers its length. 0 for another process than the current
// one (ERROR_INVALID_HANDLE), a null or empty buffer (ERROR_INVALID_PARAMETER) and an address
// without a file mapping (ERROR_INVALID_ADDRESS).
DWORD GetMappedFileNameW(HANDLE process, LPVOID address, LPWSTR name, DWORD size);
