#include "views/drawers/CViewStatusDrawer.h"

#include "frames/neighbours/ViewTypes.h"
#include "frames/roles/PinState.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/IconFunctions.h"
#include "platform/mfc/core/CDC.h"
#include "platform/resources/ImageResources.h"
#include "platform/resources/ResourceModule.h"
#include "settings/BehaviourSettings.h"
#include "views/base/CBaseView.h"
#include "views/drawers/PixelsBlitGL.h"
#include "workspace/segments/CSegment.h"
#include "workspace/segments/CSegmentSyncGroup.h"

namespace views {

namespace {

constexpr int kIconSide = 32;

// A follower's icon by the kind of its link and whether the link is in effect here.
int FollowerIcon(bool automatic, bool active)
{
    const int icon = automatic ? CViewStatusDrawer::kAutomaticFollowerIcon : CViewStatusDrawer::kManualFollowerIcon;
    return active ? icon : icon + 1;
}

}

void CViewStatusDrawer::GetSize(RECT& size, CDC*)
{
    size = RECT{0, 0, 0, 0};
    if (m_view == nullptr)
        return;
    if (m_view->GetPinState() == PinState::ByUser) {
        size = RECT{0, 0, 20, 21};
        return;
    }
    const CSegment* segment = m_view->GetSegment();
    if (segment != nullptr && segment->IsPrimaryOrSecondary())
        size = RECT{0, 0, 22, 22};
}

int CViewStatusDrawer::GetIconId() const
{
    if (m_view == nullptr)
        return 0;
    // A view that keeps its content because another class took its cell is not the user's pin.
    if (m_view->GetPinState() == PinState::ByUser)
        return kPinnedIcon;
    CSegment* segment = m_view->GetSegment();
    if (segment == nullptr)
        return 0;
    // While only one view follows, only the views taking part in it carry the icon.
    const bool allViewsFollow = Settings::GetSyncAllViews();
    const PackedPosition cell = segment->GetViewGridPosition(m_view);
    if (const CSegmentSyncGroup* group = segment->GetSyncGroup()) {
        if (!allViewsFollow && cell != group->GetSyncViewKey())
            return 0;
        return kLeaderIcon;
    }
    CSegment* primary = segment->GetPrimarySegment();
    const CSegmentSyncGroup* primaryGroup = primary != nullptr ? primary->GetSyncGroup() : nullptr;
    if (primaryGroup == nullptr)
        return 0;
    const bool automatic = primaryGroup->GetLinkType(segment) == SyncLink::kAutomatic;
    const bool synced = primaryGroup->IsLinkSynced(segment);
    if (allViewsFollow)
        return FollowerIcon(automatic, synced && segment->IsInsideGrid(cell));
    if (cell != PackedPosition(0, 0))
        return 0;
    // The link is out of reach when the primary shows nothing at the cell the group follows.
    ISegmentView* followed = primary->FindView(primaryGroup->GetSyncViewKey());
    const bool reachable = followed != nullptr && primary->GetCellOfView(followed) != nullptr;
    return FollowerIcon(automatic, synced && reachable);
}

void CViewStatusDrawer::DrawAt(CDC* dc, const RECT& rect)
{
    if (m_view == nullptr || dc == nullptr || !IsVisible())
        return;
    const int id = GetIconId();
    if (id == 0)
        return;
    const auto icon = static_cast<HICON>(
        LoadImageW(AfxGetResourceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, kIconSide, kIconSide, 0));
    // A pack without the icon shows nothing.
    if (icon == nullptr)
        return;
    DrawIconEx(dc->GetSafeHdc(), rect.left, rect.top, icon, 0, 0, 0, nullptr, DI_NORMAL);
    DestroyIcon(icon);
}

void CViewStatusDrawer::DrawAtGL(CDC* dc, const RECT& rect)
{
    if (m_view == nullptr || !frames::HasViewTypeBits(m_view->GetViewType(), frames::ViewType::ThreeD))
        return;
    std::uint32_t* pixels = nullptr;
    const HBITMAP bitmap = RenderToBitmap(dc, rect, &pixels);
    if (bitmap == nullptr)
        return;
    DrawPixelsAtGL(rect, rect.right - rect.left, rect.bottom - rect.top, pixels);
    DeleteObject(bitmap);
}

}
