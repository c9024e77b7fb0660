#include "core/events/ThreadStorage.h"

#include "platform/threads/ThreadExit.h"
#include "platform/threads/Threads.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <new>
#include <vector>

namespace threadlocal {
namespace {

struct Block {
    Block* next = nullptr;                       // link while parked
    HANDLE owner = INVALID_HANDLE_VALUE;         // the thread that last used the block
    std::vector<std::pair<ThreadStorage::Cleanup, void*>> cleanups;
    alignas(std::max_align_t) unsigned char data[ThreadStorage::kDataSize];
};

std::atomic<long> g_slot{-1};
std::atomic<std::size_t> g_reserved{0};

// Blocks of ended (or ending) threads. Touched only when a thread starts or ends, so a plain
// lock costs nothing worth avoiding.
std::mutex g_parkedLock;   // Guards g_parked.
Block* g_parked = nullptr;

bool OwnerHasEnded(Block& block)
{
    if (block.owner == INVALID_HANDLE_VALUE)
        return true;
    if (WaitForSingleObject(block.owner, 0) != WAIT_OBJECT_0)
        return false;
    CloseHandle(block.owner);
    block.owner = INVALID_HANDLE_VALUE;
    return true;
}

// The head of the parked list when its thread has ended; a block whose thread is still
// finishing goes back and nothing is taken.
Block* TakeReusable()
{
    std::lock_guard guard(g_parkedLock);
    Block* head = g_parked;
    if (head == nullptr || !OwnerHasEnded(*head))
        return nullptr;
    g_parked = head->next;
    head->next = nullptr;
    return head;
}

void Park(Block* block)
{
    std::lock_guard guard(g_parkedLock);
    block->next = g_parked;
    g_parked = block;
}

Block* CurrentBlock()
{
    const long slot = g_slot.load();
    return slot < 0 ? nullptr : static_cast<Block*>(TlsGetValue(static_cast<DWORD>(slot)));
}

void OnThreadExit()
{
    while (Block* ended = TakeReusable())
        delete ended;

    Block* block = CurrentBlock();
    if (block == nullptr)
        return;
    // Clean-ups may touch other per-thread variables, which may register more clean-ups.
    while (!block->cleanups.empty()) {
        const auto [cleanup, variable] = block->cleanups.back();
        block->cleanups.pop_back();
        cleanup(variable);
    }
    TlsSetValue(static_cast<DWORD>(g_slot.load()), nullptr);
    HANDLE self = nullptr;
    if (DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &self, 0, FALSE,
                        DUPLICATE_SAME_ACCESS))
        block->owner = self;
    Park(block);
}

Block* ObtainBlock()
{
    static std::once_flag registered;
    std::call_once(registered, [] {
        platform::AddThreadExitCallback(platform::ThreadExitStage::ProgramData, OnThreadExit);
    });

    Block* block = TakeReusable();
    if (block == nullptr) {
        block = new (std::nothrow) Block;
        if (block == nullptr)
            return nullptr;
    }
    std::memset(block->data, 0, sizeof block->data);
    block->cleanups.clear();

    long slot = g_slot.load();
    if (slot < 0) {
        const DWORD fresh = TlsAlloc();
        if (fresh == TLS_OUT_OF_INDEXES) {
            Park(block);
            return nullptr;
        }
        long expected = -1;
        if (g_slot.compare_exchange_strong(expected, static_cast<long>(fresh)))
            slot = static_cast<long>(fresh);
        else {
            TlsFree(fresh);   // another thread installed its slot first
            slot = expected;
        }
    }
    TlsSetValue(static_cast<DWORD>(slot), block);
    platform::EnsureThreadExitNotification();
    return block;
}

}

std::size_t ThreadStorage::Reserve(std::size_t size, std::size_t alignment)
{
    std::size_t current = g_reserved.load();
    for (;;) {
        const std::size_t offset = (current + alignment - 1) / alignment * alignment;
        if (offset + size > kDataSize) {
            std::fputs("thread storage: the per-thread data area is too small for the program's variables\n", stderr);
            std::abort();
        }
        if (g_reserved.compare_exchange_weak(current, offset + size))
            return offset;
    }
}

void* ThreadStorage::VariableAddress(std::size_t offset)
{
    Block* block = CurrentBlock();
    if (block == nullptr)
        block = ObtainBlock();
    return block == nullptr ? nullptr : block->data + offset;
}

void ThreadStorage::RegisterCleanup(Cleanup cleanup, void* variable)
{
    Block* block = CurrentBlock();
    if (block != nullptr)
        block->cleanups.emplace_back(cleanup, variable);
}

long ThreadStorage::SlotIndex()
{
    return g_slot.load();
}

}
