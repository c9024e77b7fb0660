#include "platform/mfc/looks/CMFCControlRendererInfo.h"

#include "platform/resources/ResourceModule.h"

CMFCControlRendererInfo::CMFCControlRendererInfo(UINT resourceId, const CRect& image, const CRect& corners,
                                                 const CRect& sides, const CRect& interior)
    : nResourceId(resourceId), rectImage(image), rectCorners(corners), rectSides(sides), rectInterior(interior)
{
}

CMFCControlRendererInfo::CMFCControlRendererInfo(LPCWSTR resourceName, const CRect& image, const CRect& corners,
                                                 const CRect& sides, const CRect& interior)
    : rectImage(image), rectCorners(corners), rectSides(sides), rectInterior(interior)
{
    if (resourceName != nullptr && IS_INTRESOURCE(resourceName))
        nResourceId = static_cast<UINT>(reinterpret_cast<ULONG_PTR>(resourceName));
    else if (resourceName != nullptr)
        strResourceName = resourceName;
}

LPCWSTR CMFCControlRendererInfo::GetResourceName() const
{
    if (nResourceId != 0)
        return MAKEINTRESOURCEW(static_cast<WORD>(nResourceId));
    return strResourceName.empty() ? nullptr : strResourceName.c_str();
}
