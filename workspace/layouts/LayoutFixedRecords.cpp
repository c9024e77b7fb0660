#include "workspace/layouts/LayoutByteReader.h"
#include "workspace/layouts/Layouts.h"

namespace Layouts {

bool VIEW::ReadFixed(LayoutByteReader&, std::int32_t)
{
    return false;
}

bool SEGMENT::ReadFixed(LayoutByteReader&, std::int32_t, std::int32_t)
{
    return false;
}

bool SCREEN::ReadFixed(LayoutByteReader&, std::int32_t)
{
    return false;
}

}
