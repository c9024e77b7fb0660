#pragma once
// One guide of smart docking's central group: a tile with an arrow towards its side (a disc for
// the middle), at its place in the group window, highlighted while the pointer rests on it.
#include "platform/mfc/core/CRect.h"

class CDC;
class CSmartDockingGroupGuidesManager;

class CSmartDockingGroupGuide {
public:
    CSmartDockingGroupGuide() = default;
    virtual ~CSmartDockingGroupGuide() = default;

    // Takes its side (4 left, 5 right, 6 top, 7 bottom, 8 middle) and its place for a tile of
    // `tile` pixels in the group window.
    virtual void Create(int side, CSmartDockingGroupGuidesManager* owner, int tile);
    // Highlights it; the group window is drawn again when the state changes.
    virtual void Highlight(BOOL highlight);
    // Whether a screen point lies on the visible guide.
    virtual BOOL IsPtIn(CPoint screenPoint) const;
    virtual void SetVisible(BOOL visible, BOOL redraw = TRUE);
    // The picture's resource; the guides draw their pictures themselves when none is loaded.
    virtual void SetImage(UINT resourceId) { m_nImageId = resourceId; }

    int GetSide() const { return m_nSide; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsVisible() const { return m_bVisible; }
    // Its place in the group window's client coordinates.
    const CRect& GetRect() const { return m_rect; }
    // Draws the visible guide into the group window's context.
    virtual void Draw(CDC& dc) const;

    // Draws a guide tile for `side` (0 to 3 the edges left, right, top, bottom; 4 to 8 as above)
    // at `rect`. The edge guides draw with it too.
    static void DrawTile(CDC& dc, const CRect& rect, int side, BOOL highlighted);

protected:
    CSmartDockingGroupGuidesManager* m_pOwner = nullptr;
    int m_nSide = -1;
    CRect m_rect;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bVisible = TRUE;
    UINT m_nImageId = 0;
};
