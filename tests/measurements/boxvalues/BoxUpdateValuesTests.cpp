// Where a box measurement takes its pixels from: a real image view's shown frame, lent with the
// frame's own size and layout, and a section view's frame while it is the image of the section
// shown; and what it refuses, leaving its values as they were: a view that lends no pixels of its
// kind, a cross-section of a curved reformation that is not the box's own, an image view that
// shows no image.
#include "imagedata/Graph.h"
#include "measurements/MeasurementNeighbours.h"
#include "measurements/objects/CMeasurementPointGroup.h"
#include "studies/ViewLoadQueue.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/boxvalues/BoxValuesScene.h"
#include "tests/views/imageview/ImageViewScene.h"
#include "workspace/segments/ISection.h"

#include <gtest/gtest.h>

#include <memory>

namespace boxvaluestest {
namespace updatevalues {

// A loading element that answers the status the test gives it.
class StatusQueue final : public OnDemandLoad::Queue::Instance {
public:
    explicit StatusQueue(OnDemandLoad::Queue::Status answer) : status(answer) {}
    OnDemandLoad::Queue::Status GetStatus(bool) override { return status; }
    void Reset() override {}
    void Update(bool) override {}
    void UpdateCine() override {}
    OnDemandLoad::Queue::Progress GetProgress() override { return {0, 0}; }
    OnDemandLoad::Queue::Status status;
};

// The real image view whose loading element the test can replace.
class StatusImageView final : public imageviewtest::ImageViewUnderTest {
public:
    void AnswerLoadStatus(OnDemandLoad::Queue::Status status)
    {
        m_loadingElement = std::make_unique<StatusQueue>(status);
    }
};

// One section of a fixed plane.
class FixedSection : public ISection {
public:
    bool Calculate(std::int32_t, double, const zolib::Point3*, const zolib::Point3*) override { return true; }
    zolib::Plane GetPlane() const override { return zolib::Plane(0, 0, 1, -40); }
};

// The section of the one section view the test makes, of the size the test gives it.
class SizedSections final : public measurements::SectionStandIn {
public:
    ISection* GetSectionOfView(CBaseView& view) override { return &view == sectionView ? &section : nullptr; }
    bool GetSectionSize(const ISection&, std::int32_t& width, std::int32_t& height) override
    {
        width = sectionWidth;
        height = sectionHeight;
        return true;
    }
    CBaseView* sectionView = nullptr;
    FixedSection section;
    std::int32_t sectionWidth = 0;
    std::int32_t sectionHeight = 0;
};

// A section view whose graph is the one the test hands it, its data loaded.
class LendingSectionView final : public editingtest::StandInView {
public:
    LendingSectionView(std::uint32_t type, std::int32_t transversalId) : StandInView(type, transversalId)
    {
        m_loadingElement = std::make_unique<StatusQueue>(OnDemandLoad::Queue::Status::Loaded);
    }
    ImageData::Graph* GetGraph(bool) override { return graph; }
    ImageData::Graph* graph = nullptr;
};

class BoxUpdateValues : public BoxValuesScene {
protected:
    ~BoxUpdateValues() override { real.reset(); }

    // A real image view in the pane showing CT_small, its graph made and its image loaded; null
    // when a step failed.
    CImageView* ShowOnRealView()
    {
        real = std::make_unique<StatusImageView>();
        if (!real->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                          CImageView::kImageViewControlId))
            return nullptr;
        real->SetPane(pane);
        real->ShowObject(At(image), 0, false, false);
        if (real->GetGraph(true) == nullptr)
            return nullptr;
        const bool loaded = qvtest::PumpUntil([this] {
            return real->GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
        });
        return loaded ? real.get() : nullptr;
    }

    // Group 0's values as a known map, so that a refusal shows as nothing changed.
    static void FillKnownValues(CountingBox& box)
    {
        MeasurementValueMap& values = box.GetGroup(0)->GetValues();
        values.clear();
        SetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey, 99, L"99", nullptr);
        SetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey, -7, L"-7", nullptr);
    }
    static void ExpectKnownValues(CountingBox& box)
    {
        const MeasurementValueMap& values = box.GetGroup(0)->GetValues();
        EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey), 99);
        EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey), -7);
        EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kPerimeterKey), kMissingMeasurementValue);
    }

    std::unique_ptr<StatusImageView> real;
};

