#pragma once
// In a curved-reformation view, the three lines where the planes of its three transversal views
// cross the reformation, each with its letter; the highlighted transversal's line is drawn wider
// with a bold letter. The two label fonts are made on first use and kept.
#include "views/drawers/CDrawer.h"

#include <string>

namespace views {

class CTransversalSectionLineDrawer : public CDrawer {
public:
    CTransversalSectionLineDrawer() = default;
    ~CTransversalSectionLineDrawer() override;

    // Curved-reformation views only.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"TransversalSectionLineDrawer"; }

    // The label font of the settings without anti-aliasing; the bold one 300 heavier (at most
    // 1000). Made on first use and kept until the drawer goes.
    HFONT GetLabelFont(bool bold);
    // The text at `anchor` with its black shadow, in the font of that weight; the label's
    // rectangle, which is wider than the text by a pad that grows with the font.
    RECT DrawLabel(CDC& dc, POINT anchor, const std::wstring& text, COLORREF colour, bool bold);

private:
    HFONT m_normalFont = nullptr;
    HFONT m_boldFont = nullptr;
};

}
