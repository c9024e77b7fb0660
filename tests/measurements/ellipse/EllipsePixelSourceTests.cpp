// An ellipse whose values were computed while its loaded view had no pixel source yet: drawn
// there, it computes them again once, from the pixels the view lends by then, and a second
// drawing computes nothing.
#include "imagedata/Graph.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "studies/ViewLoadQueue.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

#include <memory>

namespace ellipse_pixel_source_tests {

using PixelValuesHandler = events::handler<decltype(CMeasurement::MeasurementPixelValuesChanged)>;

// A loading element that reports the view's data loaded.
class LoadedQueue final : public OnDemandLoad::Queue::Instance {
public:
    OnDemandLoad::Queue::Status GetStatus(bool) override { return OnDemandLoad::Queue::Status::Loaded; }
    void Reset() override {}
    void Update(bool) override {}
    void UpdateCine() override {}
    OnDemandLoad::Queue::Progress GetProgress() override { return {0, 0}; }
};

// A real image view whose data count as loaded while it keeps its graph back, as one whose graph
// is still to be made.
class LoadedImageView final : public imageviewtest::ImageViewUnderTest {
public:
    LoadedImageView() { m_loadingElement = std::make_unique<LoadedQueue>(); }
    ImageData::Graph* GetGraph(bool create) override { return graphMade ? CImageView::GetGraph(create) : nullptr; }
    bool graphMade = false;
};

class EllipsePixelSource : public ellipsetest::EllipseScene {
protected:
    void TearDown() override
    {
        loaded.reset();
        EllipseScene::TearDown();
    }
    std::unique_ptr<LoadedImageView> loaded;
};

TEST_F(EllipsePixelSource, ValuesWithoutAPixelSourceAreComputedAgainOnceWhenDrawn)
{
    loaded = std::make_unique<LoadedImageView>();
    ASSERT_TRUE(loaded->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                               CImageView::kImageViewControlId + 2));
    loaded->SetPane(pane);
    loaded->ShowObject(At(image), 0, false, false);

    utility::intrusive_ptr<CMeasurementEllipse> ellipse(new CMeasurementEllipse(nullptr));
    ellipsetest::PlaceCorners(*ellipse, loaded.get(), POINT{200, 200}, POINT{300, 320});
    EXPECT_TRUE(ellipse->HasNoPixelSource());
    const MeasurementValueMap& values = ellipse->GetGroup(0)->GetValues();
    EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey), kMissingMeasurementValue);

    loaded->graphMade = true;
    ASSERT_NE(loaded->GetGraph(true), nullptr);
    int computed = 0;
    PixelValuesHandler handler([&](const utility::intrusive_ptr<CMeasurement>&, CBaseView*) { ++computed; }, nullptr);
    ASSERT_TRUE(ellipse->MeasurementPixelValuesChanged.Subscribe(handler));
    const auto draw = [&] {
        return ellipsetest::RecordShapes([&](CDC& dc) { EXPECT_EQ(ellipse->Draw(dc, loaded.get(), 0), S_OK); });
    };
    draw();
    EXPECT_EQ(computed, 1);
    EXPECT_FALSE(ellipse->HasNoPixelSource());
    EXPECT_NE(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey), kMissingMeasurementValue);
    draw();
    EXPECT_EQ(computed, 1) << "drawn again, nothing is computed";
    handler.Unsubscribe();
}

}
