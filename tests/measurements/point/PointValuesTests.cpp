// The pixels a one-point measurement hands its kind: on a real image view showing CT_small
// (128 x 128 signed stored values of 16 bits) the frame the view shows, with its size, so that the
// kind finds the stored value under its point where DCMTK reads it from the file; no pixels on a
// view that has not loaded its image or whose loading failed; the label group's frame instead of
// the shown one while a value box is placed anew; a true answer refreshes the value label; a
// section view's computed image only while it has the section's size; a transversal view's bitmap
// only to the measurement bound to that view.
#include "imagedata/DataProperties.h"
#include "imagedata/FrameData.h"
#include "imagedata/Graph.h"
#include "measurements/MeasurementNeighbours.h"
#include "studies/ViewLoadQueue.h"
#include "studies/ViewLoadStatus.h"
#include "tests/MessageQueue.h"
#include "tests/measurements/groups/PointGroupTestSupport.h"
#include "tests/measurements/point/PointScene.h"

#include <dcmtk/config/osconfig.h>
#include <dcmtk/dcmdata/dctk.h>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

using pointtest::ProbeKind;

// The probe that also says whether it has a value box on the view.
class LabelledProbe : public ProbeKind {
public:
    bool HasValueLabel(CBaseView*) override { return valueLabel; }
    bool valueLabel = false;
};

// A stand-in bitmap view whose image-data graph reads the frames of an image's own source, as a
// section or transversal view reads the image it computed.
template <class Base>
class GraphView : public Base {
public:
    using Base::Base;
    ImageData::Graph* GetGraph(bool) override { return graph.get(); }
    void ReadFrom(const labeltest::ImagePtr& source)
    {
        graph = utility::intrusive_ptr<ImageData::Graph>(
            new ImageData::Graph(ImageData::DataProperties(), source->GetFrameSource()));
    }
    utility::intrusive_ptr<ImageData::Graph> graph;
};

// A loading element that answers the status the test gives it.
class StatusQueue final : public OnDemandLoad::Queue::Instance {
public:
    OnDemandLoad::Queue::Status GetStatus(bool) override { return status; }
    void Reset() override {}
    void Update(bool) override {}
    void UpdateCine() override {}
    OnDemandLoad::Queue::Progress GetProgress() override { return {0, 0}; }
    OnDemandLoad::Queue::Status status = OnDemandLoad::Queue::Status::Loaded;
};

// The real image view whose loading element the test can replace by one answering a status.
class StatusImageView : public imageviewtest::ImageViewUnderTest {
public:
    void AnswerLoadStatus(OnDemandLoad::Queue::Status status)
    {
        auto queue = std::make_unique<StatusQueue>();
        queue->status = status;
        m_loadingElement = std::move(queue);
    }
};

class PointValues : public pointtest::PointScene {
protected:
    ~PointValues() override { real.reset(); }

    // A real image view in the pane showing the image at the frame, its graph made and its image
    // loaded; null when a step failed.
    CImageView* ShowOnRealView(const labeltest::ImagePtr& shown, std::int32_t frame)
    {
        real = std::make_unique<StatusImageView>();
        if (!real->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                          CImageView::kImageViewControlId))
            return nullptr;
        real->SetPane(pane);
        real->ShowObject(At(shown), frame, false, false);
        if (real->GetGraph(true) == nullptr)
            return nullptr;
        const bool loaded = qvtest::PumpUntil([this] {
            return real->GetOnDemandLoader().GetStatus(true) == OnDemandLoad::Queue::detail::Status::Loaded;
        });
        return loaded ? real.get() : nullptr;
    }

    // CT_small's stored value at a pixel, as DCMTK reads it from the file.
    static std::int32_t StoredValue(std::int32_t column, std::int32_t row)
    {
        DcmFileFormat file;
        EXPECT_TRUE(file.loadFile((std::string(QV_PYDICOM_TEST_FILES) + "/CT_small.dcm").c_str()).good());
        const Uint16* values = nullptr;
        EXPECT_TRUE(file.getDataset()->findAndGetUint16Array(DCM_PixelData, values).good());
        return values != nullptr ? static_cast<Sint16>(values[row * 128 + column]) : -99999;
    }

    std::unique_ptr<StatusImageView> real;
};

