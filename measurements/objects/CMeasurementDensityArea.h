#pragma once
// The density area (type 2, stored as "AREA"): a region the user draws freehand on an image or a
// section. The outline is always kept traced: after drawing, the path is rasterised, its outer
// boundary is traced on the pixel grid and the polygon becomes the vertices of that boundary, so
// that the region is exactly a set of whole pixels. Over those pixels the area measures its size,
// its perimeter and the minimum, maximum, mean and deviation of the stored values. Drawn with Ctrl
// held, a new area is added to an existing one it meets; with Shift held, it is cut out of it. An
// area moves as a whole, by whole pixels.
#include "core/geometry/Point2.h"
#include "core/geometry/Polygon.h"
#include "measurements/objects/CMeasurement.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "measurements/objects/RegionStatistics.h"
#include "measurements/objects/RegionValueKeys.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct MeasurementCellState;

namespace zolib {
class Bitmap;
class FreemanCode;
}

class CMeasurementDensityArea : public CMeasurement {
public:
    // Value keys of the map, those of every region measurement.
    static constexpr std::int32_t kAreaKey = measurements::kRegionAreaKey;
    static constexpr std::int32_t kPerimeterKey = measurements::kRegionPerimeterKey;
    static constexpr std::int32_t kMinimumKey = measurements::kRegionMinimumKey;
    static constexpr std::int32_t kMaximumKey = measurements::kRegionMaximumKey;
    static constexpr std::int32_t kMeanKey = measurements::kRegionMeanKey;
    static constexpr std::int32_t kDeviationKey = measurements::kRegionDeviationKey;
    // The largest side of a region's mask in pixels (256 MiB at most): more than any region on an
    // image needs, and inside the mask's 16-bit sides.
    static constexpr std::int32_t kMaximumMaskSide = 16384;
    // The largest image side a normalisation mask (the image's size plus 3) is made for.
    static constexpr std::int32_t kMaximumImageSide = 32764;
    // A drawn point clamped at the right or bottom edge of the image lies on its last pixel.
    static constexpr double kLastInsideFraction = 0.999999;

    explicit CMeasurementDensityArea(utility::intrusive_ptr<Study_C> owner);
    // The base's copy with every member below.
    CMeasurementDensityArea(const CMeasurementDensityArea& other) = default;

