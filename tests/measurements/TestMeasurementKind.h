#pragma once
// A small measurement kind for the tests of the measurement objects: one point group of two
// points, read as a straight line in the view's image coordinates (0 to 1 across the shown image),
// with answers the tests choose: the default offset of its label boxes, which views show it, its
// visible-point mask and whether it keeps fixed fonts. The point at a parameter is linear along
// the line: parameter (t, 0) is the point at fraction t of the way from point 0 to point 1.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement.h"

#include <cstdint>
#include <optional>

namespace measurementtest {

class TestMeasurementKind : public CMeasurement {
public:
    // Both points at (0, 0) on no image; label boxes placed 0.1 right of and below their anchor.
    explicit TestMeasurementKind(std::int32_t type = frames::DISTANCE, utility::intrusive_ptr<Study_C> owner = nullptr);
    TestMeasurementKind(const TestMeasurementKind& other) = default;

    // The two points of the line, in the view's image coordinates.
    void SetLine(const zolib::Point2& first, const zolib::Point2& second);
    // The group is bound to the image (and frame) before its points are set again.
    void AttachToImage(const utility::intrusive_ptr<odm::Image>& image, std::int32_t frame);
    // The offset both label kinds get as their default place; none: no default place.
    void SetLabelOffset(std::optional<zolib::Point2> offset) { m_labelOffset = offset; }
    void SetShownOnViews(bool shown) { m_shown = shown; }
    void SetVisibleMask(std::int32_t mask) { m_visibleMask = mask; }
    void SetAllowsFixedFont(bool allows) { m_allowsFixedFont = allows; }
    // The sizes the boxes asked their default place with, last first.
    const RECT& GetLastLabelSize() const { return m_lastLabelSize; }

    // The line's points in client coordinates of a bitmap view; (0, 0) elsewhere.
    zolib::Point2 ClientPoint(std::int32_t point, CBaseView* view);

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    void OnViewUpdated(CBaseView*, std::int32_t) override {}
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override;
    bool PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset) override;
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) override;

    bool GetPoint(std::int32_t point, std::int32_t group, CBaseView* view, zolib::Point3& out,
                  std::int32_t flags) override;
    bool GetScreenPoint(std::int32_t point, std::int32_t group, CBaseView* view, POINT& out,
                        std::int32_t flags) override;
    bool CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<Segment>& segments,
                         std::int32_t flags) override;
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    std::int32_t GetVisiblePoints(CBaseView* view, std::int32_t flags) override;
    bool IsShownOnView(CBaseView* view) override;
    bool IsShownOnSectionView(CBaseView* view) override;
    bool AllowsFixedFont() override { return m_allowsFixedFont; }

private:
    std::optional<zolib::Point2> m_labelOffset = zolib::Point2{0.1, 0.1};
    bool m_shown = true;
    std::int32_t m_visibleMask = 1;
    bool m_allowsFixedFont = true;
    RECT m_lastLabelSize{0, 0, 0, 0};
};

}