TEST_F(BoxUpdateValues, ARealImageViewLendsItsShownFrameWithTheFramesOwnSize)
{
    CImageView* shown = ShowOnRealView();
    ASSERT_NE(shown, nullptr);
    CountingBox box;
    ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, shown));
    const int before = box.GetStatisticsVersion();

    EXPECT_TRUE(box.UpdateValues(shown, true, 0));
    ASSERT_EQ(box.calls.size(), 1u);
    const CountingBox::Call& call = box.calls.front();
    EXPECT_EQ(call.view, shown);
    EXPECT_TRUE(call.force);
    ASSERT_NE(call.pixels, nullptr);
    // CT_small: 128 x 128 samples of 16 bits.
    EXPECT_EQ(call.width, 128);
    EXPECT_EQ(call.height, 128);
    EXPECT_EQ(call.pixelFormat, 16);
    EXPECT_GE(call.rowLength, 256);
    // The forced computation wrote group 0's values, moved the version on and put the label up.
    EXPECT_EQ(box.GetStatisticsVersion(), before + 1);
    const MeasurementValueMap& values = box.GetGroup(0)->GetValues();
    EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey), CountingBox::kArea);
    EXPECT_NE(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey), kMissingMeasurementValue);
    const CMeasurementText* valueBox = box.GetGroup(0)->FindExtraLabel(1);
    ASSERT_NE(valueBox, nullptr);
    EXPECT_NE(valueBox->GetText().find(L"Area: 2.50"), std::wstring::npos) << valueBox->GetText().size();
}

TEST_F(BoxUpdateValues, WhileTheViewStillLoadsTheBoxIsComputedWithoutPixels)
{
    CImageView* shown = ShowOnRealView();
    ASSERT_NE(shown, nullptr);
    CountingBox box;
    ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, shown));
    const CMeasurementText* valueBox = box.GetGroup(0)->FindExtraLabel(1);
    ASSERT_NE(valueBox, nullptr) << "placed with its pixels";
    const std::wstring shownText = valueBox->GetText();
    // Computed on its own cross-section, whose stand-in has no graph: no pixel source, it learns.
    editingtest::StandInView* graphless = MakeStandIn(0x3, 7);
    ASSERT_NE(graphless, nullptr);
    box.BindToTransversal(7);
    EXPECT_TRUE(box.UpdateValues(graphless, true, 0));
    ASSERT_TRUE(box.HasNoPixelSource());
    box.BindToTransversal(0);
    box.calls.clear();
    real->AnswerLoadStatus(OnDemandLoad::Queue::Status::NotLoaded);
    ASSERT_NE(shown->GetGraph(false), nullptr) << "the graph still holds the frame it read";

    EXPECT_TRUE(box.UpdateValues(shown, true, 0));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls.front().pixels, nullptr);
    EXPECT_EQ(box.calls.front().width, 0);
    const MeasurementValueMap& values = box.GetGroup(0)->GetValues();
    EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey), CountingBox::kArea);
    EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey), kMissingMeasurementValue);
    EXPECT_EQ(valueBox->GetText(), shownText) << "without pixels the label is left alone";
    EXPECT_FALSE(box.HasNoPixelSource()) << "a view still loading is no failed pixel source";
}

