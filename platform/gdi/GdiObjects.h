#pragma once
// Drawing objects (fonts, and later pens, brushes and bitmaps): one table of handles for all of
// them, with the functions that work on any kind.
#include "platform/base/Types.h"

#include <memory>

using HGDIOBJ = void*;

inline constexpr DWORD OBJ_FONT = 6;

// Frees the object; its handle never names another object. FALSE for a handle that names none.
BOOL DeleteObject(HGDIOBJ object);
// Copies the object's description (a LOGFONTW for a font) into `buffer`, at most `size` bytes,
// and returns the count copied; with a null buffer returns the description's full size. 0 for
// a handle that names no object.
int GetObjectW(HGDIOBJ object, int size, void* buffer);
// OBJ_FONT, ...; 0 for a handle that names no object.
DWORD GetObjectType(HGDIOBJ object);

namespace platform {

class GdiObject {
public:
    virtual ~GdiObject() = default;
    virtual DWORD GetType() const = 0;
    // The description GetObjectW copies out.
    virtual const void* GetDescription() const = 0;
    virtual int GetDescriptionSize() const = 0;
};

// Any thread. Handles are never reused within the process.
HGDIOBJ InsertGdiObject(std::unique_ptr<const GdiObject> object);
// The object, kept alive while the caller holds it even if it is deleted meanwhile.
std::shared_ptr<const GdiObject> LookUpGdiObject(HGDIOBJ object);

}
