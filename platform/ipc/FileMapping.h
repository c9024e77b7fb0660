#pragma once
// Named shared memory backed by the page file: memory that every process of the user that names
// it sees, made by whichever comes first.
#include "platform/base/AccessRights.h"
#include "platform/base/Types.h"

struct SECURITY_ATTRIBUTES;

// Only what shares memory between processes by name: `file` must be INVALID_HANDLE_VALUE, no
// security attributes, PAGE_READWRITE and a name. The pages are reserved at once (without room,
// ERROR_NOT_ENOUGH_MEMORY); a size of 0 fails with ERROR_INVALID_PARAMETER. When a live process
// holds the name already, its object is opened unchanged, the size is ignored and the last error
// is ERROR_ALREADY_EXISTS (0 otherwise). Anything else fails with ERROR_NOT_SUPPORTED.
HANDLE CreateFileMappingW(HANDLE file, SECURITY_ATTRIBUTES* attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCWSTR name);
HANDLE CreateFileMappingA(HANDLE file, SECURITY_ATTRIBUTES* attributes, DWORD protect, DWORD maximumSizeHigh,
                          DWORD maximumSizeLow, LPCSTR name);
// FILE_MAP_READ, FILE_MAP_WRITE or FILE_MAP_ALL_ACCESS. ERROR_FILE_NOT_FOUND when no live
// process holds the name.
HANDLE OpenFileMappingW(DWORD desiredAccess, BOOL inheritHandle, LPCWSTR name);

// Views start at offset 0; 0 bytes maps the whole object. A view larger than the object fails
// with ERROR_INVALID_PARAMETER, and one that asks for more access than the handle has with
// ERROR_ACCESS_DENIED. A view keeps its object alive after the handle is closed.
LPVOID MapViewOfFile(HANDLE mapping, DWORD desiredAccess, DWORD fileOffsetHigh, DWORD fileOffsetLow,
                     SIZE_T numberOfBytesToMap);
BOOL UnmapViewOfFile(LPCVOID baseAddress);
