#include "presentation/annotations/CGraphicAnnotationObject.h"

namespace presentation {

void CGraphicAnnotationObject::Draw(AnnotationGraphics&, CBaseView&, bool) {}

bool CGraphicAnnotationObject::HitTest(POINT, CBaseView&)
{
    return false;
}

void CGraphicAnnotationObject::AddPoint(float x, float y)
{
    points.emplace_back(x, y);
}

void CGraphicAnnotationObject::SetPoints(const float* values, std::size_t count)
{
    points.clear();
    for (std::size_t i = 1; i < count; i += 2)
        points.emplace_back(values[i - 1], values[i]);
}

zolib::Point2 CGraphicAnnotationObject::ToClientPoint(CBaseView&, const zolib::Point2& point, int, int)
{
    return point;
}

double ConvertAnnotationLength(double length, CBaseView&, int)
{
    return length < 0 ? -length : length;
}

double GetPointMarkerSize(CBaseView&)
{
    return 0.0;
}

std::wstring MapGenericFontFamily(const std::wstring&)
{
    return {};
}

}
