#pragma once
// A clock that marks a view whose series belongs to the latest of the open studies.
#include "platform/gdiplus/GdiplusPath.h"
#include "views/drawers/CTextDrawer.h"

#include <memory>

namespace views {

class CLatestStudyDrawer : public CTextDrawer {
public:
    CLatestStudyDrawer() = default;

    int GetType() const override { return static_cast<int>(InformationType::LatestStudyDrawer); }
    std::wstring GetTypeName() const override { return L"LatestStudyDrawer"; }
    // Only bitmap views of the image and section kinds (plain or fused) outside an embedded pane.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    // Shown only while asked to be and while the view's study is the latest.
    void SetVisible(bool visible) override;
    // Hides the clock when the view's study is no longer the latest; the container measures no
    // hidden child, so the clock comes back only with the next SetVisible(true).
    void GetSize(RECT& size, CDC* dc) override;
    void DrawAt(CDC* dc, const RECT& rect) override;

    // The study of the series the view shows is the latest of the open studies.
    bool IsLatestStudy();

private:
    void BuildPath(const RECT& rect);

    RECT m_pathRect{0, 0, 0, 0};
    // Made at the first paint: GDI+ may not be started yet when the drawer is made.
    std::unique_ptr<Gdiplus::GraphicsPath> m_path;
};

}
