#pragma once
// The ellipse marker (type 4, stored as "ELLIPSE_MARKER"): an ellipse drawn as the ellipse
// measurement draws it that carries the user's text instead of values. Its creation goes on
// after the second corner with the entry of that text, and the text hangs beyond corner B as a
// line measurement's label hangs beyond its point.
#include "measurements/objects/CMeasurementEllipse.h"

#include <cstdint>
#include <string>

class CMeasurementEllipseMarker : public CMeasurementEllipse {
public:
    explicit CMeasurementEllipseMarker(utility::intrusive_ptr<Study_C> owner);
    CMeasurementEllipseMarker(const CMeasurementEllipseMarker& other) = default;

    // --- Overrides, in slot order.
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // After the second corner the flags ask for the label text (kHitCreatingLabel).
    std::int32_t AddPointAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    bool ComputeLabelPosition(const RECT& size, std::int32_t group, std::int32_t anchor, CBaseView* view,
                              zolib::Point2& offset, std::int32_t flags) override;
    // No statistics: true, nothing computed.
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    // The user's label text.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    std::wstring BuildValueLabel(CBaseView* view, const MeasurementValueMap& values, std::int32_t flags) override;
};
