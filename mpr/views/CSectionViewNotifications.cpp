// The notifications a section view answers, and those it sends with itself as sender.
#include "mpr/views/CSectionView.h"

const NotificationMap& CSectionView::GetNotificationMap() const
{
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    static constexpr NotificationMapEntry entries[] = {
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CBitmapView::GetNotificationMap(), entries};
    return map;
}

INT_PTR CSectionView::OnControlKeyDown(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnControlKeyUp(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnEscapeKeyDown(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnEscapeKeyUp(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnViewModeChanged(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnCprPathAdded(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnCprPathEdited(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnCprPositionSelected(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnObjectReplaced(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}
INT_PTR CSectionView::OnSeriesDisplaySettingsChanged(UINT_PTR /*first*/, UINT_PTR /*second*/)
{
    return 0;
}

void CSectionView::SendViewNotification(std::uint32_t /*code*/) {}
