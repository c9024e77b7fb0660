#include "objectmodel/IsSameImage.h"

#include "objectmodel/Image.h"

namespace odm {

bool IsSameImage(const Image* a, const Image* b)
{
    if (a == nullptr || b == nullptr)
        return false;
    // The same object needs no lock; the link is read under both.
    return a == b || a->IsSameOrReplacement(b);
}

}
