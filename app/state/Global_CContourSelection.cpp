// The selected contour of a structure. The structure a replaced selection held is released
// after the lock is left: the last reference may end the structure, whose end may come back here.
#include "app/state/Global_C.h"

#include <utility>

void Global_C::SetSelectedContour(const ContourRef_C& contour)
{
    ContourRef_C replaced(contour);
    {
        std::lock_guard guard(m_lock);
        std::swap(m_selectedContour, replaced);
    }
}

void Global_C::ClearSelectedContour()
{
    SetSelectedContour(ContourRef_C{});
}

ContourRef_C Global_C::GetSelectedContour()
{
    std::lock_guard guard(m_lock);
    return m_selectedContour;
}
