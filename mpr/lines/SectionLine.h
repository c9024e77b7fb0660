#pragma once
// The line of one registered section in the other 2D views: where the section plane meets a
// view's image plane, clipped to the section's volume box, with the handles that turn it and the
// direction indicators. The tracker owns one per registered section (SectionLineTracker.h); its
// hover and drag state lives here for the tools that move it.
//
// Interface thread only, like the views it reads.
#include "core/events/intrusive_ptr.h"
#include "core/geometry/Plane.h"
#include "core/geometry/Point2.h"
#include "core/geometry/Point3.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

class CBaseView;
class CDC;
class COrthogonaler;

namespace zolib {
class Line3;
}

namespace odm {
class Series;
}

namespace mpr {

class CSection;

// The parts of a line that the mouse can meet: the state of a line and of the tracker, kept as
// its number. The slab family (the band and its two edges) carries the bit of Slab.
enum class SectionLinePart : std::int32_t {
    Nothing = 0,
    Line = 1,
    // A handle, or in orthogonal mode the stretch between a handle and the line's end.
    Handle = 2,
    Slab = 16,
    SlabEdgePlus = 48,
    SlabEdgeMinus = 80,
};

// The parts' numbers, as a line's state and the tracker's hold them.
constexpr std::int32_t kPartNothing = static_cast<std::int32_t>(SectionLinePart::Nothing);
constexpr std::int32_t kPartLine = static_cast<std::int32_t>(SectionLinePart::Line);
constexpr std::int32_t kPartHandle = static_cast<std::int32_t>(SectionLinePart::Handle);
constexpr std::int32_t kPartSlab = static_cast<std::int32_t>(SectionLinePart::Slab);
constexpr std::int32_t kPartSlabEdgePlus = static_cast<std::int32_t>(SectionLinePart::SlabEdgePlus);
constexpr std::int32_t kPartSlabEdgeMinus = static_cast<std::int32_t>(SectionLinePart::SlabEdgeMinus);

// The two ends of a line in a view, in the view's image coordinates or in client pixels, and the
// owner's viewing direction in that view when it was asked for ((0, 0) when it cannot be told).
struct SectionLineSegment {
    zolib::Point2 first;
    zolib::Point2 second;
    zolib::Point2 direction;
};

// The part of a line that a drag takes, by number: the first or the second handle, and in
// orthogonal mode the stretch from the first or the second handle to the line's end. The line
// itself and the slab family take the second stretch's number, so that a turn started from them
// pivots as one from the second side does.
constexpr std::int32_t kGrabbedNothing = -1;
constexpr std::int32_t kGrabbedFirstHandle = 0;
constexpr std::int32_t kGrabbedSecondHandle = 1;
constexpr std::int32_t kGrabbedFirstStretch = 2;
constexpr std::int32_t kGrabbedSecondStretch = 3;
constexpr std::int32_t kGrabbedWholeLine = kGrabbedSecondStretch;

// What the hit test of a line at a pixel point found: the part (a SectionLinePart's number), the
// part that a drag would take (one of the kGrabbed numbers), and the line's segment in pixels.
struct SectionLineHit {
    std::int32_t part = 0;
    std::int32_t grabbedPart = kGrabbedNothing;
    SectionLineSegment segment;
};

// The direction indicators and the two handles along a line, in the same coordinates.
struct SectionLineHandles {
    std::array<zolib::Point2, 2> indicators;
    std::array<zolib::Point2, 2> handles;
};

class SectionLine {
public:
    // Handle fractions of the line's length by mode.
    static constexpr double k3DSectionHandle = 0.5;
    static constexpr double kOrthogonalHandle = 0.175;
    static constexpr double kFreeHandle = 0.35;

    // The section's plane and series, no part hit, the indicator position from the settings
    // (read once, here) and the handles reset. The section and the owner are not owned: the
    // owner removes the line before either goes.
    SectionLine(CSection& section, CBaseView* owner, double thickness);
    SectionLine(const SectionLine&) = delete;
    SectionLine& operator=(const SectionLine&) = delete;

    // The section's current plane and the thickness.
    void Update(const zolib::Plane& plane, double thickness);
    // The handle fractions back to the defaults of the line's mode.
    void ResetHandles();

    // --- Derived notions
    // The section belongs to a 3D view.
    bool Is3DSection() const;
    // The owner's orthogonal group's mode when the owner is a section view in one; otherwise
    // whether the section is of kind A, B or C.
    bool IsOrthogonal() const;
    // The same rule for a section of that kind in that group (null: in none).
    static bool IsOrthogonalMode(const COrthogonaler* group, std::int32_t sectionKind);
    // The common point of the owner's orthogonal group; the origin without one.
    zolib::Point3 GetOrthogonalCentre() const;

    // --- Where the line concerns a view
    // Not while the owner's pane has its updates off, never in or of a CPR transversal view, and
    // not across the border of an embedded working area.
    bool ShowsIn(CBaseView& view) const;
    // An image or section view that shows the line's series and has a segment of it; a CPR view
    // of the series in the owner's working area for the sections of kinds 1 to 4.
    bool AppliesTo(CBaseView& view) const;

