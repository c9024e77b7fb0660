#include "workspace/layouts/Layouts.h"

namespace Layouts {

std::unique_ptr<LAYOUTINFO> LAYOUTINFO::Flatten() const
{
    return nullptr;
}

}
