#pragma once
// Centimetre scales along the edges of a 2D view, on the edges whose corner-text template asks for
// the view ruler, measured on the image in millimetres and drawn with a black shadow under a line
// in the corner-text colour. Also the millimetre scale the magnifier draws along two edges of its
// rectangle.
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"
#include "views/drawers/CDrawer.h"

#include <functional>
#include <vector>

class CBitmapView;

namespace ImageData {
class Graph;
}

namespace views {

class CRulerDrawer : public CDrawer {
public:
    // The colour of the corner texts; visible as the rulers setting says.
    CRulerDrawer();

    // The image-view and section-view windows, as the cut-line drawer takes them; visible as the
    // rulers switch of the view's frame says.
    [[nodiscard]] bool Attach(CBaseView* view) override;
    void Draw(CDC* dc) override;
    std::wstring GetTypeName() const override { return L"RulerDrawer"; }
    DrawerClass GetDrawerClass() const override { return DrawerClass::Rulers; }
    DrawerKind GetDrawerKind() const override { return DrawerKind::Ruler; }
    void SetRulerColour(COLORREF colour) override { m_colour = colour; }
    COLORREF GetRulerColour() const { return m_colour; }

    // The screen points of the whole-centimetre ticks from `start` towards `end`; empty when the
    // view shows no series image, has no size on the image or the ticks would lie closer than 2
    // pixels.
    static std::vector<POINT> ComputeTicks(CBaseView* view, POINT start, POINT end);
    // A baseline from the first to the last point, then a tick at every point: the long vector at
    // every `every`-th point from the first, else the short one; all moved by `offset`. Nothing
    // for fewer than two points.
    static void DrawTicks(CDC& dc, const std::vector<POINT>& points, POINT longTick, POINT shortTick, int every,
                          POINT offset);

private:
    COLORREF m_colour = 0xFFFFFF;
    // The edges that carry a scale, found again at every paint.
    BOOL m_left = FALSE;
    BOOL m_right = FALSE;
    BOOL m_top = FALSE;
    BOOL m_bottom = FALSE;
};

// Millimetre ticks along the left and bottom edges of `rect` on the view's image; true when
// something was drawn. False without graph or view, without a geometry or when a millimetre does
// not move the screen point.
bool DrawMillimetreScale(CDC& dc, const RECT& rect, CBitmapView* view, ImageData::Graph* graph);
// One edge of a millimetre scale: the screen points of `start`, `start + step`, ... (patient
// positions mapped by `toScreen`, cut to pixels) up to and including the first point beyond
// `limit` (vertical: above it; horizontal: right of it). It stops early when a step does not bring
// the point closer to the limit (a zero step, a step of no screen length, non-finite points) and
// holds at most `length` + 2 points.
std::vector<POINT> MillimetreScalePoints(const std::function<zolib::Point2(const zolib::Point3&)>& toScreen,
                                         const zolib::Point3& start, const zolib::Point3& step, bool vertical,
                                         int limit, int length);
// A tick at every point but the first: the long vector at every tenth, half of it at every fifth,
// a quarter otherwise, each non-zero component at least 2 pixels long; all moved by `offset`. No
// baseline.
void DrawMillimetreTicks(CDC& dc, const std::vector<POINT>& points, POINT longTick, POINT offset);

}
