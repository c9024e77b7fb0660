#pragma once
// The base of every measurement spanned by two opposite corners of an axis-aligned box on one
// image: the ellipse and its marker, the rectangle and the object ratio. Group 0 holds exactly two
// points, corner A (0) and corner B (1), as the user placed them: A may lie right of or below B.
// It is made by pressing at one corner and releasing at the other, edited through nine handles
// (four edges, four corners and the inside), labels itself with its area, perimeter and pixel
// statistics beside the box, and keeps one set of values per view cell while the segment shows a
// thick slab, so that each cell shows the statistics of its own slab.
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/RegionValueKeys.h"

#include <cstdint>
#include <string>
#include <vector>

struct MeasurementCellState;
struct MeasurementCellValues;

namespace measurements {

struct PixelStatisticsFrame;

// What the box's hot point holds while one of its handles is dragged. Edges and corners are named
// after the corner coordinates, not after where they lie on the screen.
enum BoxHandle : std::int32_t {
    kBoxHandleNone = -1,
    kBoxEdgeAX = 0,   // the edge x = A.x
    kBoxEdgeAY = 1,   // the edge y = A.y
    kBoxEdgeBX = 2,   // the edge x = B.x
    kBoxEdgeBY = 3,   // the edge y = B.y
    kBoxCornerA = 4,  // (A.x, A.y)
    kBoxCornerBA = 5, // (B.x, A.y)
    kBoxCornerB = 6,  // (B.x, B.y)
    kBoxCornerAB = 7, // (A.x, B.y)
    kBoxInside = 8    // the whole box moves
};

// The cursors over and while dragging a box's handles; the tracker's own for hovering.
inline constexpr UINT kBoxMoveAcrossCursor = 818;        // edges x = A.x and x = B.x
inline constexpr UINT kBoxMoveUpDownCursor = 820;        // edges y = A.y and y = B.y
inline constexpr UINT kBoxMoveRisingCornerCursor = 821;  // corners on the rising diagonal
inline constexpr UINT kBoxMoveFallingCornerCursor = 825; // corners on the falling diagonal

}

class CMeasurement2DRectangle : public CMeasurement {
public:
    // Value keys of the map, those of every region measurement.
    static constexpr std::int32_t kAreaKey = measurements::kRegionAreaKey;
    static constexpr std::int32_t kPerimeterKey = measurements::kRegionPerimeterKey;
    static constexpr std::int32_t kMinimumKey = measurements::kRegionMinimumKey;
    static constexpr std::int32_t kMaximumKey = measurements::kRegionMaximumKey;
    static constexpr std::int32_t kMeanKey = measurements::kRegionMeanKey;
    static constexpr std::int32_t kDeviationKey = measurements::kRegionDeviationKey;
    // The edge and corner hit tolerance in window pixels.
    static constexpr double kHandleTolerance = 5.0;

    CMeasurement2DRectangle(utility::intrusive_ptr<Study_C> owner, std::int32_t type);
    // The base's copy with the drag start and the statistics version.
    CMeasurement2DRectangle(const CMeasurement2DRectangle& other) = default;

    // The box in window pixels of the view: (A.x, A.y, B.x, B.y), not normalised. Only with one or
    // two groups and two points in the group.
    bool GetScreenRectangle(CBaseView* view, std::int32_t group, RECT& rectangle, std::int32_t flags);
    // The same with left <= right and top <= bottom.
    bool GetNormalizedScreenRectangle(CBaseView* view, std::int32_t group, RECT& rectangle, std::int32_t flags);

    const zolib::Point2& GetDragStart() const { return m_dragStart; }
    std::int32_t GetStatisticsVersion() const { return m_statisticsVersion; }
    // One more recomputation of the own values: every cell record goes stale at once. -1 is the
    // mark of a stale record, so the version skips it.
    void IncrementStatisticsVersion();

