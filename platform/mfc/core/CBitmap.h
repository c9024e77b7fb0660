#pragma once
// A bitmap the object owns.
#include "platform/gdi/BitmapFunctions.h"
#include "platform/mfc/core/CGdiObject.h"

class CDC;

class CBitmap : public CGdiObject {
public:
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    // Each is false when the object holds a bitmap already or the bitmap cannot be made.
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    int GetBitmap(BITMAP* description) const { return GetObject(sizeof(BITMAP), description); }
};
