/*
 * Starts a record in its home pool with one reference and deletes it with the last.
 */
#include "imagedata/Membership.h"
#include "imagedata/Pool.h"

namespace ManagedMemory {

Membership::Membership(PoolReference home) noexcept
    : homePool(home), targetPool(home), currentPool(&Pool::Get(home))
{
}

void Membership::Release() noexcept
{
    if (m_count.fetch_sub(1) == 1)
        delete this;
}

}