    // The view cell's record for this measurement, its values made when missing; a record another
    // measurement filled at this address is taken as new. Null without a segment cell; with
    // `create` false, null when the cell has no record yet.
    MeasurementCellState* GetValueLabelRecord(CBaseView* view, bool create);
    // The view's segment shows a slab thicker than its series' thinnest (see HasValueLabel),
    // whatever the measurement's transversal binding.
    static bool IsThickSlabShown(CBaseView* view);

    // --- Overrides, in slot order.
    std::int32_t BeginCreation(CBaseView* view) override;
    // The second corner ends the creation and computes the values.
    std::int32_t AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // As the line kinds: the values and label again on a view that shows the box when needed.
    void OnViewUpdated(CBaseView* view, std::int32_t flags) override;
    bool Drag(POINT point, CBaseView* view, std::int32_t& hitFlags) override;
    bool HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags) override;
    void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags) override;
    void OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t flags,
                        std::int32_t& code) override;
    void OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags) override;
    void OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags, std::int32_t& code) override;
    // Beside the box: right of it, else left of it, else centred above, below or on it.
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override;
    bool PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset) override;
    // A BoxHandle.
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    void SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value) override;
    // Corner B of group 0.
    bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) override;
    // The values of the view cell's record; null without one, and null while the record is stale
    // (its version is not the statistics version): a stale record is never read.
    MeasurementValueMap* GetCellValues(CBaseView* view) override;
    CMeasurementText* GetValueLabel(CBaseView* view, bool create) override;
    bool HasValueLabel(CBaseView* view) override;
    bool IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label) override;
    bool UpdateValueLabel(CBaseView* view, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    HCURSOR GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    HCURSOR GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    bool IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint,
                       std::int32_t flags) override;
    bool EnclosesRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint,
                      std::int32_t flags) override;
    bool CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<Segment>& segments,
                         std::int32_t flags) override;
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // A point inside the box by fractions that stay with the image when the view turns or flips.
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;

    // --- Added operations, after the base's last.
    // The kind's statistics over the frame's pixels (null: none) into group 0's map with `force`, else into
    // the view cell's record; true exactly when pixels were given. The box itself computes none.
    virtual bool ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                                   std::int32_t flags);
    // The label text of a value map: area, perimeter, minimum, maximum, mean and deviation, each
    // behind its value switch, one per line.
    virtual std::wstring BuildValueLabel(CBaseView* view, const MeasurementValueMap& values, std::int32_t flags);
    // Whether the release of the button that put the first corner down puts the second corner
    // down, ending the creation: a box is made by pressing at one corner and releasing at the
    // other. A kind whose corners are all put down by clicks answers false.
    virtual bool TakesCornerOnRelease() const { return true; }
    // Whether a handle may be dragged on the view as far as what it shows of the measurement goes.
    // A box alone follows the cursor onto whatever image the view shows, so any view will do.
    virtual bool IsDraggableWhereShown(CBaseView*, std::int32_t) { return true; }

protected:
    // The map ComputeStatistics writes: group 0's with `force` (the version moves on), else the
    // view cell's record's (created, its version set). Null when there is neither.
    MeasurementValueMap* GetStatisticsTarget(CBaseView* view, bool force, MeasurementCellState*& record);
    // The box in window pixels of the view as the kinds draw it there, its small sides enlarged;
    // false when the view has no transformation or view context, the box is not shown on it or has
    // no rectangle there. Values that found no pixels when they were computed are computed again
    // first once the view shows an image, unless another image has taken its place, and lose
    // their mark when they were.
    bool GetDrawnBox(CBaseView* view, std::int32_t flags, RECT& drawn);
    // Moves the group's box (its two corners) by the handle over the view's point while a handle
    // is dragged. Leaving the view cancels the drag: the base puts every point back, and a return
    // into the view measures from where the drag began. A bitmap view that shows no image is no
    // place to drag on, unless it is a section view or the box's bound view, and neither is a view
    // IsDraggableWhereShown refuses.
    bool DragGroupHandle(std::int32_t groupIndex, std::int32_t handle, POINT point, CBaseView* view,
                         std::int32_t& hitFlags);

private:
    zolib::Point2 m_dragStart;
    std::int32_t m_statisticsVersion = 0;
};
