#pragma once
// The program's per-thread variables live in one storage block per thread, reached through a
// single thread-local slot of the platform. A block is made (or taken back from an ended
// thread) on a thread's first access, starts with every byte zero, has its variables' clean-up
// run when the thread ends, and is then parked for reuse once that thread is truly gone.
#include <cstddef>

namespace threadlocal {

class ThreadStorage {
public:
    // Bytes of the data area of every block.
    static constexpr std::size_t kDataSize = 16 * 1024;

    // Static initialisation: a fixed place for a variable in every block. Aborts the process
    // when the data area is full, since the layout is fixed when the program is built.
    static std::size_t Reserve(std::size_t size, std::size_t alignment);

    // The address of the variable at `offset` in the calling thread's block; the block is
    // obtained first when the thread has none. Null only when memory is exhausted.
    static void* VariableAddress(std::size_t offset);

    // The calling thread's clean-up of a variable, run when the thread ends, latest registered
    // first. `variable` is the variable's address in the calling thread's block.
    using Cleanup = void (*)(void* variable);
    static void RegisterCleanup(Cleanup cleanup, void* variable);

    // The slot index, for tests: -1 until the first block was installed.
    static long SlotIndex();
};

}
