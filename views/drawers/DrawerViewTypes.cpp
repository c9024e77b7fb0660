/*
 * Answers whether a view has a live window and whether its type matches one of a list.
 */
#include "views/drawers/DrawerViewTypes.h"

#include "views/base/CBaseView.h"

#include <algorithm>

namespace views {

bool IsOfViewTypes(std::uint32_t kind, std::initializer_list<frames::ViewType> types)
{
    // One match is enough; an empty list matches nothing.
    return std::any_of(types.begin(), types.end(),
                       [kind](frames::ViewType type) { return frames::HasViewTypeBits(kind, type); });
}

bool HasViewWindow(CBaseView* view)
{
    return view != nullptr && ::IsWindow(view->m_hWnd) != FALSE;
}

bool IsWindowOfViewTypes(CBaseView* view, std::initializer_list<frames::ViewType> types)
{
    // The window test comes first because it also rejects null before GetViewType is called.
    return HasViewWindow(view) && IsOfViewTypes(view->GetViewType(), types);
}

}
