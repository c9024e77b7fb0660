#pragma once
// A GDI+ graphics as the annotation objects draw on it. The drawing calls of one object go on
// after a failed call (the rest of the outline is still worth drawing); the graphics keeps the
// last failure so that the caller can tell the object did not draw completely.
#include "platform/gdiplus/GdiplusFlat.h"

namespace presentation {

class AnnotationGraphics {
public:
    explicit AnnotationGraphics(GpGraphics* graphics) noexcept : m_graphics(graphics) {}

    GpGraphics* Get() const noexcept { return m_graphics; }
    // Keeps `status` when it is a failure; answers it.
    GpStatus Check(GpStatus status) noexcept
    {
        if (status != Gdiplus::Ok)
            m_status = status;
        return status;
    }
    // Ok until a checked call failed.
    GpStatus GetStatus() const noexcept { return m_status; }

private:
    GpGraphics* m_graphics;
    GpStatus m_status = Gdiplus::Ok;
};

}