TEST_F(PointValues, TheKindIsHandedTheShownFrameAndFindsTheStoredValueUnderItsPoint)
{
    CImageView* shown = ShowOnRealView(image, 0);
    ASSERT_NE(shown, nullptr);
    ProbeKind probe;
    std::int32_t creation = 0;
    ASSERT_GT(probe.AddGroupAtScreen(POINT{300, 200}, shown, creation), 0);
    probe.calls.clear();

    EXPECT_TRUE(probe.UpdateValues(shown, false, 0));
    ASSERT_EQ(probe.calls.size(), 1u);
    const ProbeKind::Call& call = probe.calls.front();
    EXPECT_EQ(call.view, shown);
    EXPECT_FALSE(call.force);
    ASSERT_NE(call.pixels, nullptr);
    EXPECT_EQ(call.width, 128);
    EXPECT_EQ(call.height, 128);

    // The point in the view's image coordinates (0 to 1 across the image) names its pixel.
    zolib::Point3 point;
    ASSERT_TRUE(probe.GetPoint(0, 0, shown, point, 0));
    const auto column = static_cast<std::int32_t>(std::floor(point.x * 128));
    const auto row = static_cast<std::int32_t>(std::floor(point.y * 128));
    ASSERT_GE(column, 0);
    ASSERT_LT(column, 128);
    ASSERT_GE(row, 0);
    ASSERT_LT(row, 128);
    // The frames hold samples in unsigned form: CT_small's signed 16-bit values moved up by 2^15.
    const auto* values = static_cast<const Uint16*>(call.pixels);
    EXPECT_EQ(values[row * 128 + column] - 32768, StoredValue(column, row)) << column << ", " << row;
    // No value came out of it: the label stays as it is.
    EXPECT_EQ(probe.labelUpdates, 0);
}

TEST_F(PointValues, ATrueAnswerRefreshesTheValueLabel)
{
    CImageView* shown = ShowOnRealView(image, 0);
    ASSERT_NE(shown, nullptr);
    ProbeKind probe;
    std::int32_t creation = 0;
    ASSERT_GT(probe.AddGroupAtScreen(POINT{300, 200}, shown, creation), 0);
    probe.computes = true;
    probe.labelUpdates = 0;
    EXPECT_TRUE(probe.UpdateValues(shown, true, 0));
    EXPECT_EQ(probe.labelUpdates, 1);
}

TEST_F(PointValues, AViewWithoutItsLoadedImageHandsNoPixels)
{
    // The mapped view has no image-data graph: nothing is shown to read from.
    ProbeKind probe;
    ASSERT_TRUE(PlaceAt(probe, POINT{300, 200}));
    probe.calls.clear();
    probe.UpdateValues(view, false, 0);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls.front().pixels, nullptr);
    EXPECT_TRUE(probe.HasNoPixelSource());

    // Nor does a view that is no bitmap view.
    probe.calls.clear();
    probe.UpdateValues(nullptr, false, 0);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls.front().pixels, nullptr);
}

TEST_F(PointValues, AnImageViewWhoseLoadingFailedHandsNoPixels)
{
    CImageView* shown = ShowOnRealView(image, 0);
    ASSERT_NE(shown, nullptr);
    ProbeKind probe;
    std::int32_t creation = 0;
    ASSERT_GT(probe.AddGroupAtScreen(POINT{300, 200}, shown, creation), 0);
    probe.calls.clear();
    probe.UpdateValues(shown, false, 0);
    ASSERT_EQ(probe.calls.size(), 1u);
    ASSERT_NE(probe.calls.front().pixels, nullptr);
    ASSERT_FALSE(probe.HasNoPixelSource());

    // State 2: a piece of what the view shows failed to load. The view's graph still holds the
    // frame it read, but that is not handed over as the shown image.
    static_assert(static_cast<int>(OnDemandLoad::Queue::Status::Failed) == 2);
    real->AnswerLoadStatus(OnDemandLoad::Queue::Status::Failed);
    ASSERT_NE(shown->GetGraph(false), nullptr);
    probe.calls.clear();
    probe.UpdateValues(shown, false, 0);
    ASSERT_EQ(probe.calls.size(), 1u);
    EXPECT_EQ(probe.calls.front().pixels, nullptr);
    EXPECT_EQ(probe.calls.front().width, 0);
    EXPECT_EQ(probe.calls.front().height, 0);
    EXPECT_TRUE(probe.HasNoPixelSource());
}

