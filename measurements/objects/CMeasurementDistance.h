#pragma once
// The distance between two points (type 1, stored as "DISTANCE"), which may lie on different
// images of a series, and the calibration of the pixel size by a distance of known length. Both
// ends start at the first press and the second one follows the mouse until the next press.
#include "measurements/objects/CMeasurement3DLine.h"

#include <cstdint>

class CMeasurementDistance : public CMeasurement3DLine {
public:
    explicit CMeasurementDistance(utility::intrusive_ptr<Study_C> owner);
    CMeasurementDistance(const CMeasurementDistance& other) = default;

    // --- Overrides, in slot order.
    // Both ends at the press point, the second one grabbed.
    std::int32_t BeginCreation(CBaseView* view) override;
    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override;
    std::int32_t AddGroupAtScreen(POINT point, CBaseView* view, std::int32_t& flags) override;
    HRESULT Draw(CDC& dc, CBaseView* view, std::int32_t flags) override;
    // The line's length in pixels of the view's image weighted by the own calibration; 0 when an
    // end or the image size is not known.
    double GetCalibrationLength(CBaseView* view, std::int32_t flags) override;
    // The pixel size that makes the line `length` millimetres long, keeping the ratio of the
    // current pixel width and height; a line of no length on the image, or a length that is not
    // a positive number, changes nothing.
    void OnCalibrationChanged(double length, CBaseView* view, std::int32_t flags) override;
    bool UpdateValues(CBaseView* view, bool force, std::int32_t flags) override;
    bool GetValueText(std::wstring& text, std::int32_t group, std::int32_t flags) override;
    // From "MeasurementLineStyleDistance".
    std::int32_t GetLineEndType() override;
};
