#pragma once
// The scene of the one-point measurement tests: the editing scene's mapped image view of
// pydicom's CT_small, where the image is a square of 200 x zoom client pixels centred on
// (256, 256), so that the point's hit tolerance is a hundredth of 200 x zoom (2 pixels at zoom 1);
// a point kind of the spot-probe type that records what the base hands it; and a point made on
// the view at a client point.
#include "frames/neighbours/MeasurementTypes.h"
#include "measurements/objects/CMeasurement2DPoint.h"
#include "measurements/objects/CMeasurementAnnotation.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "tests/measurements/editing/EditingScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace pointtest {

// A point kind of any type other than the annotation's, with the copy, the pixels it was handed
// and the snapshot flags it was given recorded.
class ProbeKind : public CMeasurement2DPoint {
public:
    explicit ProbeKind(std::int32_t type = frames::PROBE) : CMeasurement2DPoint(nullptr, type) {}

    void Clone(utility::intrusive_ptr<CMeasurement>& copy) const override
    {
        copy = utility::intrusive_ptr<CMeasurement>(new ProbeKind(*this));
    }
    bool ComputePointValues(const void* pixels, std::int32_t width, std::int32_t height, CBaseView* view, bool force,
                            std::int32_t) override
    {
        calls.push_back({pixels, width, height, view, force});
        return computes;
    }
    bool UpdateValueLabel(CBaseView*, std::int32_t) override
    {
        ++labelUpdates;
        return true;
    }
    void SnapshotPoints(std::int32_t hitFlags) override
    {
        snapshotFlags.push_back(hitFlags);
        CMeasurement2DPoint::SnapshotPoints(hitFlags);
    }
    using CMeasurement2DPoint::GetMovingFlag;

    struct Call {
        const void* pixels;
        std::int32_t width;
        std::int32_t height;
        CBaseView* view;
        bool force;
    };
    std::vector<Call> calls;
    bool computes = false;
    int labelUpdates = 0;
    std::vector<std::int32_t> snapshotFlags;
};

// The annotation with its moving bit open to the tests.
class AnnotationUnderTest : public CMeasurementAnnotation {
public:
    AnnotationUnderTest() : CMeasurementAnnotation(nullptr) {}
    using CMeasurementAnnotation::GetMovingFlag;
};

class PointScene : public editingtest::EditingScene {
protected:
    // The measurement's first group made at the client point of the scene's view; false when the
    // view refused it.
    [[nodiscard]] bool PlaceAt(CMeasurement& measurement, POINT client)
    {
        return measurement.AddGroupAtScreen(client, view, 0) > 0 && measurement.GetGroupCount() == 1;
    }
    // The measurement's point on the view in client pixels.
    static POINT ScreenPoint(CMeasurement& measurement, CBaseView* on)
    {
        POINT point{-1, -1};
        EXPECT_TRUE(measurement.GetScreenPointByIndex(0, on, point, 0));
        return point;
    }
};

}
