#pragma once
// The marker (type 3, stored as "MARKER"): an arrow the user drops on an image, a line of two
// points whose second point is the tip, with the user's label box. It is started at the press as
// a line of no length whose tip then follows the mouse until the click that puts it down.
#include "measurements/objects/CMeasurement2DLine.h"

#include <cstdint>
#include <vector>

class CMeasurementMarker : public CMeasurement2DLine {
public:
    explicit CMeasurementMarker(utility::intrusive_ptr<Study_C> owner);
    CMeasurementMarker(const CMeasurementMarker& other) = default;

    // --- Overrides, in slot order.
    // (BeginCreate) Both points at the press, the tip taken by the mouse.
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // (AddScreenPoint) The first point; the tip, which then follows the mouse (kHitCreating); once
    // both are down, nothing more: kHitCreatingLabel, and 1.
    std::int32_t AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    // The line with the arrow at its tip, three times as wide while edited, then the labels; nothing
    // where either point is not shown, and E_FAIL for a marker of fewer than two points.
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // (GetLinePointsOnView) Group 0 gives the tip, then the start; any other group nothing. Only
    // with one group and indexes not above 1.
    bool GetScreenPolyline(CBaseView* view, std::int32_t group, std::int32_t anchor, std::vector<zolib::Point2>& points,
                           std::int32_t flags) override;
    // (GetLineStyle: code 4) The arrow, whatever the line-style settings say.
    std::int32_t GetLineEndType() override;
};
