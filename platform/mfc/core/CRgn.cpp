/*
 * Makes GDI regions and hands their handles to the base class through Attach. The creation methods
 * first check that no region is held, so that GDI does not make one the object could not take.
 */
#include "platform/mfc/core/CRgn.h"

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(const RECT* rect)
{
    if (m_hObject != nullptr || rect == nullptr)
        return FALSE;
    return Attach(::CreateRectRgnIndirect(rect));
}

BOOL CRgn::CreateEllipticRgn(int left, int top, int right, int bottom)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreateEllipticRgn(left, top, right, bottom));
}

BOOL CRgn::CreatePolygonRgn(const POINT* points, int count, int fillMode)
{
    if (m_hObject != nullptr)
        return FALSE;
    return Attach(::CreatePolygonRgn(points, count, fillMode));
}

// This object must already hold a region, since GDI overwrites an existing destination and creates
// none. Second may be null for RGN_COPY.
int CRgn::CombineRgn(const CRgn* first, const CRgn* second, int op)
{
    return ::CombineRgn(*this, first != nullptr ? static_cast<HRGN>(*first) : nullptr,
                        second != nullptr ? static_cast<HRGN>(*second) : nullptr, op);
}
