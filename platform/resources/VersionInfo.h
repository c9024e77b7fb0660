#pragma once
// The version-information interface: the size and contents of a module's version block and
// queries into it. The block is the one described in VersionBlock.h, read from the module's
// file on disk.
#include "platform/base/Types.h"

struct VS_FIXEDFILEINFO {
    DWORD dwSignature;
    DWORD dwStrucVersion;
    DWORD dwFileVersionMS;
    DWORD dwFileVersionLS;
    DWORD dwProductVersionMS;
    DWORD dwProductVersionLS;
    DWORD dwFileFlagsMask;
    DWORD dwFileFlags;
    DWORD dwFileOS;
    DWORD dwFileType;
    DWORD dwFileSubtype;
    DWORD dwFileDateMS;
    DWORD dwFileDateLS;
};
static_assert(sizeof(VS_FIXEDFILEINFO) == 52);

inline constexpr DWORD VS_FFI_SIGNATURE = 0xFEEF04BD;
inline constexpr DWORD VS_FFI_STRUCVERSION = 0x00010000;
inline constexpr DWORD VS_FFI_FILEFLAGSMASK = 0x0000003F;
inline constexpr DWORD VS_FF_DEBUG = 0x00000001;
inline constexpr DWORD VS_FF_PRERELEASE = 0x00000002;
inline constexpr DWORD VS_FF_PATCHED = 0x00000004;
inline constexpr DWORD VS_FF_PRIVATEBUILD = 0x00000008;
inline constexpr DWORD VS_FF_INFOINFERRED = 0x00000010;
inline constexpr DWORD VS_FF_SPECIALBUILD = 0x00000020;
inline constexpr DWORD VFT_UNKNOWN = 0;
inline constexpr DWORD VFT_APP = 1;
inline constexpr DWORD VFT_DLL = 2;

// Byte size of the version block of `fileName` (0 when it has none or cannot be read; the last
// error says why). `handle` is set to 0 when given.
DWORD GetFileVersionInfoSizeW(LPCWSTR fileName, DWORD* handle);

// Copies the version block of `fileName` into `data` (at most `length` bytes; a block that does
// not fit fails with ERROR_INSUFFICIENT_BUFFER). `data` must be 4-byte aligned.
BOOL GetFileVersionInfoW(LPCWSTR fileName, DWORD handle, DWORD length, LPVOID data);

// Looks up `subBlock` in a block filled by GetFileVersionInfoW:
//   "\"                                  the VS_FIXEDFILEINFO (length 52)
//   "\VarFileInfo\Translation"          the (language, code page) pairs (length in bytes)
//   "\StringFileInfo\llllcccc\Key"      a text of the table for language llll and code page
//                                       cccc in hexadecimal (length in characters, with the
//                                       terminator)
// Names and hexadecimal digits match without regard to case. FALSE when absent.
BOOL VerQueryValueW(LPCVOID block, LPCWSTR subBlock, LPVOID* buffer, UINT* length);
