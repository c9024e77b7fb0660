/*
 * Builds the central group of five guides and the one window that shows them. Create makes the
 * guides, joins their regions with a diamond-shaped base and sizes the window to the result.
 * Changing a guide's visibility marks the window as out of date, and the next Show that displays
 * the group replaces it while keeping the guides.
 */
#include "frames/docking/CSmartDockingGroupGuidesManagerEx.h"

#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/core/ScaledPixels.h"
#include "platform/mfc/docking/CSmartDockingInfo.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"

const CRuntimeClass CSmartDockingGroupGuidesManagerEx::kRuntimeClass =
    CreatableRuntimeClassFor<CSmartDockingGroupGuidesManagerEx, CSmartDockingGroupGuidesManager>(
        "CSmartDockingGroupGuidesManagerEx");

CSmartDockingGroupGuidesManagerEx::CSmartDockingGroupGuidesManagerEx() = default;

CSmartDockingGroupGuidesManagerEx::~CSmartDockingGroupGuidesManagerEx()
{
    // The window holds a pointer to this manager, so it is destroyed while the guides and the
    // regions still exist.
    Destroy();
}

void CSmartDockingGroupGuidesManagerEx::Create(CWnd* owner)
{
    if (m_bCreated)
        return;
    const int tile = ScaledPixels(kTile);
    // CombineRgn needs an existing target region, so the union starts out empty.
    platform::GdiHandle<HRGN> all(::CreateRectRgn(0, 0, 0, 0));
    // Sides 4 to 8 are stored at indexes 0 to 4.
    for (int side = 4; side <= 8; ++side) {
        auto& guide = m_guidesEx[side - 4];
        guide = std::make_unique<CSmartDockingGroupGuideEx>();
        guide->Create(side, this, tile);
        ::CombineRgn(all.Get(), all.Get(), guide->GetRegion(), RGN_OR);
    }
    // The base: the diamond through the middles of the edges of the guides' box, shrunk by the
    // offset.
    CRect base;
    ::GetRgnBox(all.Get(), &base);
    const int offset = CSmartDockingInfo::Get().m_nCentralGroupOffset;
    base.DeflateRect(offset, offset);
    const CPoint centre = base.CenterPoint();
    // For a box from 0 to 100 both ways and an offset of 10, the base spans 10 to 90 and the
    // corners are 10,50, then 50,90, then 90,50, then 50,10.
    const POINT diamond[] = {
        {base.left, centre.y}, {centre.x, base.bottom}, {base.right, centre.y}, {centre.x, base.top}};
    m_baseRegion.Reset(::CreatePolygonRgn(diamond, 4, WINDING));
    ::CombineRgn(all.Get(), all.Get(), m_baseRegion.Get(), RGN_OR);
    CRect bounds;
    ::GetRgnBox(all.Get(), &bounds);
    // After a failure m_bCreated stays false, so Create can be called again and builds the guides
    // and regions anew.
    if (!CreateGroupWindow(bounds, owner))
        return;
    m_bCreated = TRUE;
    m_bLayered = TRUE;
}

BOOL CSmartDockingGroupGuidesManagerEx::CreateGroupWindow(const CRect& rect, CWnd* owner)
{
    if (!m_wndGuidesEx.Create(rect, owner, this))
        return FALSE;
    // Counts successful creations, including those made by Show.
    ++m_windowCreations;
    return TRUE;
}

void CSmartDockingGroupGuidesManagerEx::Destroy()
{
    if (m_wndGuidesEx.GetSafeHwnd() != nullptr)
        m_wndGuidesEx.DestroyWindow();
    CSmartDockingGroupGuidesManager::Destroy();
}

void CSmartDockingGroupGuidesManagerEx::Show(BOOL show)
{
    if (m_wndGuidesEx.GetSafeHwnd() == nullptr)
        return;
    if (show && m_recreate) {
        // The window is made again where it was, for the same owner.
        CRect rect;
        // The rectangle and the owner are read before the window is destroyed, because its handle
        // is of no use afterwards.
        m_wndGuidesEx.GetWindowRect(&rect);
        CWnd* owner = CWnd::FromHandle(::GetWindow(m_wndGuidesEx.GetSafeHwnd(), GW_OWNER));
        m_wndGuidesEx.DestroyWindow();
        if (!CreateGroupWindow(rect, owner)) {
            // Clearing the flag lets a later Create build the group again instead of returning
            // early.
            m_bCreated = FALSE;
            return;
        }
        m_recreate = false;
    }
    // Shown above everything without moving or sizing it, as the library's group is.
    CSmartDockingGroupGuidesManager::Show(show);
}

CSmartDockingGroupGuide* CSmartDockingGroupGuidesManagerEx::GetGuide(int side)
{
    return GetGuideEx(side);
}

CSmartDockingGroupGuideEx* CSmartDockingGroupGuidesManagerEx::GetGuideEx(int side) const
{
    // The result is also null for a valid side before Create has made the guides.
    return side >= 4 && side <= 8 ? m_guidesEx[side - 4].get() : nullptr;
}

void CSmartDockingGroupGuidesManagerEx::SetGuideVisible(int side, BOOL visible, BOOL redraw)
{
    CSmartDockingGroupGuideEx* guide = GetGuideEx(side);
    // Sides outside 4 to 8, and guides not made yet, go to the library's group.
    if (guide == nullptr) {
        CSmartDockingGroupGuidesManager::SetGuideVisible(side, visible, redraw);
        return;
    }
    // Setting the same visibility again must not mark the window, or the next Show would replace
    // it for nothing.
    if (guide->IsVisible() == visible)
        return;
    m_recreate = true;
    guide->SetVisible(visible, redraw);
}
