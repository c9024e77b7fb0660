#pragma once
// The base of the measurements made of one point: the text annotation and the spot density
// probe. It hit-tests the point within a hundredth of the shown image's size, places the label
// beside the point and fetches the pixels under the point for the kinds that read them.
#include "measurements/objects/CMeasurement.h"

#include <cstdint>

class CMeasurement2DPoint : public CMeasurement {
public:
    // The default-position flag starts clear.
    CMeasurement2DPoint(utility::intrusive_ptr<Study_C> owner, std::int32_t type);
    CMeasurement2DPoint(const CMeasurement2DPoint& other) = default;

    bool IsAtDefaultPosition() const { return m_defaultPosition; }

    // --- Overrides of the base, in its slot order.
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
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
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

    // --- Added operations.
    // The values of the point from the pixels under it (`pixels` may be null: no data); false
    // here, the probe computes them.
    virtual bool ComputePointValues(const void* pixels, std::int32_t width, std::int32_t height, CBaseView* view,
                                    bool force, std::int32_t flags);
    // Puts the point back at its default place (the first point of the second auxiliary list)
    // and sets the default-position flag; true.
    virtual bool ResetTextAnchor(CBaseView* view, std::int32_t flags);

protected:
    // Which bit of the step flags moves this kind: the point bit here, the label bit for the
    // annotation.
    virtual std::int32_t GetMovingFlag() const;
    // The hit tolerance d of the point: a hundredth of the summed window-pixel steps of one
    // image width; false without a view transformation.
    static bool GetPointTolerance(CBaseView* view, double& tolerance);

private:
    bool m_defaultPosition = false;
};
