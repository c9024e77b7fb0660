#pragma once
// The child argument accessibility clients pass: a 32-bit integer naming child `id` (0 the
// object itself).
#include "platform/access/Variant.h"

namespace qvtest {

inline VARIANT Child(LONG id)
{
    return platform::VariantOfLong(id);
}

}
