#pragma once
// A star that marks an image view whose image is referenced by a key object selection.
#include "platform/gdiplus/GdiplusPath.h"
#include "views/drawers/CMouseDrawer.h"
#include "views/drawers/CTextDrawer.h"

#include <memory>

namespace views {

class CKeyObjectSelectionDrawer : public CTextDrawer, public CMouseDrawer {
public:
    // What the star shows; the JSON "color" names it.
    enum State : int { Empty = 0, Blue = 1, Yellow = 2, None = 3 };

    CKeyObjectSelectionDrawer() = default;

    int GetType() const override { return static_cast<int>(InformationType::KeyObjectSelectionDrawer); }
    std::wstring GetTypeName() const override { return L"KeyObjectSelectionDrawer"; }
    // Only image views ("Image view", "Fusion on image view") outside an embedded pane.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    // The star stays when the corner texts are hidden: the argument is not used.
    void SetVisible(bool visible) override;
    // After UpdateState: nothing in state None, else a square of MarkSide.
    void GetSize(RECT& size, CDC* dc) override;
    void DrawAt(CDC* dc, const RECT& rect) override;
    // "enabled", "color", "highlighted", then the text drawer's keys.
    bool WriteJson(Json::Value& object) override;

    // The state follows the key-object links of what an image view shows; image views offer no
    // editing of them, so the star is disabled there.
    void UpdateState();
    int GetState() const { return m_state; }

    // The star never reacts to the mouse: it is disabled, or shows nothing, on every view it takes.
    UINT OnLButtonDblClk(UINT, POINT) override { return 0; }
    UINT OnLButtonDown(UINT, POINT) override { return 0; }
    UINT OnLButtonUp(UINT, POINT) override { return 0; }
    UINT OnMouseMove(UINT, POINT) override { return 0; }
    UINT OnMouseLeave() override { return 0; }
    bool IsHot() override { return false; }
    UINT OnTimer(UINT_PTR) override { return 0; }

private:
    // Rebuilds the star's path for a new rectangle.
    void BuildPath(const RECT& rect);

    bool m_highlighted = false;
    int m_state = None;
    bool m_disabled = false;
    RECT m_pathRect{0, 0, 0, 0};
    // Made at the first paint: GDI+ may not be started yet when the drawer is made.
    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
};

}
