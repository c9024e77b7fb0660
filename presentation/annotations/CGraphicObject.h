#pragma once
// A graphic of a graphic annotation: a point, a polyline, an interpolated curve, a circle or an
// ellipse, with its line style (every reader gives one) and, when it is filled, its fill style.
// Pens, brushes, paths and regions are made for each draw and released at its end.
#include "presentation/annotations/CGraphicAnnotationObject.h"
#include "presentation/annotations/GraphicFillStyle.h"
#include "presentation/annotations/GraphicLineStyle.h"

#include <memory>

namespace Gdiplus {
class Pen;
}

namespace presentation {

class CGraphicObject : public CGraphicAnnotationObject {
public:
    static constexpr int kTypeNone = 0;
    static constexpr int kTypePoint = 1;
    static constexpr int kTypePolyline = 2;
    static constexpr int kTypeInterpolated = 3;
    static constexpr int kTypeCircle = 4;
    static constexpr int kTypeEllipse = 5;

    CGraphicObject() noexcept = default;

    void Draw(AnnotationGraphics& graphics, CBaseView& view, bool highlight) override;
    bool HitTest(POINT point, CBaseView& view) override;

    // The client vector of `vector` in the object's units: the mapped vector minus the mapped
    // origin.
    zolib::Point2 MapOffset(CBaseView& view, const zolib::Point2& vector) const;

    int units = kUnitsOther;
    int graphicType = kTypeNone;
    bool filled = false;
    std::unique_ptr<GraphicLineStyle> lineStyle;
    std::unique_ptr<GraphicFillStyle> fillStyle;

protected:
    ~CGraphicObject() override = default;

private:
    // Whether the object has the number of points its type draws with.
    bool HasPointsForType() const;
    // The shadow pass of the line style, with the main pen's width.
    void DrawShadow(AnnotationGraphics& graphics, CBaseView& view, double penWidth);
    // The outline by type, every point mapped and, on a shadow pass, displaced by `shift`.
    void DrawOutline(AnnotationGraphics& graphics, CBaseView& view, const Gdiplus::Pen& pen,
                     const zolib::Point2* shift);
    // The interior; `mainPen` widens the outline that an interpolated fill leaves out.
    void Fill(AnnotationGraphics& graphics, CBaseView& view, const Gdiplus::Pen* mainPen);
};

}
