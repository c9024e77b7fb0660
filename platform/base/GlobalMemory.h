#pragma once
// Movable memory blocks: memory known by a handle, which the clipboard hands between threads.
// Handles come from one process-wide table and are never reused, so a freed or unknown handle
// is always told apart from a live one.
#include "platform/base/Types.h"

using HGLOBAL = HANDLE;

inline constexpr UINT GMEM_FIXED = 0x0000;   // refused: every block here is movable
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GHND = GMEM_MOVEABLE | GMEM_ZEROINIT;

// A block of `bytes` bytes (GMEM_MOVEABLE, optionally GMEM_ZEROINIT); null with
// ERROR_INVALID_PARAMETER for other flags and ERROR_NOT_ENOUGH_MEMORY when memory runs out.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's memory, counting the lock; null with ERROR_INVALID_HANDLE for a freed or unknown
// handle. The memory stays where it is until the block is freed.
LPVOID GlobalLock(HGLOBAL block);
// Counts one lock off: nonzero while locks remain; 0 with ERROR_SUCCESS when the last went,
// ERROR_NOT_LOCKED when there was none, ERROR_INVALID_HANDLE for a bad handle.
BOOL GlobalUnlock(HGLOBAL block);
// The size asked for; 0 with ERROR_INVALID_HANDLE for a bad handle.
SIZE_T GlobalSize(HGLOBAL block);
// Null on success; the handle itself, with ERROR_INVALID_HANDLE, when it names no block, or with
// ERROR_ACCESS_DENIED while the clipboard owns the block (its memory stays the clipboard's).
HGLOBAL GlobalFree(HGLOBAL block);

namespace platform {

// Whether the handle names a block that has not been freed.
bool IsLiveGlobalBlock(HGLOBAL block);

// The clipboard's hold on blocks handed to it: a claimed block refuses GlobalFree until it is
// released. Claiming fails, with ERROR_INVALID_HANDLE, for a freed, unknown or already claimed
// block.
bool ClaimGlobalBlock(HGLOBAL block);
// Releases a claimed block and frees it.
void FreeClaimedGlobalBlock(HGLOBAL block);

}
