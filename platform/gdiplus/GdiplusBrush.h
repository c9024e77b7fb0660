/*
 * Wraps brush creation in objects: a derived constructor has the flat layer make the brush, hands
 * the status to Keep and stores the handle in the base, whose destructor frees it. Constructors
 * return nothing, so a failed creation shows only in the kept status.
 */
#pragma once
// Thin classes over the flat brushes: each owns its handle and keeps its last failing status.
#include "platform/gdiplus/GdiplusFlat.h"
#include "platform/gdiplus/GdiplusLastStatus.h"

namespace Gdiplus {

class Brush : public LastStatus {
public:
    virtual ~Brush()
    {
        if (m_brush != nullptr)
            GdipDeleteBrush(m_brush);
    }
    // A copy would hold the same handle, and both destructors would delete it.
    Brush(const Brush&) = delete;
    Brush& operator=(const Brush&) = delete;

    GpBrush* Handle() const { return m_brush; }

protected:
    Brush() = default;
    GpBrush* m_brush = nullptr;
};

class SolidBrush : public Brush {
public:
    explicit SolidBrush(const Color& color)
    {
        // The create call needs the exact pointer type; starting at null lets the destructor skip
        // a brush never made.
        GpSolidFill* made = nullptr;
        Keep(GdipCreateSolidFill(color.GetValue(), &made));
        m_brush = made;
    }
};

class HatchBrush : public Brush {
public:
    HatchBrush(HatchStyle style, const Color& foreground, const Color& background = Color())
    {
        GpHatch* made = nullptr;
        Keep(GdipCreateHatchBrush(style, foreground.GetValue(), background.GetValue(), &made));
        m_brush = made;
    }
};

class LinearGradientBrush : public Brush {
public:
    LinearGradientBrush(const PointF& from, const PointF& to, const Color& fromColor, const Color& toColor)
    {
        GpLineGradient* made = nullptr;
        Keep(GdipCreateLineBrush(&from, &to, fromColor.GetValue(), toColor.GetValue(), WrapModeTile, &made));
        m_brush = made;
    }
    Status SetWrapMode(WrapMode wrap)
    {
        // The downcast holds because only this class's constructor sets the handle here.
        return Keep(GdipSetLineWrapMode(static_cast<GpLineGradient*>(m_brush), wrap));
    }
};

}
