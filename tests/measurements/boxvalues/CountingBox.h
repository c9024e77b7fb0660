#pragma once
// A box measurement for the tests of the box base's values: its statistics write values the test
// knows into the map the base names as their target (group 0's when forced, else the view cell's
// record) and count every call, with the view, whether it was forced and the first stored value
// of the frame it was lent, so that the tests can tell the slab of one cell from another's.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/MeasurementValues.h"
#include "measurements/objects/CMeasurement2DRectangle.h"
#include "measurements/objects/CMeasurementText.h"
#include "measurements/objects/PixelStatisticsFrame.h"
#include "workspace/segments/MeasurementCellState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace boxvaluestest {

class CountingBox : public CMeasurement2DRectangle {
public:
    // The area and perimeter every computation stores.
    static constexpr double kArea = 2.5;
    static constexpr double kPerimeter = 6.25;

    struct Call {
        CBaseView* view;
        bool force;
        const void* pixels;
        std::int32_t pixelFormat;
        std::int32_t rowLength;
        std::int32_t width;
        std::int32_t height;
    };

    CountingBox() : CMeasurement2DRectangle(nullptr, frames::ELLIPSE) {}
    CountingBox(const CountingBox& other) = default;

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new CountingBox(*this));
    }

    // The minimum is the first stored value of a 16-bit frame, undefined without pixels.
    bool ComputeStatistics(const measurements::PixelStatisticsFrame& frame, CBaseView* view, bool force,
                           std::int32_t flags) override
    {
        const void* pixels = frame.pixels;
        const std::int32_t pixelFormat = frame.pixelFormat;
        calls.push_back({view, force, pixels, pixelFormat, frame.rowLength, frame.frameWidth, frame.frameHeight});
        MeasurementCellState* record = nullptr;
        MeasurementValueMap* target = GetStatisticsTarget(view, force, record);
        if (target == nullptr)
            return false;
        SetMeasurementValue(*target, kAreaKey, kArea, L"2.50", nullptr);
        SetMeasurementValue(*target, kPerimeterKey, kPerimeter, L"6.25", nullptr);
        const double first = pixels != nullptr && pixelFormat == 16 ? *static_cast<const std::uint16_t*>(pixels)
                                                                    : kMissingMeasurementValue;
        SetMeasurementValue(*target, kMinimumKey, first, std::to_wstring(static_cast<int>(first)).c_str(), nullptr);
        if (record != nullptr && record->label)
            record->label->SetText(BuildValueLabel(view, *target, flags));
        return pixels != nullptr;
    }

    // Group 0 with corner A and corner B at client points of the view, as the base adds points;
    // false when the view refused either.
    [[nodiscard]] bool PlaceBox(POINT a, POINT b, CBaseView* view)
    {
        std::int32_t flags = 0;
        CMeasurement::AddGroupAtScreen(a, view, flags);
        // The base's own add: the box's would compute the values before the test counts.
        CMeasurement::AddPointAtScreen(b, view, flags); // NOLINT(bugprone-parent-virtual-call)
        // What adding the corners computed is not the test's.
        calls.clear();
        return GetGroupCount() == 1 && GetPointCount() == 2;
    }
    void BindToTransversal(std::int32_t id) { SetTransversalId(id); }
    // The calls on one view, forced or not.
    int CountOn(CBaseView* view, bool force) const
    {
        int count = 0;
        for (const Call& call : calls)
            count += call.view == view && call.force == force ? 1 : 0;
        return count;
    }
    using CMeasurement2DRectangle::GetStatisticsTarget;

    std::vector<Call> calls;
};

}
