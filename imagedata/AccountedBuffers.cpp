/*
 * Walks the accounted buffers of the three pools and passes each to the caller's visitor.
 */
#include "imagedata/AccountedBuffers.h"
#include "imagedata/ManagedObject.h"
#include "imagedata/Pool.h"

#include <mutex>

namespace ManagedMemory {

void VisitAccountedBuffers(const std::function<void(PoolReference, const AccountedBuffer&)>& visit)
{
    // One hold spans all three pools, so no thread that needs this lock can change them between
    // one pool and the next.
    std::lock_guard lock(MemoryLock());
    for (const PoolReference reference :
         {PoolReference::Sources, PoolReference::Displayed, PoolReference::Processing}) {
        Pool::Get(reference).ForEachObject([&](ManagedObject& object) {
            try {
                object.ForEachAccountedBuffer([&](const AccountedBuffer& buffer) { visit(reference, buffer); });
            } catch (...) {
                // One object's failure leaves the others to be seen.
            }
        });
    }
}

}
