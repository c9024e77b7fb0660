#pragma once
// A region the object owns, in device coordinates.
#include "platform/gdi/RegionFunctions.h"
#include "platform/mfc/core/CGdiObject.h"

class CRgn : public CGdiObject {
public:
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    // Each is false when the object holds a region already or the region cannot be made.
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(const RECT* rect);
    BOOL CreateEllipticRgn(int left, int top, int right, int bottom);
    BOOL CreatePolygonRgn(const POINT* points, int count, int fillMode);
    // This region becomes first (op) second; answers the kind of the result, ERROR on failure.
    int CombineRgn(const CRgn* first, const CRgn* second, int op);
    int OffsetRgn(int x, int y) { return ::OffsetRgn(*this, x, y); }
    int GetRgnBox(RECT* box) const { return ::GetRgnBox(*this, box); }
};
