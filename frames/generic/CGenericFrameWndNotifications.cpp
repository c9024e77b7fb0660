// The generic frame's notification handlers and its measurements list.
#include "app/notify/NotificationCode.h"
#include "frames/generic/CGenericFrameWnd.h"

const NotificationMap& CGenericFrameWnd::GenericNotificationMap()
{
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CGenericFrameWnd::OnRepaintForSeries>(NotificationCode::MeasurementsChanged),
        NotificationEntry<&CGenericFrameWnd::OnToolWindowOpenedElsewhere>(NotificationCode::SingleDialogOpened),
        NotificationEntry<&CGenericFrameWnd::OnRegistrationsChanged>(NotificationCode::CorrelationsChanged),
        NotificationEntry<&CGenericFrameWnd::OnRegistrationsChanged>(NotificationCode::CorrelationEditEnded),
        NotificationEntry<&CGenericFrameWnd::OnSeriesChangedNotification>(NotificationCode::ObjectDisplayChanged),
        NotificationEntry<&CGenericFrameWnd::OnMeasurementsChanged>(NotificationCode::MeasurementListChanged),
        NotificationEntry<&CGenericFrameWnd::OnSeriesSplit>(NotificationCode::SeriesChanged),
        NotificationEntry<&CGenericFrameWnd::OnThumbnailOrderChanged>(NotificationCode::StudySortOrderChanged),
        NotificationEntry<&CGenericFrameWnd::OnThumbnailDisplayChanged>(NotificationCode::SeriesSortOrderChanged),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CNotificationTarget::RootNotificationMap(), entries};
    return map;
}

const NotificationMap& CGenericFrameWnd::GetNotificationMap() const
{
    return GenericNotificationMap();
}

void CGenericFrameWnd::OnRepaintForSeries(UINT_PTR, UINT_PTR) {}
void CGenericFrameWnd::OnToolWindowOpenedElsewhere(UINT_PTR, UINT_PTR) {}
void CGenericFrameWnd::OnRegistrationsChanged(UINT_PTR, UINT_PTR) {}
void CGenericFrameWnd::OnSeriesChangedNotification(UINT_PTR, UINT_PTR) {}
void CGenericFrameWnd::OnMeasurementsChanged(UINT_PTR, UINT_PTR) {}
void CGenericFrameWnd::OnSeriesSplit(UINT_PTR, UINT_PTR) {}
void CGenericFrameWnd::OnThumbnailOrderChanged(UINT_PTR, UINT_PTR) {}
void CGenericFrameWnd::OnThumbnailDisplayChanged(UINT_PTR, UINT_PTR) {}

void CGenericFrameWnd::ShowMeasurementsList(bool) {}
