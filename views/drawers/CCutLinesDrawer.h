#pragma once
// The lines along which the images of other series cut the plane of the image a 2D image or
// section view shows, each labelled at both ends with its series and image. The sources come from
// the view's cut-line state: the series the user picked, or in automatic mode the series of the
// active view, whose shown image's line is highlighted. A source of another series is drawn only
// through a correlation that carries it into the view's frame of reference. Everything is
// computed again at every paint; only the label font and the last paint's label boxes are kept.
#include "core/geometry/Line2.h"
#include "core/geometry/Plane.h"
#include "core/events/intrusive_ptr.h"
#include "platform/mfc/core/CFont.h"
#include "views/drawers/CDrawer.h"

#include <string>
#include <vector>

namespace odm {
class CorrelationBase_C;
class SeriesBase_C;
}

namespace views {

class CCutLinesDrawer : public CDrawer {
public:
    // The kinds of line, each with its colour and style setting.
    enum LineKind : int { Ordinary = 0, First = 1, Last = 2, Selected = 3 };

    // One line of a source image in view client pixels, kept during one paint.
    struct CutLine {
        zolib::Line2 segment;
        std::wstring label;
        int imageNumber = 0;
    };

    // How a kind of line is drawn.
    struct LineStyle {
        int penStyle = 0;
        COLORREF colour = 0xFFFFFF;
        bool drawn = true;
    };

    // Makes the 8-pixel label font.
    CCutLinesDrawer();
    ~CCutLinesDrawer() override;

    // Only a window whose type holds the image-view or the section-view bits.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    // Paints every source's lines; the visible flag is not asked.
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"CutLinesDrawer"; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::CutLines; }

    // Whether the view type takes the cut-line and reference-line drawers: the image-view or the
    // section-view bits.
    static bool TakesCrossReferenceLines(std::uint32_t viewType);

protected:
    void DrawSeriesCutLines(CDC& dc, odm::SeriesBase_C* source, const zolib::Plane& highlightPlane,
                            CBaseView* highlightView, const odm::CorrelationBase_C* correlation);
    bool DrawCutLine(CDC& dc, const CutLine& line, int kind);
    void DrawLabelAtA(CDC& dc, const CutLine& line, int kind);
    void DrawLabelAtB(CDC& dc, const CutLine& line, int kind);
    LineStyle GetLineStyle(int kind);

private:
    std::vector<RECT> m_drawnLabels;
    CFont m_labelFont;
};

}