    // --- Overrides, in slot order.
    // A loaded area starts with a pending move: its first Draw settles the drag state.
    void LoadFromItem(std::int32_t& status, DcmItem& item, dcmcs::ConvertIRToUTF16x<wchar_t>& converter) override;
    // Starts the outline at the press point, clamped into the image.
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    std::int32_t GetVisiblePointsOnTransversal(std::int32_t transversalId) override;
    // Only areas drawn on a plane are shown on sections; 1 or -1, never a mask of points.
    std::int32_t GetVisiblePointsOnSection(const ISection* section, double slab, std::int32_t flags) override;
    std::int32_t GetVisiblePointsOnImage(const odm::Image* image, std::int32_t frame, std::int32_t flags) override;
    // A pending move first, then the closed outline and the labels.
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The open path while it is drawn.
    void DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags) override;
    void OnViewUpdated(CBaseView* view, std::int32_t flags) override;
    // While drawing, the path grows by the mouse point; while moving, the move waits for Draw.
    bool Drag(POINT point, CBaseView* view, std::int32_t& hitFlags) override;
    // A drag of the whole area begins (BeginMove).
    bool HitTestChanged(POINT point, CBaseView* view, std::int32_t hitFlags) override;
    // The button was let go: a drawn path is closed and traced, and the answer says whether it
    // is to be united with or cut out of another area (measurements::kReleaseUnite, kReleaseSubtract)
    // or stored (kReleaseStore); a move ends with the values computed again.
    void GetHitFlags(std::int32_t& out, CBaseView* view, std::int32_t hitFlags) override;
    void OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t flags,
                        std::int32_t& code) override;
    void OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags) override;
    void OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags, std::int32_t& code) override;
    // In free space next to the region (FindFreeLabelRect), kept inside the view.
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override;
    bool PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset) override;
    // 0 on a pixel of the region, else -1: the outline alone does not widen it.
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    // Any index but -1 drags the whole area (measurements::kHitHandle).
    void SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value) override;
    // Point 0 of group 0.
    bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) override;
    MeasurementValueMap* GetCellValues(CBaseView* view) override;
    CMeasurementText* GetValueLabel(CBaseView* view, bool create) override;
    bool HasValueLabel(CBaseView* view) override;
    bool IsValueLabelCurrent(CBaseView* view, const CMeasurementText* label) override;
    bool UpdateValueLabel(CBaseView* view, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    // The stored area with its unit, else the area counted from the outline; "???" for none.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // The label boxes see the outline as its bounding box in window pixels.
    bool IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint,
                       std::int32_t flags) override;
    bool EnclosesRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint,
                      std::int32_t flags) override;
    bool CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<Segment>& segments,
                         std::int32_t flags) override;
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    // Moves are undone by CancelMove, not by restoring a snapshot: the snapshot stays empty.
    void SnapshotPoints(std::int32_t hitFlags) override;

    // --- Added operation, after the base's last.
    // The label text of a value map, as the box measurements write it.
    virtual std::wstring BuildValueLabel(CBaseView* view, const MeasurementValueMap& values, std::int32_t flags);

    // --- The region.
    // The outline's chain code in the view's image pixels, starting at the floor of point 0.
    // False without points or image size, for a vertex that is no number, and for an outline whose
    // bounding box is larger than kMaximumMaskSide or lies more than one image size outside the
    // image, and for a chain of more steps than a freehand path can have: nothing is allocated for
    // those.
    bool GetRegionChainCode(CBaseView* view, zolib::FreemanCode& code, std::int32_t flags);
    // Whether GetRegionChainCode would give a chain code, found without making it.
    bool HasRegion(CBaseView* view, std::int32_t flags);
    // The region's pixels set to 255 on a mask of its chain code's bounding box plus a border of
    // one pixel and two spare ones: mask pixel (i, j) is image pixel (minX - 1 + i, minY - 1 + j).
    // Null without a chain code.
    std::unique_ptr<zolib::Bitmap> GetRegionMask(CBaseView* view, measurements::RegionBounds& bounds,
                                                 std::int32_t flags);

    // --- Tracing.
    // The outer boundary of the outline's region traced on a mask of the image's size plus 3, in
    // image pixels; null when nothing is traced.
    std::unique_ptr<zolib::FreemanCode> NormalizeOutline(CBaseView* view, std::int32_t flags);
    // The outline replaced by its traced boundary and the values computed; false (the outline as it
    // was) when nothing could be traced or set.
    bool ReplaceOutlineByTrace(CBaseView* view, std::int32_t flags);
    // Group 0's points become the vertices of the code, normalised; with `keep` also the drag
    // polygon.
    bool SetOutlineFromChainCode(CBaseView* view, const zolib::FreemanCode& code, std::int32_t flags, bool keep);
    // The outline set from the code and the values computed; with `keepLabel` the value label stays
    // where it was on the screen although point 0, its anchor, moved.
    bool ApplyChainCode(std::unique_ptr<zolib::FreemanCode> code, CBaseView* view, std::int32_t flags, bool keepLabel);

    // --- Combining with another drawn region (Ctrl or Shift at the end of drawing). Both change
    // operations answer false, also after a change: the changed copy stays the edited measurement.
    // Whether the joint mask of both regions traces to a boundary (they need not overlap).
    bool CanCombineWith(CBaseView* view, const zolib::FreemanCode& code, std::int32_t flags);
    // The outer boundary of the union; of two apart, the one that starts first in raster order.
    bool UniteWith(const zolib::FreemanCode& code, CBaseView* view, std::int32_t flags);
    // The region less the cut; of the pieces left, the one that starts first in raster order.
    bool SubtractRegion(const zolib::FreemanCode& code, CBaseView* view, std::int32_t flags);

    // --- Moving by whole pixels.
    // The drag polygon := the current vertices for the view, up to the first that fails.
    void RebuildDragPolygon(CBaseView* view, std::int32_t flags);
    bool BeginMove(POINT point, CBaseView* view, std::int32_t flags);
    // Run by Draw: the outline moves by the whole pixels the mouse went since the drag began.
    void ApplyPendingMove(CBaseView* view, std::int32_t flags);
    // The mouse left the view: the outline goes back to where the drag began.
    void CancelMove(CBaseView* view, std::int32_t flags);
    // Group 0's points := the polygon's (normalised); nothing for an empty polygon. An area on an
    // image keeps its own image and frame whatever the view shows; points the view refuses leave
    // the outline as it was.
    void ReplacePoints(const zolib::Polygon& polygon, CBaseView* view, std::int32_t flags);

    // --- Values.
    // Area, perimeter and pixel statistics into group 0's map with `force`, else into the view
    // cell's record; true exactly when pixels were given.
    bool ComputeAreaStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                               std::int32_t flags);
    // The free place for a label of labelWidth x labelHeight image pixels next to the region, in
    // image pixels (left, top, right, bottom; right and bottom exclusive); empty without a region.
    RECT FindFreeLabelRect(CBaseView* view, std::int32_t labelWidth, std::int32_t labelHeight, std::int32_t flags);

    // --- State, as the tests and the manager read it.
    std::int32_t GetStatisticsVersion() const { return m_statisticsVersion; }
    const zolib::Polygon& GetDragPolygon() const { return m_dragPolygon; }
    bool IsMoved() const { return m_moved; }
    const zolib::Point2& GetDragStart() const { return m_dragStart; }
    const zolib::Point2& GetDragPosition() const { return m_dragPosition; }
    const zolib::Polygon& GetMovedPolygon() const { return m_movedPolygon; }

private:
    // What the values on a view are made from: the image size and spacing there and the region's
    // chain code.
    struct RegionOnView;

    // Group 0's vertices for the view in image pixels, with the image's size; false without points,
    // image size or a vertex the view cannot place.
    bool GetOutlinePixels(CBaseView* view, std::int32_t flags, std::vector<zolib::Point2>& pixels, std::int32_t& width,
                          std::int32_t& height);
    // The size in pixels of the image group 0 lies on, as the view gives it; false without one and
    // for a size of no pixels.
    bool GetPixelSize(CBaseView* view, std::int32_t& width, std::int32_t& height) const;
    // The window bounding box of the moved polygon, normalised; false when empty.
    bool GetOutlineWindowBox(CBaseView* view, RECT& box, std::int32_t flags);
    // False, nothing stored, without an image size or a chain code on the view.
    bool GetRegionOnView(CBaseView* view, std::int32_t flags, RegionOnView& region);
    // ComputeAreaStatistics over a region already read for the view.
    bool StoreAreaStatistics(const RegionOnView& region, const measurements::PixelStatisticsFrame& frame,
                             CBaseView* view, bool force, std::int32_t flags);

    std::int32_t m_statisticsVersion = 0;
    zolib::Polygon m_dragPolygon;
    bool m_moved = false;
    zolib::Point2 m_dragStart;
    zolib::Point2 m_dragPosition;
    zolib::Polygon m_movedPolygon;
};
