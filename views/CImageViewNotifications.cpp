// The notifications an image view answers, and its lifecycle overrides that keep what it draws
// consistent.
#include "views/CImageView.h"

const NotificationMap& CImageView::GetNotificationMap() const
{
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    static constexpr NotificationMapEntry entries[] = {
        // A key held alone, announced by the keyboard hook of the view's thread.
        NotificationEntry<&CBitmapView::OnCtrlAlone>(NotificationCode::ControlKeyDown),
        NotificationEntry<&CBitmapView::OnCtrlAlone>(NotificationCode::ControlKeyUp),
        NotificationEntry<&CBitmapView::OnShiftAlone>(NotificationCode::ShiftKeyDown),
        NotificationEntry<&CBitmapView::OnShiftAlone>(NotificationCode::ShiftKeyUp),
        NotificationEntry<&CBitmapView::OnEscapeAloneEnded>(NotificationCode::EscapeKeyUp),
        NotificationEntry<&CBitmapView::OnEscapeAlone>(NotificationCode::EscapeKeyDown),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CBitmapView::GetNotificationMap(), entries};
    return map;
}
