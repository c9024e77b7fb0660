#pragma once
// A short horizontal scale bar of 10 mm or 50 mm of the image with its label, under the corner
// texts of mammography views. The bar is a base line with an upward tick every centimetre, drawn
// with a black shadow under a line in the corner-text colour; the label ("10mm" or "50mm") is
// a text of the text drawer above it.
#include "views/drawers/CTextDrawer.h"

#include <vector>

namespace views {

class CMammoRulerDrawer : public CTextDrawer {
public:
    // How long the bar is; None when the view shows less than a centimetre of image, has no image
    // geometry or a centimetre would be less than 2 pixels: no bar and no label then.
    enum class ScaleKind : int { None = 0, TenMillimetres = 1, FiftyMillimetres = 2 };

    struct ScaleTicks {
        ScaleKind kind = ScaleKind::None;
        // The client points of the bar's centimetre ticks, the first at the client's left edge,
        // y 0: two for 10 mm, six for 50 mm, none for None.
        std::vector<POINT> points;
    };

    // Image views (fused, exported and print views among them) and section views whose window
    // exists.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    int GetType() const override { return static_cast<int>(InformationType::MammoRuler); }
    std::wstring GetTypeName() const override { return L"MammoRulerDrawer"; }
    void SetInRightColumn(bool inRightColumn) override { m_inRightColumn = inRightColumn; }
    bool IsInRightColumn() const { return m_inRightColumn; }
    // As wide as the wider of label and bar, as high as both together; 0 x 0 for no bar.
    void GetSize(RECT& size, CDC* dc) override;
    // The bar at the bottom of the rectangle, inset from its left edge unless the drawer stands
    // in the right column, and the label at the top; each centred on the other when shorter.
    void DrawAt(CDC* dc, const RECT& rect) override;
    // "50mm", "10mm", or empty for no bar.
    std::wstring GetText() override;

    // The centimetre ticks along the view's client width from its left edge: 50 mm when there are
    // at least 6 whole centimetres and the tick at 50 mm lies left of the client's centre, else
    // 10 mm.
    ScaleTicks ComputeScaleTicks();
    // The bar's own size (0, 0, width, height) with its line widths and shadow; empty for no bar.
    RECT GetScaleSize();

private:
    struct BarMetrics;
    // The bar's sizes from the height of the drawer's font.
    BarMetrics Metrics() const;

    // Whether the container's mirrored grid placed the drawer in the right column, where the bar
    // starts at the rectangle's left edge without the inset.
    bool m_inRightColumn = false;
};

}
