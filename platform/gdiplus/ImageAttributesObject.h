#pragma once
// What image attributes hold, for the module's own code (and its tests): the colour remap
// table that a picture's drawing applies to every pen and brush colour.
#include "platform/gdiplus/GdiplusObjects.h"
#include "platform/gdiplus/MetafilePlayer.h"

class GpImageAttributes final : public platform::gdiplus::ObjectBase {
public:
    GpImageAttributes() : ObjectBase(platform::gdiplus::ObjectKind::ImageAttributes) {}
    static bool Accepts(platform::gdiplus::ObjectKind kind)
    {
        return kind == platform::gdiplus::ObjectKind::ImageAttributes;
    }

    platform::gdiplus::ColorRemap remap; // empty: colours drawn as they are
};
