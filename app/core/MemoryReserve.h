#pragma once
// The emergency reserve: a block set aside at start-up that the first failing allocation of the
// process frees, so that the allocation succeeds on its retry. Only allocations through new
// reach it; the C library offers no hook for a failing malloc.

// Sets the reserve aside (once) and installs OnOutOfMemory as the new-handler.
void InstallMemoryReserve();
// The new-handler: frees the reserve and returns, so that the allocation is retried; once the
// reserve is gone, throws std::bad_alloc, so the allocation fails as it would without it.
void OnOutOfMemory();
// Whether the reserve is still set aside.
bool MemoryReserveHeld();
