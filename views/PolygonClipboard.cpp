#include "views/PolygonClipboard.h"

bool CopyPolygonToClipboard(const zolib::Polygon3& /*outline*/)
{
    return false;
}

bool IsPolygonOnClipboard()
{
    return false;
}

bool PastePolygonFromClipboard(zolib::Polygon& /*out*/)
{
    return false;
}
