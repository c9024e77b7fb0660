#include "presentation/annotations/CGraphicObject.h"

#include "presentation/annotations/AnnotationGdiplus.h"
#include "presentation/annotations/AnnotationGraphics.h"
#include "platform/gdiplus/GdiplusPen.h"
#include "views/base/CBaseView.h"

#include <algorithm>
#include <cfloat>
#include <vector>

namespace presentation {

namespace {

// A pen of the colour at the opacity, `width` world units wide. A width from outside files may
// lie beyond what a GDI+ width holds: it is held to the largest one.
Gdiplus::Pen MakePen(COLORREF colour, double opacity, double width)
{
    return Gdiplus::Pen(Gdiplus::Color(ToAnnotationArgb(colour, opacity)),
                        static_cast<Gdiplus::REAL>(std::min(width, static_cast<double>(FLT_MAX))));
}

// Gives the pen the dash array when there is one; a pen without one stays solid.
void SetDashes(AnnotationGraphics& graphics, Gdiplus::Pen& pen, const std::vector<float>& dashes)
{
    if (!dashes.empty())
        graphics.Check(pen.SetDashPattern(dashes.data(), static_cast<INT>(dashes.size())));
}

}

bool CGraphicObject::HasPointsForType() const
{
    switch (graphicType) {
    case kTypePoint:
        return points.size() == 1;
    case kTypePolyline:
    case kTypeInterpolated:
        return points.size() >= 2;
    case kTypeCircle:
        return points.size() == 2;
    case kTypeEllipse:
        return points.size() == 4;
    default:
        return false;
    }
}

zolib::Point2 CGraphicObject::MapOffset(CBaseView& view, const zolib::Point2& vector) const
{
    return ToClientPoint(view, vector, units) - ToClientPoint(view, zolib::Point2{}, units);
}

void CGraphicObject::Draw(AnnotationGraphics& graphics, CBaseView& view, bool highlight)
{
    if (lineStyle == nullptr || !HasPointsForType())
        return;
    const GraphicLineStyle& style = *lineStyle;
    // Highlighting doubles every pen; the dash arrays are divided by the same factor, so that the
    // dashes keep the length of the plain line's.
    const double factor = highlight ? 2.0 : 1.0;
    const double width = style.GetThickness(view, units);
    Gdiplus::Pen mainPen = MakePen(style.GetPatternOnColour(view), style.patternOnOpacity, width * factor);
    if (!IsMade(graphics, mainPen))
        return;

    if (fillStyle != nullptr && filled)
        Fill(graphics, view, &mainPen);

    DrawShadow(graphics, view, width * factor);

    if (style.dashingStyle == GraphicLineStyle::kDashed) {
        if (style.patternOffOpacity > 0) {
            Gdiplus::Pen offPen = MakePen(style.GetPatternOffColour(view), style.patternOffOpacity, width * factor);
            if (IsMade(graphics, offPen)) {
                SetDashes(graphics, offPen, style.GetOffDashArray(factor));
                DrawOutline(graphics, view, offPen, nullptr);
            }
        }
        if (style.patternOnOpacity > 0) {
            SetDashes(graphics, mainPen, style.GetOnDashArray(factor));
            DrawOutline(graphics, view, mainPen, nullptr);
        }
        return;
    }
    DrawOutline(graphics, view, mainPen, nullptr);
}

void CGraphicObject::DrawShadow(AnnotationGraphics& graphics, CBaseView& view, double penWidth)
{
    const GraphicLineStyle& style = *lineStyle;
    const OptionalStyleValue<int> shadow = style.GetShadowStyle(view);
    if (!shadow.present)
        return;
    const OptionalStyleValue<COLORREF> colour = style.GetShadowColour(view);
    const OptionalStyleValue<double> offsetX = style.GetShadowOffsetX(view);
    const OptionalStyleValue<double> offsetY = style.GetShadowOffsetY(view);
    const bool hasOffset = offsetX.present && offsetY.present;
    const zolib::Point2 offset =
        hasOffset ? MapOffset(view, zolib::Point2{offsetX.value, offsetY.value}) : zolib::Point2{};

    if (shadow.value == GraphicLineStyle::kShadowNormal) {
        if (!colour.present)
            return;
        Gdiplus::Pen pen = MakePen(colour.value, style.shadowOpacity, penWidth);
        if (IsMade(graphics, pen))
            DrawOutline(graphics, view, pen, hasOffset ? &offset : nullptr);
        return;
    }
    if (shadow.value == GraphicLineStyle::kShadowOutlined) {
        // A halo under the line as wide as the offset reaches on either side.
        const double reach = offset.Norm();
        if (!hasOffset || !(reach > 0) || !colour.present)
            return;
        Gdiplus::Pen pen = MakePen(colour.value, style.shadowOpacity, 2 * reach);
        if (!IsMade(graphics, pen))
            return;
        graphics.Check(pen.SetStartCap(Gdiplus::LineCapRound));
        graphics.Check(pen.SetEndCap(Gdiplus::LineCapRound));
        graphics.Check(pen.SetDashCap(Gdiplus::DashCapRound));
        DrawOutline(graphics, view, pen, nullptr);
    }
}
}
