#pragma once
// A red button with a white cross in views that show something derived from a base series; a click switches the view back to that series.
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

namespace views {

class CSwitchBaseSeriesDrawer : public CTextDrawer, public CMouseDrawer {
public:
    int GetType() const override { return static_cast<int>(InformationType::SwitchBaseSeriesDrawer); }
    std::wstring GetTypeName() const override { return L"SwitchBaseSeriesDrawer"; }
    // The button stays when the corner texts are hidden: the argument is not used.
    void SetVisible(bool visible) override;
    // Never while the view renders itself into a bitmap, so no copied or exported picture
    // holds the button.
    bool IsVisible() const override;
    // After UpdateShown: when shown an odd square a little larger than the font; else nothing.
    void GetSize(RECT& size, CDC* dc) override;
    void DrawAt(CDC* dc, const RECT& rect) override;
    // 3D views: the button's bitmap put opaque into the view's OpenGL context.
    void DrawAtGL(CDC* dc, const RECT& rect) override;

    // Shown when the view shows something derived from a base series (a key-object selection,
    // a section or fusion, a derived projection image, a reprojection or 3D view), unless its
    // segment is one of a linked pair.
    void UpdateShown();
    bool IsShown() const { return m_shown; }

    UINT OnLButtonDblClk(UINT flags, POINT point) override;
    UINT OnLButtonDown(UINT flags, POINT point) override;
    // A release over the button lets the mouse capture go, then the frame switches its active
    // view back to the base series before the release returns.
    UINT OnLButtonUp(UINT flags, POINT point) override;
    // Also the hover test over the laid-out rectangle.
    UINT OnMouseMove(UINT flags, POINT point) override;
    UINT OnMouseLeave() override;
    bool IsHot() override { return m_highlighted; }
    UINT OnTimer(UINT_PTR) override { return 0; }

private:
    bool m_highlighted = false;
    bool m_shown = false;
    RECT m_paintedRect{0, 0, 0, 0};
};

}
