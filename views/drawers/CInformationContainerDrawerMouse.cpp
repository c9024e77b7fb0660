// The view's mouse events handed to the children of a container that take the mouse.
#include "views/drawers/CInformationContainerDrawer.h"

#include <algorithm>

namespace views {

template <typename Event>
UINT CInformationContainerDrawer::Dispatch(Event event)
{
    // A child's event may run a modal loop whose messages rebuild the view's drawers, deleting
    // this container: then nothing of it is touched again, here or in an enclosing dispatch.
    bool deleted = false;
    bool* const enclosing = m_deleted;
    m_deleted = &deleted;
    UINT bits = 0;
    for (CMouseDrawer* child : m_mouseChildren) {
        bits |= event(*child);
        if (deleted) {
            if (enclosing != nullptr)
                *enclosing = true;
            return bits;
        }
        if ((bits & MOUSE_HANDLED) != 0)
            break;
    }
    m_deleted = enclosing;
    m_lastMouseResult = bits;
    return bits;
}

UINT CInformationContainerDrawer::OnLButtonDblClk(UINT flags, POINT point)
{
    return Dispatch([&](CMouseDrawer& child) { return child.OnLButtonDblClk(flags, point); });
}

UINT CInformationContainerDrawer::OnLButtonDown(UINT flags, POINT point)
{
    return Dispatch([&](CMouseDrawer& child) { return child.OnLButtonDown(flags, point); });
}

UINT CInformationContainerDrawer::OnLButtonUp(UINT flags, POINT point)
{
    return Dispatch([&](CMouseDrawer& child) { return child.OnLButtonUp(flags, point); });
}

UINT CInformationContainerDrawer::OnMouseMove(UINT flags, POINT point)
{
    return Dispatch([&](CMouseDrawer& child) { return child.OnMouseMove(flags, point); });
}

UINT CInformationContainerDrawer::OnMouseLeave()
{
    return Dispatch([](CMouseDrawer& child) { return child.OnMouseLeave(); });
}

UINT CInformationContainerDrawer::OnTimer(UINT_PTR id)
{
    return Dispatch([&](CMouseDrawer& child) { return child.OnTimer(id); });
}

bool CInformationContainerDrawer::IsHot()
{
    return std::ranges::any_of(m_mouseChildren, [](CMouseDrawer* child) { return child->IsHot(); });
}

bool CInformationContainerDrawer::HasActiveItem() const
{
    return std::ranges::any_of(m_mouseChildren, [](CMouseDrawer* child) { return child->IsHot(); });
}

bool CInformationContainerDrawer::WantsRedraw() const
{
    return (m_lastMouseResult & MOUSE_REDRAW) != 0;
}

std::uint32_t CInformationContainerDrawer::GetInformationState() const
{
    return HasActiveItem() ? kHoverStateBit : 0;
}

}
