// The shared colour-map choice. The map a replaced choice held is released after the lock is
// left, so that no counted object ends while the state's lock is held.
#include "app/state/Global_C.h"

#include <utility>

void Global_C::SetSharedColorMap(const ColorMaps::ColorMap& choice)
{
    ColorMaps::ColorMap replaced(choice);
    {
        std::lock_guard guard(m_lock);
        std::swap(m_sharedColorMap, replaced);
    }
}

ColorMaps::ColorMap Global_C::GetSharedColorMap()
{
    std::lock_guard guard(m_lock);
    return m_sharedColorMap;
}
