#include "workspace/layouts/Layouts.h"

namespace Layouts {

MAMMO_INFO::MAMMO_INFO(std::int32_t, std::int32_t) {}

MAMMO_INFO MAMMO_INFO::FromLayout(const LAYOUTINFO*, const PositionCallback&)
{
    MAMMO_INFO info;
    info.status = kNoLayout;
    return info;
}

}
