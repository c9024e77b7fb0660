#pragma once
// The rectangle measurement (type 6, stored as "RECTANGLE"): an axis-parallel box dragged over an
// image, labelled with its area, perimeter and the minimum, maximum, mean and standard deviation
// of the pixels inside it. Pixels only partly inside count with the part that is.
#include "measurements/objects/CMeasurement2DRectangle.h"

#include <cstdint>
#include <string>

class CMeasurementRectangle : public CMeasurement2DRectangle {
public:
    explicit CMeasurementRectangle(utility::intrusive_ptr<Study_C> owner);
    CMeasurementRectangle(const CMeasurementRectangle& other) = default;

    // --- Overrides, in slot order.
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    // The box, at least 5 pixels on each side, with its centre cross while edited or a value-ratio
    // region; then the box's own drawing (handles, labels).
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The rubber band from the first corner to the cursor while the rectangle is being made.
    void DrawExtra(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The area with its unit ("cm²", or "px" without spacing or calibration); "???" while it is 0.
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    bool ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                           std::int32_t flags) override;
};
