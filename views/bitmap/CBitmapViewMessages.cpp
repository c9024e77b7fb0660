// Owner: the bitmap view's input. The message and notification maps of bitmap views; the image
// views chain theirs to these.
#include "views/bitmap/CBitmapView.h"

#include <cstdint>

namespace {

// The notification codes a bitmap view answers, by number: the application's table names some of
// them after other uses of the same code.
constexpr std::uint32_t kActiveViewChanged = 3;
constexpr std::uint32_t kCorrelationsChanged = 68;
constexpr std::uint32_t kCutLineSourcesChanged = 93;
constexpr std::uint32_t kActionCodeChanged = 2;
constexpr std::uint32_t kStructureRedraws[] = {96, 99, 94, 97};
constexpr std::uint32_t kStructureChanged = 95;
constexpr std::uint32_t kStructureRemoved = 85;
constexpr std::uint32_t kKey = 15;
constexpr std::uint32_t kCursorRefresh = 98;

}

const MessageMap* CBitmapView::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CBitmapView::OnCreate>(),
        WindowMessageEntry<WM_MOUSEWHEEL, &CBitmapView::OnMouseWheel>(),
        WindowMessageEntry<WM_SIZE, &CBitmapView::OnSize>(),
        WindowMessageEntry<WM_RBUTTONDOWN, &CBaseView::OnRButtonDown>(),
        // The label box of a new measurement reports its text.
        MessageEntry<WM_USER + 2, &CBitmapView::OnLabelEntered>(),
    };
    static constexpr MessageMap map{&CBaseView::GetThisMessageMap, entries};
    return &map;
}

const NotificationMap& CBitmapView::GetNotificationMap() const
{
    if (m_endingAsView && m_registeredNotificationMap != nullptr)
        return *m_registeredNotificationMap;
    static constexpr NotificationMapEntry entries[] = {
        NotificationEntry<&CBitmapView::OnActiveViewNotification>(kActiveViewChanged),
        NotificationEntry<&CBitmapView::OnCorrelationsNotification>(kCorrelationsChanged),
        NotificationEntry<&CBitmapView::OnCutLineSourcesNotification>(kCutLineSourcesChanged),
        NotificationEntry<&CBitmapView::OnActionCodeNotification>(kActionCodeChanged),
        NotificationEntry<&CBitmapView::OnStructureRedrawNotification>(kStructureRedraws[0]),
        NotificationEntry<&CBitmapView::OnStructureRedrawNotification>(kStructureRedraws[1]),
        NotificationEntry<&CBitmapView::OnStructureRedrawNotification>(kStructureRedraws[2]),
        NotificationEntry<&CBitmapView::OnStructureRedrawNotification>(kStructureRedraws[3]),
        NotificationEntry<&CBitmapView::OnStructureChangedNotification>(kStructureChanged),
        NotificationEntry<&CBitmapView::OnStructureRemovedNotification>(kStructureRemoved),
        NotificationEntry<&CBitmapView::OnKeyNotification>(kKey),
        NotificationEntry<&CBitmapView::OnCursorRefreshNotification>(kCursorRefresh),
        kEndOfNotificationMap,
    };
    static const NotificationMap map{&CBaseView::GetNotificationMap(), entries};
    return map;
}