TEST_F(BoxUpdateValues, ASectionViewLendsItsFrameOnlyWhileItIsTheImageOfTheSectionShown)
{
    // The section view lends the frame of a real view's graph: CT_small's, 128 x 128.
    CImageView* shown = ShowOnRealView();
    ASSERT_NE(shown, nullptr);
    auto* section = MakeStandIn<LendingSectionView>(frames::ToKind(frames::ViewType::Section));
    ASSERT_NE(section, nullptr);
    section->graph = shown->GetGraph(false);
    SizedSections sections;
    sections.sectionView = section;
    const app::ServiceOverride<measurements::SectionServices> sectionOverride =
        measurements::OverrideSectionServices(sections);
    CountingBox box;
    ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, view));
    struct Case {
        const char* name;
        std::int32_t width;
        std::int32_t height;
        bool lent;
    };
    const Case cases[] = {
        {"the section's own size", 128, 128, true},
        // The section was computed anew since the frame was lent.
        {"a narrower section", 64, 128, false},
        {"a higher section", 128, 256, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sections.sectionWidth = c.width;
        sections.sectionHeight = c.height;
        box.calls.clear();
        EXPECT_TRUE(box.UpdateValues(section, true, 0));
        ASSERT_EQ(box.calls.size(), 1u);
        const CountingBox::Call& call = box.calls.front();
        EXPECT_EQ(call.view, section);
        EXPECT_EQ(call.pixels != nullptr, c.lent);
        EXPECT_EQ(call.width, c.lent ? 128 : 0);
        EXPECT_EQ(call.height, c.lent ? 128 : 0);
        EXPECT_EQ(call.pixelFormat, c.lent ? 16 : 0);
        const MeasurementValueMap& values = box.GetGroup(0)->GetValues();
        EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kAreaKey), CountingBox::kArea);
        EXPECT_EQ(GetMeasurementValue(values, CMeasurement2DRectangle::kMinimumKey) != kMissingMeasurementValue,
                  c.lent);
    }
    // A section view the services know no section of lends nothing either.
    sections.sectionView = nullptr;
    sections.sectionWidth = 128;
    sections.sectionHeight = 128;
    box.calls.clear();
    EXPECT_TRUE(box.UpdateValues(section, true, 0));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls.front().pixels, nullptr);
    // The real view goes before the stand-in: it keeps no graph of it.
    section->graph = nullptr;
}

TEST_F(BoxUpdateValues, ViewsThatLendNoPixelsOfTheirKindLeaveTheValuesAsTheyWere)
{
    CountingBox box;
    ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, view));
    FillKnownValues(box);
    struct Case {
        const char* name;
        std::uint32_t type;
        std::int32_t viewTransversal;
        std::int32_t boxTransversal;
    };
    const Case cases[] = {
        {"a bitmap view of no image or section", 0x3, 0, 0},
        {"a curved reformation's cross-section, the box on none", 0x3, 7, 0},
        {"a cross-section other than the box's", 0x3, 7, 8},
        // Type 0 stands for the scene's image view.
        {"the image view while the box is on a cross-section", 0, 0, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CBaseView* other = c.type == 0 ? static_cast<CBaseView*>(view) : MakeStandIn(c.type, c.viewTransversal);
        ASSERT_NE(other, nullptr);
        box.BindToTransversal(c.boxTransversal);
        box.calls.clear();
        EXPECT_FALSE(box.UpdateValues(other, true, 0));
        EXPECT_TRUE(box.calls.empty());
        ExpectKnownValues(box);
    }
    box.BindToTransversal(0);
    EXPECT_FALSE(box.UpdateValues(nullptr, true, 0));
    EXPECT_TRUE(box.calls.empty());
    ExpectKnownValues(box);
}

TEST_F(BoxUpdateValues, AnImageViewShowingNoImageDoesNothing)
{
    CountingBox box;
    ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, view));
    FillKnownValues(box);
    view->Show(nullptr, 0);
    EXPECT_FALSE(box.UpdateValues(view, true, 0));
    EXPECT_TRUE(box.calls.empty());
    ExpectKnownValues(box);
}

TEST_F(BoxUpdateValues, TheBoxsOwnCrossSectionIsComputedWithWhatItLends)
{
    // The stand-in has no graph: the box computes without pixels, area and perimeter still stored.
    editingtest::StandInView* own = MakeStandIn(0x3, 7);
    ASSERT_NE(own, nullptr);
    CountingBox box;
    ASSERT_TRUE(box.PlaceBox(POINT{236, 236}, POINT{276, 276}, view));
    box.BindToTransversal(7);
    EXPECT_TRUE(box.UpdateValues(own, true, 0));
    ASSERT_EQ(box.calls.size(), 1u);
    EXPECT_EQ(box.calls.front().pixels, nullptr);
    EXPECT_EQ(GetMeasurementValue(box.GetGroup(0)->GetValues(), CMeasurement2DRectangle::kAreaKey), CountingBox::kArea);
}

}
}
