/*
 * Wraps pen creation, styling and deletion in one object: constructors create the flat pen,
 * setters forward to it, and both pass the returned status through Keep. Code that needs the raw
 * pen borrows it through Handle.
 */
#pragma once
// A thin class over the flat pen: it owns its handle and keeps its last failing status.
#include "platform/gdiplus/GdiplusBrush.h"

namespace Gdiplus {

class Pen : public LastStatus {
public:
    explicit Pen(const Color& color, REAL width = 1.0f, Unit unit = UnitWorld)
    {
        Keep(GdipCreatePen1(color.GetValue(), width, unit, &m_pen));
    }
    explicit Pen(const Brush* brush, REAL width = 1.0f, Unit unit = UnitWorld)
    {
        // A null brush goes on as a null handle, leaving the flat call to decide the status.
        Keep(GdipCreatePen2(brush != nullptr ? brush->Handle() : nullptr, width, unit, &m_pen));
    }
    ~Pen()
    {
        // Still null if creation stored no pen.
        if (m_pen != nullptr)
            GdipDeletePen(m_pen);
    }
    // A copy would delete the same handle a second time.
    Pen(const Pen&) = delete;
    Pen& operator=(const Pen&) = delete;

    Status SetDashStyle(DashStyle style) { return Keep(GdipSetPenDashStyle(m_pen, style)); }
    Status SetDashPattern(const REAL* dashes, INT count) { return Keep(GdipSetPenDashArray(m_pen, dashes, count)); }
    Status SetDashCap(DashCap cap) { return Keep(GdipSetPenDashCap197819(m_pen, cap)); }
    Status SetStartCap(LineCap cap) { return Keep(GdipSetPenStartCap(m_pen, cap)); }
    Status SetEndCap(LineCap cap) { return Keep(GdipSetPenEndCap(m_pen, cap)); }
    Status SetLineCap(LineCap start, LineCap end, DashCap dash)
    {
        Status status = SetStartCap(start);
        // Stops at the first failure; caps set before it stay set.
        if (status == Ok)
            status = SetEndCap(end);
        if (status == Ok)
            status = SetDashCap(dash);
        return status;
    }
    Status SetLineJoin(LineJoin join) { return Keep(GdipSetPenLineJoin(m_pen, join)); }

    GpPen* Handle() const { return m_pen; }

private:
    GpPen* m_pen = nullptr;
};

}
