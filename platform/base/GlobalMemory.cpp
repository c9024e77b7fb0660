#include "platform/base/GlobalMemory.h"

#include "platform/base/LastError.h"

#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <unordered_map>

namespace {

struct Block {
    std::unique_ptr<std::byte[]> memory;
    SIZE_T size = 0;
    unsigned locks = 0;
    bool claimed = false;   // held by the clipboard
};

struct BlockTable {
    std::mutex lock;   // Guards every member.
    // Handle values count up in steps of 4 from an odd-looking base, so that a handle is never
    // taken for a pointer and never comes back after its block is freed.
    std::uintptr_t next = 0x10004;
    std::unordered_map<std::uintptr_t, Block> blocks;
};

BlockTable& Table()
{
    static BlockTable& table = *new BlockTable;
    return table;
}

std::uintptr_t KeyOf(HGLOBAL block)
{
    return reinterpret_cast<std::uintptr_t>(block);
}

// The live block of a handle, under the table's lock; null with ERROR_INVALID_HANDLE.
Block* Find(BlockTable& table, HGLOBAL handle)
{
    const auto found = table.blocks.find(KeyOf(handle));
    if (found == table.blocks.end()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return &found->second;
}

}

HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes)
{
    if ((flags & GMEM_MOVEABLE) == 0 || (flags & ~GHND) != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // A block of no bytes still has memory of its own, so that locking it answers a pointer.
    std::unique_ptr<std::byte[]> memory(new (std::nothrow) std::byte[bytes == 0 ? 1 : bytes]);
    if (!memory) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    if ((flags & GMEM_ZEROINIT) != 0)
        std::memset(memory.get(), 0, bytes == 0 ? 1 : bytes);
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    const std::uintptr_t key = table.next;
    table.next += 4;
    table.blocks.emplace(key, Block{std::move(memory), bytes, 0, false});
    return reinterpret_cast<HGLOBAL>(key);
}

LPVOID GlobalLock(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    Block* found = Find(table, block);
    if (found == nullptr)
        return nullptr;
    ++found->locks;
    return found->memory.get();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    Block* found = Find(table, block);
    if (found == nullptr)
        return FALSE;
    if (found->locks == 0) {
        SetLastError(ERROR_NOT_LOCKED);
        return FALSE;
    }
    if (--found->locks == 0) {
        SetLastError(ERROR_SUCCESS);
        return FALSE;
    }
    return TRUE;
}

SIZE_T GlobalSize(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    const Block* found = Find(table, block);
    return found != nullptr ? found->size : 0;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    std::unique_ptr<std::byte[]> memory;   // freed after the lock is let go
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    Block* found = Find(table, block);
    if (found == nullptr)
        return block;
    if (found->claimed) {
        SetLastError(ERROR_ACCESS_DENIED);
        return block;
    }
    memory = std::move(found->memory);
    table.blocks.erase(KeyOf(block));
    return nullptr;
}

namespace platform {

bool IsLiveGlobalBlock(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    return table.blocks.contains(KeyOf(block));
}

bool ClaimGlobalBlock(HGLOBAL block)
{
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    Block* found = Find(table, block);
    if (found == nullptr)
        return false;
    if (found->claimed) {
        SetLastError(ERROR_INVALID_HANDLE);
        return false;
    }
    found->claimed = true;
    return true;
}

void FreeClaimedGlobalBlock(HGLOBAL block)
{
    std::unique_ptr<std::byte[]> memory;   // freed after the lock is let go
    BlockTable& table = Table();
    std::lock_guard guard(table.lock);
    const auto found = table.blocks.find(KeyOf(block));
    if (found == table.blocks.end())
        return;
    memory = std::move(found->second.memory);
    table.blocks.erase(found);
}

}
