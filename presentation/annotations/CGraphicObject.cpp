#include "presentation/annotations/CGraphicObject.h"

namespace presentation {

void CGraphicObject::Draw(AnnotationGraphics&, CBaseView&, bool) {}

bool CGraphicObject::HitTest(POINT, CBaseView&)
{
    return false;
}

zolib::Point2 CGraphicObject::MapOffset(CBaseView&, const zolib::Point2& vector) const
{
    return vector;
}

void CGraphicObject::DrawOutline(AnnotationGraphics&, CBaseView&, GpPen*, const zolib::Point2*) {}

void CGraphicObject::Fill(AnnotationGraphics&, CBaseView&, GpPen*) {}

}
