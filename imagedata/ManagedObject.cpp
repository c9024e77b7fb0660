/*
 * Ties an object's buffers and its place in the least-recently-used list to a memory pool. Pool
 * links and accounting live in a Membership that tokens are also given, and changes to them are
 * made under the memory lock. Buffers are recorded by Account, while Touch carries out pool
 * changes and starts eviction.
 */
#include "imagedata/ManagedObject.h"
#include "imagedata/Membership.h"
#include <cstdlib>
#include <iterator>
#include <limits>
#include <mutex>
#include <new>

namespace ManagedMemory {
namespace {

// Must stay a power of two: AllocateToken rounds with a bit mask.
constexpr std::uint64_t kBufferAlignment = 64;

void FreeAligned(void* data) { std::free(data); }

}

// The hook points back at its object so that a pool walking its list can reach it.
ManagedObject::ManagedObject(PoolReference pool) : m_membership(new Membership(pool))
{
    m_hook.object = this;
}

ManagedObject::~ManagedObject()
{
    // Leaves the list first, so no pool can find a half-destroyed object there.
    Unlink();
    m_membership->Release();
}

void ManagedObject::Touch()
{
    std::lock_guard lock(MemoryLock());
    // Taken out of the old list before the membership moves, then linked into the target's.
    Pool::Unlink(*this);
    Pool& target = Pool::Get(m_membership->targetPool);
    if (m_membership->currentPool != &target)
        m_membership->currentPool->MoveMembershipTo(target, *m_membership);
    target.LinkFront(*this);
    // Checked after linking at the front, so this object already counts as the most recently used
    // when eviction starts.
    if (target.used > target.limit)
        target.Evict();
}

Token ManagedObject::AllocateToken(std::uint64_t size)
{
    // aligned_alloc wants a multiple of the alignment; a size that cannot be rounded up is
    // as impossible to allocate as one the heap refuses.
    if (size == 0 || size > std::numeric_limits<std::size_t>::max() - (kBufferAlignment - 1))
        return Token();
    // 100 bytes become 163 & ~63 = 128; 64 stays 64. Only the requested size is accounted, not the
    // rounded one.
    const std::size_t rounded = (size + kBufferAlignment - 1) & ~(kBufferAlignment - 1);
    void* data = std::aligned_alloc(kBufferAlignment, rounded);
    if (data == nullptr)
        return Token();
    try {
        return Account(size, data, &FreeAligned);
    } catch (...) {
        // No token took the buffer over.
        FreeAligned(data);
        throw;
    }
}

Token ManagedObject::CreateToken(std::uint64_t size, void* data, ReleaseFunction release)
{
    // An empty buffer is not recorded, but its token still carries `data` and `release`.
    if (size == 0)
        return Token(m_membership, 0, data, release);
    return Account(size, data, release);
}

Token ManagedObject::Account(std::uint64_t size, void* data, ReleaseFunction release)
{
    std::lock_guard lock(MemoryLock());
    // Recorded first, so that a failing record accounts nothing.
    m_membership->accounted.push_back({data, size});
    try {
        m_membership->currentPool->Account(*m_membership, size);
    } catch (...) {
        auto& accounted = m_membership->accounted;
        // Searched from the newest entry, as the one to undo was just appended. A reverse
        // iterator's base lies one element further on, hence the std::next before erasing.
        for (auto entry = accounted.rbegin(); entry != accounted.rend(); ++entry) {
            if (entry->data == data && entry->size == size) {
                accounted.erase(std::next(entry).base());
                break;
            }
        }
        throw;
    }
    return Token(m_membership, size, data, release);
}

void ManagedObject::Unlink()
{
    std::lock_guard lock(MemoryLock());
    Pool::Unlink(*this);
}

void ManagedObject::SetTargetPool(PoolReference pool)
{
    {
        std::lock_guard lock(MemoryLock());
        if (m_membership->targetPool == pool)
            return;
        m_membership->targetPool = pool;
    }
    // Outside the block above, because Touch takes the memory lock itself. It performs the actual
    // move.
    Touch();
}

void ManagedObject::ResetTargetPool() { SetTargetPool(m_membership->homePool); }

PoolReference ManagedObject::TargetPool() const
{
    std::lock_guard lock(MemoryLock());
    return m_membership->targetPool;
}

Pool& ManagedObject::CurrentPool() const
{
    std::lock_guard lock(MemoryLock());
    return *m_membership->currentPool;
}

std::uint64_t ManagedObject::AccountedBytes() const
{
    std::lock_guard lock(MemoryLock());
    return m_membership->bytes;
}

void ManagedObject::ForEachAccountedBuffer(const std::function<void(const AccountedBuffer&)>& visit) const
{
    // Takes no lock itself; `visit` must not add or remove buffers, which would invalidate the
    // iteration.
    for (const AccountedBuffer& buffer : m_membership->accounted)
        visit(buffer);
}

bool ManagedObject::IsLinked() const
{
    std::lock_guard lock(MemoryLock());
    return m_hook.IsLinked();
}

}
