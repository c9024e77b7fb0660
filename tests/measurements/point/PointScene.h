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
#include <memory>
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

// The mapped image view in a mouse mode the test chooses (21 scrolls, 20 browses), showing the
// series of its image so that the measurements on the image are shown there.
class StepImageView : public labeltest::LabelImageView {
public:
    int GetActionCode(UINT, POINT) override { return action; }
    utility::intrusive_ptr<odm::Series> GetCurrentSeries() override { return image ? image->GetSeries() : nullptr; }
    int action = 0;
};

class PointScene : public editingtest::EditingScene {
protected:
    // The scene's view replaced by a step view showing the image at the frame; null when its
    // window cannot be made.
    StepImageView* UseStepView(labeltest::ImagePtr shown, std::int32_t frame = 0)
    {
        auto made = std::make_unique<StepImageView>();
        if (pane == nullptr || !made->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize},
                                             pane, CImageView::kImageViewControlId))
            return nullptr;
        made->Show(std::move(shown), frame);
        StepImageView* step = made.get();
        imageView = std::move(made);
        view = step;
        return step;
    }
    // The cursor put over a client point of the scene's view.
    void PutCursorAt(POINT client)
    {
        POINT screen = client;
        ASSERT_NE(::ClientToScreen(view->GetSafeHwnd(), &screen), FALSE);
        ASSERT_NE(::SetCursorPos(screen.x, screen.y), FALSE);
    }
    // The measurement's first group made at the client point of the scene's view; false when the
    // view refused it.
    [[nodiscard]] bool PlaceAt(CMeasurement& measurement, POINT client)
    {
        std::int32_t creation = 0;
        return measurement.AddGroupAtScreen(client, view, creation) > 0 && measurement.GetGroupCount() == 1;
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
