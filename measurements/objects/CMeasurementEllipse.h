#pragma once
// The ellipse measurement (type 7, stored as "ELLIPSE"): the ellipse inscribed in the box of its
// two corners, labelled with its area and perimeter, worked out from its semi-axes, and the
// minimum, maximum, mean and standard deviation of the pixels inside it.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include <cstdint>
#include <string>

class CMeasurementEllipse : public CMeasurement2DRectangle {
public:
    explicit CMeasurementEllipse(utility::intrusive_ptr<Study_C> owner);
    CMeasurementEllipse(const CMeasurementEllipse& other) = default;

    // --- Overrides, in slot order.
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // The ellipse, at least 5 x 5 pixels, with its centre cross and dotted bounding box while
    // highlighted; then the labels.
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The rubber band from corner A to the cursor while the second corner is not placed yet.
    void DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The area with its unit; "???" while it is 0.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    bool ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                           std::int32_t flags) override;

protected:
    // For the marker, which is an ellipse of its own type.
    CMeasurementEllipse(utility::intrusive_ptr<Study_C> owner, std::int32_t type);
};
