#include "app/tables/FixedBlockPool.h"

#include <new>

namespace {

constexpr std::size_t kAlignment = 16;

}

// A block's header keeps the chain; its elements follow, aligned to 16 bytes.
struct FixedBlockPool::Block {
    Block* next;
};

FixedBlockPool::FixedBlockPool(std::uint32_t size, std::uint32_t count)
    : m_elementSize(size < kAlignment ? static_cast<std::uint32_t>(kAlignment)
                                      : static_cast<std::uint32_t>((size + kAlignment - 1) & ~(kAlignment - 1))),
      m_elementsPerBlock(count < 2 ? 64u : count)
{
}

FixedBlockPool::~FixedBlockPool()
{
    Block* block = m_blocks;
    while (block != nullptr) {
        Block* next = block->next;
        ::operator delete(static_cast<void*>(block), std::align_val_t{kAlignment});
        block = next;
    }
}

void* FixedBlockPool::Allocate()
{
    if (void* element = m_free.Pop())
        return element;
    std::lock_guard guard(m_growLock);
    // Another thread may have grown the pool for the same shortage while this one waited.
    if (void* element = m_free.Pop())
        return element;
    for (;;) {
        Grow();
        // Other threads may take the whole new block before this one pops.
        if (void* element = m_free.Pop())
            return element;
    }
}

void FixedBlockPool::Grow()
{
    const std::size_t bytes = kAlignment + std::size_t{m_elementSize} * m_elementsPerBlock;
    auto* block = static_cast<Block*>(::operator new(bytes, std::align_val_t{kAlignment}));
    block->next = m_blocks;
    m_blocks = block;
    auto* first = reinterpret_cast<std::byte*>(block) + kAlignment;
    for (std::uint32_t i = 0; i < m_elementsPerBlock; ++i)
        m_free.Push(first + std::size_t{i} * m_elementSize);
}

void FixedBlockPool::Release(void* element) noexcept
{
    if (element != nullptr)
        m_free.Push(element);
}

std::size_t FixedBlockPool::BlockCount() const
{
    std::lock_guard guard(m_growLock);
    std::size_t count = 0;
    for (const Block* block = m_blocks; block != nullptr; block = block->next)
        ++count;
    return count;
}
