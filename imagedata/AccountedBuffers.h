#pragma once
// A look at where the pools' memory lies: every buffer accounted to the objects in each pool's
// list, for the memory map and statistics.
#include "imagedata/Membership.h"
#include "imagedata/PoolReference.h"

#include <functional>

namespace ManagedMemory {

// Under the memory lock, hands each accounted buffer of every object in the pools' lists to
// `visit` with the pool it lies in: the sources pool, then the displayed and the processing
// pool. `visit` runs under the memory lock and must take no lock that comes before it. An
// exception out of `visit` ends the visit of that object only; the next object is visited.
void VisitAccountedBuffers(const std::function<void(PoolReference, const AccountedBuffer&)>& visit);

}