TEST_F(PointValues, WhileTheValueBoxIsPlacedTheLabelGroupsFrameIsRead)
{
    const labeltest::ImagePtr frames = ImportFourFrames();
    ASSERT_TRUE(frames);
    CImageView* shown = ShowOnRealView(frames, 0);
    ASSERT_NE(shown, nullptr);
    LabelledProbe probe;
    std::int32_t creation = 0;
    ASSERT_GT(probe.AddGroupAtScreen(POINT{300, 200}, shown, creation), 0);
    // The group was made on the phantom's third frame.
    auto& group = *probe.GetGroup(0);
    const zolib::Point3 point = group.GetPoint(0);
    group.ClearPoints();
    ASSERT_GT(group.AttachToImage(point, frames, 2, probe), 0);

    const ImageData::FrameData third = frames->GetFrameData(2);
    const ImageData::FrameData first = frames->GetFrameData(0);
    ASSERT_TRUE(third.IsValid());
    ASSERT_NE(third.pixels, first.pixels);

    probe.calls.clear();
    probe.valueLabel = true;
    probe.UpdateValues(shown, true, 0);
    probe.UpdateValues(shown, false, 0);
    probe.valueLabel = false;
    probe.UpdateValues(shown, true, 0);
    ASSERT_EQ(probe.calls.size(), 3u);
    EXPECT_EQ(probe.calls[0].pixels, third.pixels);
    // Otherwise the shown frame: the view shows the first.
    EXPECT_EQ(probe.calls[1].pixels, first.pixels);
    EXPECT_EQ(probe.calls[2].pixels, first.pixels);
}

TEST_F(PointValues, ASectionViewHandsItsComputedImageWhenItHasTheSectionsSize)
{
    grouptest::VolumeSections sections;
    const auto sectionOverride = measurements::OverrideSectionServices(sections);
    auto* section = MakeStandIn<GraphView<editingtest::StandInView>>(frames::ToKind(frames::ViewType::Section));
    ASSERT_NE(section, nullptr);
    section->ReadFrom(image);
    sections.sectionView = section;
    ProbeKind probe;
    std::int32_t creation = 0;
    ASSERT_GT(probe.AddGroupAtScreen(POINT{300, 200}, section, creation), 0);
    ASSERT_EQ(probe.ClassifyView(section), MeasurementViewKind::Section);

    // The section answers the size of its image; a frame of another size is not its image.
    sections.width = 128;
    sections.height = 128;
    probe.calls.clear();
    probe.UpdateValues(section, false, 0);
    sections.width = 256;
    sections.height = 192;
    probe.UpdateValues(section, false, 0);
    sections.sectionView = nullptr;
    probe.UpdateValues(section, false, 0);

    ASSERT_EQ(probe.calls.size(), 3u);
    ASSERT_NE(probe.calls[0].pixels, nullptr);
    EXPECT_EQ(probe.calls[0].width, 128);
    EXPECT_EQ(probe.calls[0].height, 128);
    const auto* values = static_cast<const Uint16*>(probe.calls[0].pixels);
    EXPECT_EQ(values[70 * 128 + 40] - 32768, StoredValue(40, 70));
    EXPECT_EQ(probe.calls[1].pixels, nullptr);
    EXPECT_EQ(probe.calls[2].pixels, nullptr);
}

TEST_F(PointValues, ATransversalViewHandsItsBitmapOnlyToTheMeasurementBoundToIt)
{
    auto* own = MakeStandIn<GraphView<editingtest::ContextStandInView>>(frames::ToKind(frames::ViewType::Bitmap), 7);
    auto* other = MakeStandIn<GraphView<editingtest::ContextStandInView>>(frames::ToKind(frames::ViewType::Bitmap), 8);
    ASSERT_NE(own, nullptr);
    ASSERT_NE(other, nullptr);
    own->ReadFrom(image);
    other->ReadFrom(image);
    ProbeKind probe;
    probe.BeginCreation(own);
    ASSERT_EQ(probe.GetTransversalId(), 7);
    std::int32_t creation = 0;
    ASSERT_GT(probe.AddGroupAtScreen(POINT{300, 200}, own, creation), 0);
    probe.calls.clear();

    probe.UpdateValues(own, false, 0);
    probe.UpdateValues(other, false, 0);
    ASSERT_EQ(probe.calls.size(), 2u);
    ASSERT_NE(probe.calls[0].pixels, nullptr);
    EXPECT_EQ(probe.calls[0].width, 128);
    EXPECT_EQ(probe.calls[0].height, 128);
    EXPECT_EQ(probe.calls[1].pixels, nullptr);
}

}
