#pragma once
// The base of every measurement drawn as connected points: the distance, angle, Cobb angle,
// ratio, cardiothoracic ratio, density profile and marker. It hit-tests points and segments with
// the main frame's hit tolerance, places its label beside the label point away from the line,
// marks the point being moved, answers the line's geometry in client coordinates and measures the
// lengths and the angle of its first point group.
#include "measurements/objects/CMeasurement.h"

#include <cstdint>

class CMeasurement2DLine : public CMeasurement {
public:
    CMeasurement2DLine(utility::intrusive_ptr<Study_C> owner, std::int32_t type);
    CMeasurement2DLine(const CMeasurement2DLine& other) = default;

    // The end type of ShadowDrawing::CLine for a line-style setting: 0 -> 0, 1 -> 4, 2 -> 5,
    // 3 -> 1, anything else 2.
    static std::int32_t MapLineStyleToEndType(std::int32_t lineStyle);
    // The main frame's hit tolerance in window pixels; none without a main frame.
    static bool GetHitTolerance(double& tolerance);

    // Whether group 0's points are patient millimetres on the view: its image has a plane
    // geometry; a plane group's plane is not the no-plane marker; on a bitmap view bound to the
    // measurement, the view has a plane geometry.
    bool HasPhysicalGeometry(CBaseView* view) const;

    // --- Overrides of the base, in its slot order.
    std::int32_t BeginCreation(CBaseView* view) override;
    std::int32_t AddPointOnClick(POINT point, CBaseView* view, std::int32_t& flags) override;
    void DrawEditMarks(CDC& dc, CBaseView* view, std::int32_t flags) override;
    void OnViewUpdated(CBaseView* view, std::int32_t flags) override;
    void OnCreationStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnImageChanged(CBaseView* view, const utility::intrusive_ptr<odm::Image>& image, std::int32_t flags,
                        std::int32_t& code) override;
    void OnFrameChanged(CBaseView* view, std::int32_t frame, std::int32_t flags) override;
    void OnSectionStep(CBaseView* view, std::int32_t flags, std::int32_t& code) override;
    void OnPlaneChanged(CBaseView* view, const zolib::Plane& plane, std::int32_t flags, std::int32_t& code) override;
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override;
    bool PlaceLabel(const RECT& size, CBaseView* view, zolib::Point2& offset) override;
    std::int32_t HitTestPoint(POINT point, CBaseView* view, std::int32_t flags) override;
    void SetHotPoint(std::int32_t index, std::int32_t& hitFlags, std::int32_t value) override;
    bool GetLabelPoint(std::int32_t& pointIndex, std::int32_t& groupIndex) override;
    HCURSOR GetHoverCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    HCURSOR GetMoveCursor(CBaseView* view, HINSTANCE module, std::int32_t hitFlags) override;
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    bool IntersectRect(CBaseView* view, const RECT& box, zolib::Point2& boxPoint, zolib::Point2& measurementPoint,
                       std::int32_t flags) override;
    bool CollectSegments(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<Segment>& segments,
                         std::int32_t flags) override;
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    zolib::Point2 GetPointAlong(CBaseView* view, const zolib::Point2& parameter, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    zolib::Point2 GetRatioAlong(CBaseView* view, const zolib::Point2& clientPoint, std::int32_t group,
                                std::int32_t anchor, std::int32_t flags) override;
    void SnapshotPoints(std::int32_t hitFlags) override;

    // --- Added operations.
    // The lengths of group 0's legs and the angle at its middle point, in degrees: patient
    // millimetres when HasPhysicalGeometry, else image pixels scaled by the pixel spacing. Two
    // points give length 1; three give both lengths and the angle (2147483647.0 when a leg is
    // shorter than 1e-6). Every output starts at -1; false without points or for another count.
    virtual bool ComputeLengthsAndAngle(double& length1, double& length2, double& angle, CBaseView* view,
                                        std::int32_t flags);
    virtual std::int32_t GetLineEndType();
};
