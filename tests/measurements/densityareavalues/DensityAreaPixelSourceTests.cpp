// Where the density area's pixels come from on an image view of CT_small whose data are loaded or
// still loading: a loaded view without a graph yet is a failed pixel source (area and perimeter
// only), a view still loading is none (the failure is forgotten, area and perimeter only), and
// once the view lends its pixels the pixel values follow.
#include "imagedata/Graph.h"
#include "studies/ViewLoadQueue.h"
#include "tests/measurements/densityareavalues/DensityAreaValuesScene.h"
#include "tests/measurements/ellipse/EllipseScene.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace densityareavaluestest {
namespace {

using Area = CMeasurementDensityArea;

// A loading element whose status the test sets.
class SetQueue final : public OnDemandLoad::Queue::Instance {
public:
    OnDemandLoad::Queue::Status GetStatus(bool) override { return status; }
    void Reset() override {}
    void Update(bool) override {}
    void UpdateCine() override {}
    OnDemandLoad::Queue::Progress GetProgress() override { return {0, 0}; }
    OnDemandLoad::Queue::Status status = OnDemandLoad::Queue::Status::Loaded;
};

// A real image view whose loading state the test sets and which keeps its graph back until told.
class SettableImageView final : public imageviewtest::ImageViewUnderTest {
public:
    SettableImageView() { m_loadingElement = std::make_unique<SetQueue>(); }
    ImageData::Graph* GetGraph(bool create) override { return graphMade ? CImageView::GetGraph(create) : nullptr; }
    // The loading element the constructor put in place; the view keeps it for its life.
    void SetStatus(OnDemandLoad::Queue::Status status) { static_cast<SetQueue&>(*m_loadingElement).status = status; }
    bool graphMade = false;
};

class DensityAreaPixelSource : public ellipsetest::EllipseScene {
protected:
    void TearDown() override
    {
        settable.reset();
        EllipseScene::TearDown();
    }
    // CT_small shown in a settable view in the scene's pane.
    void ShowOnSettableView()
    {
        settable = std::make_unique<SettableImageView>();
        ASSERT_TRUE(settable->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                     CImageView::kImageViewControlId + 2));
        settable->SetPane(pane);
        settable->ShowObject(At(image), 0, false, false);
    }
    std::unique_ptr<SettableImageView> settable;
};

TEST_F(DensityAreaPixelSource, ALoadingViewIsNoFailedSourceAndALoadedOneLendsItsPixels)
{
    ShowOnSettableView();
    ASSERT_TRUE(settable && settable->GetCurrentImage());

    const auto area = MakeArea(settable.get(), SquareOutline(40, 50, 10));
    const MeasurementValueMap& values = area->GetGroup(0)->GetValues();
    const auto expectSizesOnly = [&] {
        EXPECT_NEAR(GetMeasurementValue(values, Area::kAreaKey), 100 * 0.0661468 * 0.0661468, 1e-12);
        EXPECT_NEAR(GetMeasurementValue(values, Area::kPerimeterKey), 36 * 0.0661468, 1e-12);
        for (std::int32_t key = Area::kMinimumKey; key <= Area::kDeviationKey; ++key)
            EXPECT_FALSE(values.count(key)) << key;
    };

    // Loaded, but no graph to lend pixels: a failed source.
    ASSERT_TRUE(area->UpdateValues(settable.get(), true, 0));
    EXPECT_TRUE(area->HasNoPixelSource());
    expectSizesOnly();

    // Still loading: no source yet, and no failed one either.
    settable->SetStatus(OnDemandLoad::Queue::Status::NotLoaded);
    ASSERT_TRUE(area->UpdateValues(settable.get(), true, 0));
    EXPECT_FALSE(area->HasNoPixelSource());
    expectSizesOnly();

    // Loaded with its graph: the pixel values come.
    settable->SetStatus(OnDemandLoad::Queue::Status::Loaded);
    settable->graphMade = true;
    ASSERT_NE(settable->GetGraph(true), nullptr);
    ASSERT_TRUE(area->UpdateValues(settable.get(), true, 0));
    EXPECT_FALSE(area->HasNoPixelSource());
    for (std::int32_t key = Area::kMinimumKey; key <= Area::kDeviationKey; ++key)
        EXPECT_TRUE(values.count(key)) << key;
    EXPECT_LE(GetMeasurementValue(values, Area::kMinimumKey), GetMeasurementValue(values, Area::kMeanKey));
}

// Whatever the view can lend, an outline with a vertex that is no number gives no region: the update
// stores nothing and says so.
TEST_F(DensityAreaPixelSource, AnOutlineThatGivesNoRegionReportsNothingStoredWhateverTheSource)
{
    ShowOnSettableView();
    ASSERT_TRUE(settable && settable->GetCurrentImage());
    const struct {
        const char* name;
        OnDemandLoad::Queue::Status status;
        bool graph;
    } rows[] = {
        {"loaded without a graph", OnDemandLoad::Queue::Status::Loaded, false},
        {"still loading", OnDemandLoad::Queue::Status::NotLoaded, false},
        {"loaded with its graph", OnDemandLoad::Queue::Status::Loaded, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        settable->SetStatus(row.status);
        settable->graphMade = row.graph;
        const auto area = MakeArea(settable.get(), SquareOutline(40, 50, 10));
        CMeasurementPointGroup* group = area->GetGroup(0);
        group->GetValues().clear();
        group->SetPoint(2, StoredPointOf(*settable, {std::nan(""), 50}));
        EXPECT_FALSE(area->UpdateValues(settable.get(), true, 0));
        EXPECT_TRUE(group->GetValues().empty());
    }
}
}
}
