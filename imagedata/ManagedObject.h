#pragma once
// Base of every object whose recomputable buffers count against a memory pool. The object
// enters its pool's least-recently-used list at its first Touch; when the pool goes over budget
// it is moved to the overflow pool or told to Release its buffers.
#include "imagedata/Pool.h"
#include "imagedata/PoolReference.h"
#include "imagedata/Token.h"
#include <cstdint>
#include <functional>

namespace ManagedMemory {
class Membership;
struct AccountedBuffer;

class ManagedObject {
public:
    explicit ManagedObject(PoolReference pool);
    ManagedObject(const ManagedObject&) = delete;
    ManagedObject& operator=(const ManagedObject&) = delete;
    virtual ~ManagedObject();

    // Frees the recomputable buffers. Called by the pool with the memory lock held, so an
    // override may take its own object's lock but no lock that comes before the memory lock.
    virtual void Release() = 0;
    // Marks the object as just used: moves it to its target pool when that changed, links it
    // at the front of its pool's list and evicts others when the pool is over its limit.
    virtual void Touch();

    // A 64-byte aligned buffer of `size` bytes accounted to this object's pool. When the
    // allocation fails (or size is 0) the token is empty and nothing is accounted: every caller
    // tests Token::IsEmpty and produces nothing rather than writing through a missing buffer.
    Token AllocateToken(std::uint64_t size);
    // Accounts an existing buffer; `release` (may be null) frees it when the token is released.
    Token CreateToken(std::uint64_t size, void* data, ReleaseFunction release);

    // Removes the object from its pool's list (it re-enters at its next Touch).
    void Unlink();
    // Accounts the object to another pool from its next Touch on; nothing happens when the
    // target is unchanged.
    void SetTargetPool(PoolReference pool);
    void ResetTargetPool();

    // For statistics and tests; read under the memory lock.
    PoolReference TargetPool() const;
    Pool& CurrentPool() const;
    std::uint64_t AccountedBytes() const;
    bool IsLinked() const;
    // Hands each buffer its live tokens account to `visit`, oldest first. Needs the memory lock
    // held, which guards the record: no object lock is needed to read it.
    void ForEachAccountedBuffer(const std::function<void(const AccountedBuffer&)>& visit) const;

private:
    friend class Pool;
    Token Account(std::uint64_t size, void* data, ReleaseFunction release);

    PoolListHook m_hook;        // Guarded by the memory lock.
    Membership* m_membership;   // One reference held for the object's lifetime.
};

}
