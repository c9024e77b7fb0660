/*
 * Keeps the place and state of one tile in the central group and draws tiles for both the group
 * and the edge guides. Create fixes side, owner and rectangle; until then IsPtIn answers FALSE for
 * want of an owner. A change of state does not paint here but asks the owner to redraw its whole
 * window.
 */
#include "platform/mfc/docking/CSmartDockingGroupGuide.h"

#include "platform/mfc/core/CBrush.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/docking/CSmartDockingGroupGuidesManager.h"
#include "platform/gdi/ShapeFunctions.h"
#include "platform/gdi/StockObjects.h"

#include <array>

namespace {

// The colours of a tile, its arrow and a highlighted tile.
constexpr COLORREF kTileFace = RGB(244, 244, 244);
constexpr COLORREF kTileBorder = RGB(120, 120, 120);
constexpr COLORREF kArrow = RGB(47, 103, 190);
constexpr COLORREF kHighlightFace = RGB(255, 226, 150);

}

void CSmartDockingGroupGuide::Create(int side, CSmartDockingGroupGuidesManager* owner, int tile)
{
    m_nSide = side;
    m_pOwner = owner;
    // A cross of tiles: middle in the centre, the sides around it.
    CPoint at{tile, tile};
    // Offsets count in tiles on a grid of three by three. With a tile of 32, side 5 takes (64, 32)
    // to (96, 64), and side 8 keeps the centre at (32, 32).
    switch (side) {
    case 4: at = CPoint{0, tile}; break;
    case 5: at = CPoint{2 * tile, tile}; break;
    case 6: at = CPoint{tile, 0}; break;
    case 7: at = CPoint{tile, 2 * tile}; break;
    default: break;
    }
    m_rect = CRect{at, CSize{tile, tile}};
}

void CSmartDockingGroupGuide::Highlight(BOOL highlight)
{
    if (m_bHighlighted == highlight)
        return;
    m_bHighlighted = highlight;
    if (m_pOwner != nullptr)
        m_pOwner->Redraw();
}

BOOL CSmartDockingGroupGuide::IsPtIn(CPoint screenPoint) const
{
    if (!m_bVisible || m_pOwner == nullptr)
        return FALSE;
    const CPoint client = m_pOwner->ScreenToGroup(screenPoint);
    return m_rect.PtInRect(client);
}

void CSmartDockingGroupGuide::SetVisible(BOOL visible, BOOL redraw)
{
    m_bVisible = visible;
    // A hidden guide must not come back lit. The flag is set directly, not through Highlight, so
    // hiding costs one redraw at most, and none when `redraw` is FALSE; the caller then has to
    // redraw the group itself.
    if (!visible)
        m_bHighlighted = FALSE;
    if (redraw && m_pOwner != nullptr)
        m_pOwner->Redraw();
}

void CSmartDockingGroupGuide::Draw(CDC& dc) const
{
    if (m_bVisible)
        DrawTile(dc, m_rect, m_nSide, m_bHighlighted);
}

void CSmartDockingGroupGuide::DrawTile(CDC& dc, const CRect& rect, int side, BOOL highlighted)
{
    CRect tile = rect;
    tile.DeflateRect(2, 2);
    dc.FillSolidRect(&tile, highlighted ? kHighlightFace : kTileFace);
    dc.Draw3dRect(&tile, kTileBorder, kTileBorder);
    const CPoint centre = tile.CenterPoint();
    // For a 32-pixel rectangle the deflated tile is 28 wide, its centre is 16 and the reach is 7:
    // the left arrow has its tip at x 9 and its base at x 19, from y 9 to 23.
    const int reach = tile.Width() / 4;
    // The arrow points towards the side the pane would go to (edge sides are 0 to 3, central
    // sides 4 to 7 point the same ways); the middle shows a square.
    std::array<POINT, 3> arrow{};
    // The remainder folds 4 to 7 onto 0 to 3, so side 6 draws the arrow of side 2. Side 8 would
    // fold onto 0 and show a left arrow, hence its own case, which leads to the square.
    switch (side == 8 ? 4 : side % 4) {
    case 0: arrow = {POINT{centre.x - reach, centre.y}, POINT{centre.x + reach / 2, centre.y - reach},
                     POINT{centre.x + reach / 2, centre.y + reach}}; break;
    case 1: arrow = {POINT{centre.x + reach, centre.y}, POINT{centre.x - reach / 2, centre.y - reach},
                     POINT{centre.x - reach / 2, centre.y + reach}}; break;
    case 2: arrow = {POINT{centre.x, centre.y - reach}, POINT{centre.x - reach, centre.y + reach / 2},
                     POINT{centre.x + reach, centre.y + reach / 2}}; break;
    case 3: arrow = {POINT{centre.x, centre.y + reach}, POINT{centre.x - reach, centre.y - reach / 2},
                     POINT{centre.x + reach, centre.y - reach / 2}}; break;
    default: {
        const CRect square{centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach};
        dc.FillSolidRect(&square, kArrow);
        // Leaves before a brush or pen is selected, so there is nothing to restore on this path.
        return;
    }
    }
    CBrush brush;
    brush.CreateSolidBrush(kArrow);
    // The old brush and pen are put back at the end, because GDI does not delete a brush that is
    // still selected into a context. The null pen leaves the arrow without an outline.
    const HGDIOBJ oldBrush = ::SelectObject(dc.GetSafeHdc(), brush.m_hObject);
    const HGDIOBJ oldPen = ::SelectObject(dc.GetSafeHdc(), ::GetStockObject(NULL_PEN));
    ::Polygon(dc.GetSafeHdc(), arrow.data(), static_cast<int>(arrow.size()));
    ::SelectObject(dc.GetSafeHdc(), oldPen);
    ::SelectObject(dc.GetSafeHdc(), oldBrush);
}
