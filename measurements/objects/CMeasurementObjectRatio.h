#pragma once
// The object ratio (types ELLIPSE_RATIO 17 and RECTANGLE_RATIO 18, stored under those names): two
// regions of one image, A in group 0 and B in group 1, each given by the two opposite corners of
// its box (the region is the box, or the ellipse inscribed in it), labelled with A's statistics
// over B's as percentages: area, perimeter, minimum, maximum, mean and standard deviation.
// Flat point indices over both groups: 0 and 1 A's corners, 2 and 3 B's.
#include "measurements/objects/BoxMeasures.h"
#include "measurements/objects/CMeasurement2DRectangle.h"

#include <cstdint>
#include <string>

class CMeasurementObjectRatio : public CMeasurement2DRectangle {
public:
    // The hit codes of region B are those of A plus this.
    static constexpr std::int32_t kRegionBHitOffset = 9;

    // `type` is ELLIPSE_RATIO or RECTANGLE_RATIO.
    CMeasurementObjectRatio(utility::intrusive_ptr<Study_C> owner, std::int32_t type);
    CMeasurementObjectRatio(const CMeasurementObjectRatio& other) = default;

    // Whether the regions are ellipses (ELLIPSE_RATIO), else rectangles.
    bool IsEllipseRatio() const;
    // Both regions hold their two corners: only then are they drawn, hit and measured.
    bool HasBothRegions() const;

    // --- Overrides, in slot order.
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // (AddScreenPoint) Four points: A's corners, then B's; the last one ends the creation.
    // Answers 1.
    std::int32_t AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    // (AddClickPoint) A click adds its point as above.
    std::int32_t AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags) override;
    // Both regions, each at least 5 pixels on a side, with a centre mark (and an ellipse's bounding
    // box) while edited; then the labels. E_FAIL unless both regions are drawn.
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The region being drawn, from its first corner to the cursor.
    void DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // (DragTo) The handles of both regions over the view's point while a handle is dragged.
    bool Drag(POINT point, CBaseView* view, std::int32_t& hitFlags) override;
    // (HitTestPoints) A's handle (a BoxHandle), else B's plus kRegionBHitOffset; -1 for none.
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    // (UpdateStatistics) Group 0's box reads the ratios, group 1's reads "B".
    bool UpdateValueLabel(CBaseView* view, std::int32_t flags) override;
    HCURSOR GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    HCURSOR GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    // (ComputeFromPixels) The six ratios of A's statistics to B's, in "%", into group 0's map with
    // `force`, else into the view cell's record; true exactly when pixels were given.
    bool ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                           std::int32_t flags) override;
    // (GetStatisticsText) "A" and a line per shown ratio; empty when the measurement is not shown
    // on the view.
    std::wstring BuildValueLabel(CBaseView* view, const MeasurementValueMap& values, std::int32_t flags) override;
    // The four corners (two regions) are put down by clicks, the release puts none down.
    bool TakesCornerOnRelease() const override { return false; }
    // Only where the view shows the regions: both follow the view onto another image together,
    // so a drag on a view that shows neither would move one region off the other's image.
    bool IsDraggableWhereShown(CBaseView* view, std::int32_t hitFlags) override;

    // --- Both regions follow the view onto another image, frame or plane, so that they stay on one
    // image while either is moved.
    void OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t flags,
                        std::int32_t& code) override;
    void OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags) override;
    void OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags, std::int32_t& code) override;

private:
    // The region (0 A, 1 B) and its handle of a hit code; false for a code of neither.
    static bool SplitHitCode(std::int32_t code, std::int32_t& region, std::int32_t& handle);
    HCURSOR GetRegionCursor(CBaseView* view, HINSTANCE module, bool moving);
    // The region's statistics on the frame between its corners on the view, over its group's image size.
    bool MeasureRegion(const measurements::PixelStatisticsFrame& frame, CBaseView* view, std::int32_t region,
                       const zolib::Point3& first, const zolib::Point3& second, measurements::BoxMeasures& out);
};
