#pragma once
// What a font family, a font and a string format hold, for the module's own code (and its
// tests).
#include "platform/gdiplus/GdiplusObjects.h"

#include <string>

class GpFontFamily final : public platform::gdiplus::ObjectBase {
public:
    GpFontFamily() : ObjectBase(platform::gdiplus::ObjectKind::FontFamily) {}
    static bool Accepts(platform::gdiplus::ObjectKind kind)
    {
        return kind == platform::gdiplus::ObjectKind::FontFamily;
    }

    std::string family;   // the installed family that draws it
};

class GpFont final : public platform::gdiplus::ObjectBase {
public:
    GpFont() : ObjectBase(platform::gdiplus::ObjectKind::Font) {}
    static bool Accepts(platform::gdiplus::ObjectKind kind) { return kind == platform::gdiplus::ObjectKind::Font; }

    std::string family;
    float emSize = 0;   // in `unit`
    int style = 0;      // FontStyle bits
    Gdiplus::Unit unit = Gdiplus::UnitPoint;
};

class GpStringFormat final : public platform::gdiplus::ObjectBase {
public:
    GpStringFormat() : ObjectBase(platform::gdiplus::ObjectKind::StringFormat) {}
    static bool Accepts(platform::gdiplus::ObjectKind kind)
    {
        return kind == platform::gdiplus::ObjectKind::StringFormat;
    }

    INT flags = 0;   // kept; none changes the layout
    LANGID language = 0;
    Gdiplus::StringAlignment align = Gdiplus::StringAlignmentNear;
    Gdiplus::StringAlignment lineAlign = Gdiplus::StringAlignmentNear;
};
