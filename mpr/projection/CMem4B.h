#pragma once
// Raw memory blocks freed together: work memory whose pieces all die at one moment (the end of a
// task, the end of a job) is taken from one of these and released in one call.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

class CMem4B {
public:
    CMem4B() = default;
    CMem4B(const CMem4B&) = delete;
    CMem4B& operator=(const CMem4B&) = delete;
    virtual ~CMem4B() { ReleaseBlocks(); }

    // A block of `size` bytes, its address a multiple of 4 when `aligned` (4 bytes more are
    // taken for that). Null when the memory cannot be had. Valid until FreeAll.
    void* Allocate(std::size_t size, bool aligned)
    {
        const std::size_t total = size + (aligned ? 4 : 0);
        void* block = std::malloc(total == 0 ? 1 : total);
        if (block == nullptr)
            return nullptr;
        try {
            m_blocks.push_back(block);
        } catch (...) {
            std::free(block);
            return nullptr;
        }
        if (!aligned)
            return block;
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        return reinterpret_cast<void*>((address + 3) & ~static_cast<std::uintptr_t>(3));
    }

    // Frees every block. Derived owners of other work memory free theirs here too.
    virtual void FreeAll() { ReleaseBlocks(); }

protected:
    void ReleaseBlocks() noexcept
    {
        for (void* block : m_blocks)
            std::free(block);
        m_blocks.clear();
    }

private:
    std::vector<void*> m_blocks;
};
