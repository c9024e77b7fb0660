#include "app/notify/NotificationPools.h"

namespace NotificationPools {

// Never destroyed: records may be given back by threads that end after the program's static
// objects are gone.
FixedBlockPool& Receivers()
{
    static FixedBlockPool& pool = *new FixedBlockPool(48, 1024);
    return pool;
}

FixedBlockPool& ReceiverMapNodes()
{
    static FixedBlockPool& pool = *new FixedBlockPool(88, 1024);
    return pool;
}

FixedBlockPool& Entries()
{
    static FixedBlockPool& pool = *new FixedBlockPool(88, 100);
    return pool;
}

FixedBlockPool& Windows()
{
    static FixedBlockPool& pool = *new FixedBlockPool(240, 10);
    return pool;
}

FixedBlockPool& ThreadMapNodes()
{
    static FixedBlockPool& pool = *new FixedBlockPool(48, 1024);
    return pool;
}

}