    // --- Geometry
    // The line of the plane moved by `offset` against its normal in the view's image plane,
    // clipped to the section's box; none without the view's plane geometry, for parallel planes
    // or without a box. With `inPixels` the ends are client pixels; with `wantDirection` the
    // owner's viewing direction in this view is given as a unit pixel vector.
    std::optional<SectionLineSegment> GetSegment(CBaseView& view, bool inPixels, double offset,
                                                 bool wantDirection) const;
    // The ends of the line within the box that clips it in `view`: the volume box of the
    // section, else, for a 3D section, the rotation-centre box of the 3D view linked to the view.
    // False without a box.
    bool ClipToBox(CBaseView& view, const zolib::Line3& line, zolib::Point3& from, zolib::Point3& to) const;
    // The indicators and handles along the line at offset 0; none without a segment.
    std::optional<SectionLineHandles> GetHandles(CBaseView& view, bool inPixels) const;

    // --- The mouse (SectionLineInteraction.cpp)
    // The part of the line at a client point of the view; Nothing without a segment.
    SectionLineHit HitTest(CBaseView& view, const zolib::Point2& point) const;
    // A press started a drag at the point (image coordinates of the view): no rotation runs and
    // the point is the last mouse position; without a point (a view with no image coordinates)
    // the last one stays.
    void BeginDrag(const std::optional<zolib::Point2>& imagePoint);
    // One mouse move of a drag at a client point: the plane moved, turned or its slab thickened
    // by the state. True when the drag ended because the view lost the mouse capture.
    bool DragStep(const zolib::Point2& point, CBaseView& view);
    // The drag ends: the view's previous action code comes back (when it was a tool that starts
    // section-line drags; else 0) and a rotation's start is forgotten.
    void EndDrag(CBaseView& view, const zolib::Point2& point);
    // The three drags at a client point of the view.
    void Move(const zolib::Point2& point, CBaseView& view);
    void Rotate(const zolib::Point2& point, CBaseView& view);
    void ChangeThickness(const zolib::Point2& point, CBaseView& view, double offset);
    void SetGrabbedPart(std::int32_t part) { m_grabbedPart = part; }
    void SetSlabEdgesShown(bool shown) { m_slabEdgesShown = shown; }

    // --- Drawing in a 2D view (SectionLineDrawing.cpp)
    // The line over the view's image: gaps around the crossing points (client pixels) of the
    // other lines, dashes outside the handles, the slab, the handles and the direction arrows, as
    // the line's state and the active view ask. Nothing when the line does not show in the view
    // or has no segment there.
    void Draw(CDC& dc, CBaseView& view, const std::vector<zolib::Point2>& crossings);
    // What the drawing of every line of one view shares, worked out once per paint: the frame's
    // active view and whether the cursor is over the drawn view's window.
    struct DrawContext {
        CBaseView* active = nullptr;
        bool cursorOverView = false;
        static DrawContext Of(CBaseView& view);
    };
    void Draw(CDC& dc, CBaseView& view, const std::vector<zolib::Point2>& crossings, const DrawContext& context);

    // --- Drawing in a curved-reformation view (SectionLineDrawingCpr.cpp)
    // The curve along which the plane cuts the reformatted surface. Nothing without the view's
    // data or its centre line.
    void DrawInCPRView(CDC& dc, CBaseView& cprView);

    // --- The fields
    const zolib::Plane& GetPlane() const { return m_plane; }
    std::int32_t GetState() const { return m_state; }
    void SetState(std::int32_t state) { m_state = state; }
    const utility::intrusive_ptr<odm::Series>& GetSeries() const { return m_series; }
    CSection* GetSection() const { return m_section; }
    std::int32_t GetGrabbedPart() const { return m_grabbedPart; }
    double GetHandle1Fraction() const { return m_handle1Fraction; }
    double GetHandle2Fraction() const { return m_handle2Fraction; }
    double GetIndicatorFraction() const { return m_indicatorFraction; }
    double GetThickness() const { return m_thickness; }
    CBaseView* GetOwner() const { return m_owner; }
    bool AreSlabEdgesShown() const { return m_slabEdgesShown; }

private:
    // --- Members, in order
    zolib::Plane m_plane;
    std::int32_t m_state = kPartNothing;
    utility::intrusive_ptr<odm::Series> m_series;
    CSection* m_section; // The owner removes the line before its section goes.
    // -1 until a part is grabbed: 0 and 1 the handles, 2 and 3 the stretches beyond them, and
    // the line and slab parts.
    std::int32_t m_grabbedPart = kGrabbedNothing;
    zolib::Point2 m_lastMouse;
    // Present while a rotation runs: the plane at its first step.
    std::optional<zolib::Plane> m_rotationStartPlane;
    zolib::Point2 m_pivot;
    zolib::Point2 m_grip;
    double m_handle1Fraction = kFreeHandle;
    double m_handle2Fraction = kFreeHandle;
    double m_indicatorFraction = 0.4;
    // Millimetres; 0 or less is no slab.
    double m_thickness = 0.0;
    CBaseView* m_owner; // The owner removes the line before it goes.
    bool m_slabEdgesShown = false;
    zolib::Point3 m_axis1;
    zolib::Point3 m_axis2;
};

}
