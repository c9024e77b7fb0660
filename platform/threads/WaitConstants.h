/*
 * Names the waits' results and limits; INFINITE and WAIT_FAILED share one value, but the first is
 * a timeout and the second a result.
 */
#pragma once
// Results and limits of the waits.
#include "platform/base/Types.h"

inline constexpr DWORD INFINITE = 0xFFFFFFFF;
inline constexpr DWORD WAIT_OBJECT_0 = 0x00000000;
inline constexpr DWORD WAIT_ABANDONED_0 = 0x00000080;
inline constexpr DWORD WAIT_IO_COMPLETION = 0x000000C0;
inline constexpr DWORD WAIT_TIMEOUT = 0x00000102;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFF;
// Keeps WAIT_OBJECT_0 + i within 0 to 63, clear of WAIT_ABANDONED_0 at 128.
inline constexpr DWORD MAXIMUM_WAIT_OBJECTS = 64;
inline constexpr DWORD STILL_ACTIVE = 259;
