#pragma once
// The attributes of a file system entry, as the platform reports them, taken from stat(2) of the
// UTF-8 form of the path.
#include "platform/base/Types.h"

inline constexpr DWORD INVALID_FILE_ATTRIBUTES = 0xFFFFFFFFu;
inline constexpr DWORD FILE_ATTRIBUTE_READONLY = 0x00000001u;
inline constexpr DWORD FILE_ATTRIBUTE_DIRECTORY = 0x00000010u;
inline constexpr DWORD FILE_ATTRIBUTE_NORMAL = 0x00000080u;

// FILE_ATTRIBUTE_DIRECTORY for a folder; for anything else FILE_ATTRIBUTE_READONLY when no one
// may write it, FILE_ATTRIBUTE_NORMAL otherwise. Symbolic links are followed. A missing or
// unreachable path gives INVALID_FILE_ATTRIBUTES and sets the last error (ERROR_FILE_NOT_FOUND,
// ERROR_ACCESS_DENIED; ERROR_INVALID_PARAMETER for a null path).
DWORD GetFileAttributesW(LPCWSTR path);
