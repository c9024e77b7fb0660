/*
 * Holds the five central guides and their shared window, places the group over a rectangle and
 * finds the guide under the pointer. Create must succeed before Show or MoveTo has an effect. Most
 * window access goes through the virtual GetWindow and guide look-ups through the virtual
 * GetGuide, so a derived group can supply its own. Painting is immediate: Redraw returns after the
 * window has been updated.
 */
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"

#include "platform/mfc/core/ScaledPixels.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowTree.h"


const CRuntimeClass CSmartDockingGroupGuidesManager::kRuntimeClass =
    CreatableRuntimeClassFor<CSmartDockingGroupGuidesManager, CObject>("CSmartDockingGroupGuidesManager");

namespace {

// Halves rounding towards minus infinity: a group over a monitor left of the primary one lies
// at negative coordinates.
LONG HalfDown(LONG value)
{
    // Plain division rounds towards zero and would turn -5 into -2; this gives -3, while -4 still
    // gives -2. The rounding thus goes the same way on both sides of the origin.
    return value >= 0 ? value / 2 : -((-value + 1) / 2);
}

}

CSmartDockingGroupGuidesManager::CSmartDockingGroupGuidesManager() = default;

CSmartDockingGroupGuidesManager::~CSmartDockingGroupGuidesManager()
{
    // Closes the window while the guides still exist, since m_guides is destroyed before
    // m_wndGuides. From a destructor this class's own Destroy runs, not a derived override, and it
    // closes m_wndGuides rather than whatever GetWindow answers.
    Destroy();
}

void CSmartDockingGroupGuidesManager::Create(CWnd* owner)
{
    if (m_bCreated)
        return;
    const int tile = ScaledPixels(kTile);
    CRect bounds;
    for (int side = 4; side <= 8; ++side) {
        auto& guide = m_guides[side - 4];
        guide = std::make_unique<CSmartDockingGroupGuide>();
        guide->Create(side, this, tile);
        bounds.UnionRect(&bounds, &guide->GetRect());
    }
    // The union of the tiles sizes the window: with a tile of 32 it is (0, 0) to (96, 96). On
    // failure m_bCreated stays FALSE, so a later call makes the guides afresh and tries again.
    if (!m_wndGuides.Create(bounds, owner, this))
        return;
    m_bCreated = TRUE;
    m_bLayered = TRUE;
}

void CSmartDockingGroupGuidesManager::Destroy()
{
    if (m_wndGuides.GetSafeHwnd() != nullptr)
        m_wndGuides.DestroyWindow();
    m_bCreated = FALSE;
}

void CSmartDockingGroupGuidesManager::Show(BOOL show)
{
    if (GetWindow().GetSafeHwnd() == nullptr)
        return;
    if (!show) {
        GetWindow().ShowWindow(SW_HIDE);
        return;
    }
    ::SetWindowPos(GetWindow().GetSafeHwnd(), HWND_TOPMOST, 0, 0, 0, 0,
                   SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Redraw();
}

BOOL CSmartDockingGroupGuidesManager::MoveTo(const CRect& rect, int middle)
{
    if (GetWindow().GetSafeHwnd() == nullptr)
        return FALSE;
    // Acts on a real change alone, so repeated calls during a drag do not repaint. The middle
    // starts off and stays off until a call passes 1.
    if ((middle == 0 && m_bMiddleIsOn) || (middle == 1 && !m_bMiddleIsOn)) {
        m_bMiddleIsOn = middle == 1 ? TRUE : FALSE;
        Redraw();
    }
    CRect client;
    GetWindow().GetClientRect(&client);
    // Centre minus half the size, halved once so that rounding happens once. For a rectangle from
    // 100 to 500 and a client width of 96, x is (600 - 96) / 2 = 252, and the group spans 252 to
    // 348 around 300.
    const CPoint at{HalfDown(rect.left + rect.right + client.left - client.right),
                    HalfDown(rect.top + rect.bottom + client.top - client.bottom)};
    CRect window;
    GetWindow().GetWindowRect(&window);
    if (window.TopLeft() == at)
        return FALSE;
    ::SetWindowPos(GetWindow().GetSafeHwnd(), HWND_TOPMOST, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    return TRUE;
}

CSmartDockingGroupGuide* CSmartDockingGroupGuidesManager::GetGuide(int side)
{
    return side >= 4 && side <= 8 ? m_guides[side - 4].get() : nullptr;
}

const CSmartDockingGroupGuide* CSmartDockingGroupGuidesManager::GetGuide(int side) const
{
    // A program's group keeps guides of its own: the look-up goes through its override.
    return const_cast<CSmartDockingGroupGuidesManager*>(this)->GetGuide(side);
}

void CSmartDockingGroupGuidesManager::SetGuideVisible(int side, BOOL visible, BOOL redraw)
{
    // A guide already in the wanted state is skipped, which saves a redraw of the whole group.
    if (CSmartDockingGroupGuide* guide = GetGuide(side); guide != nullptr && guide->IsVisible() != visible)
        guide->SetVisible(visible, redraw);
}

void CSmartDockingGroupGuidesManager::Redraw()
{
    if (GetWindow().GetSafeHwnd() != nullptr)
        GetWindow().RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

CPoint CSmartDockingGroupGuidesManager::ScreenToGroup(CPoint screenPoint) const
{
    // Changes the by-value copy, not the caller's point. Without a window the point comes back
    // unconverted.
    if (GetWindow().GetSafeHwnd() != nullptr)
        GetWindow().ScreenToClient(&screenPoint);
    return screenPoint;
}

int CSmartDockingGroupGuidesManager::GuideAt(CPoint screenPoint) const
{
    if (GetWindow().GetSafeHwnd() == nullptr || !GetWindow().IsWindowVisible())
        return -1;
    for (int side = 4; side <= 8; ++side) {
        const CSmartDockingGroupGuide* guide = GetGuide(side);
        // The middle guide's own visible flag is not enough: while the middle is off, a point on
        // it counts as no guide.
        if (side == 8 && !m_bMiddleIsOn)
            continue;
        if (guide != nullptr && guide->IsPtIn(screenPoint))
            return side;
    }
    return -1;
}
