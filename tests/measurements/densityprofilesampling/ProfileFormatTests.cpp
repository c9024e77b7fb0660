// The density profile over a caller's own frame of known bytes on CT_small's view (slope 1, so every
// sample is the stored value moved by the view's rescale of 0): 8- and 16-bit values read signed
// and unsigned under both numbers of each format, colour bytes averaged toward zero, a format the
// profile does not read, ends that are no numbers, and a view whose data are still loading.
#include "tests/measurements/densityprofile/ProfileScene.h"

#include "imagedata/FrameData.h"
#include "studies/ViewLoadQueue.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace densityprofilesamplingtest {

using densityprofiletest::MakeProfile;
using densityprofiletest::Profile;
using densityprofiletest::SamplesOn;

constexpr int kColumns = 128;

// A profile whose next computation goes to every window again.
class FreshProfile : public Profile {
public:
    explicit FreshProfile(std::nullptr_t) : Profile(nullptr) {}
    void MarkDirty() { MarkGraphWindowsDirty(); }
};

// A frame of CT_small's size whose first row starts with the given bytes, zero elsewhere.
struct KnownFrame {
    KnownFrame(int bytesPerPixel, const std::vector<std::uint8_t>& firstRow)
        : rowLength(kColumns * bytesPerPixel), bytes(std::size_t(rowLength) * kColumns, 0)
    {
        std::memcpy(bytes.data(), firstRow.data(), firstRow.size());
    }
    std::int32_t rowLength;
    std::vector<std::uint8_t> bytes;
};

class ProfileFormats : public densityprofiletest::ProfileScene {
protected:
    // The samples a computation over the frame hands to the view's window, with its answer.
    std::vector<double> SampleFrame(FreshProfile& profile, const void* pixels, std::int32_t format,
                                    std::int32_t rowLength, bool isSigned, bool& computed)
    {
        profile.MarkDirty();
        computed = profile.ComputeProfile(pixels, format, rowLength, isSigned, view, 0);
        return SamplesOn(profile, view);
    }

    void SetUp() override
    {
        ProfileScene::SetUp();
        if (HasFatalFailure())
            return;
        view = ShowCtSmall();
        ASSERT_NE(view, nullptr);
        // Pixels 0 to 3 of the first row.
        profile = MakeProfile<FreshProfile>(view, {0.5, 0.5}, {3.5, 0.5});
        ASSERT_EQ(profile->OpenGraphWindow(view, 0), S_OK);
    }

    CImageView* view = nullptr;
    utility::intrusive_ptr<FreshProfile> profile;
};

// The stored values as the view's modality values: its slope is 1.
std::vector<double> Shifted(CImageView& view, std::vector<double> stored)
{
    const double offset = view.RescaleValue(0.0);
    EXPECT_EQ(view.RescaleValue(1.0) - offset, 1.0);
    for (double& value : stored)
        value += offset;
    return stored;
}

TEST_F(ProfileFormats, EachFormatReadsItsValuesSignedOrUnsignedAsAsked)
{
    const std::vector<std::uint8_t> bytes8{0x05, 0xFB, 0x80, 0x7F};
    // Little-endian 0x0005, 0xFFFB, 0x8000, 0x7FFF.
    const std::vector<std::uint8_t> bytes16{0x05, 0x00, 0xFB, 0xFF, 0x00, 0x80, 0xFF, 0x7F};
    // (ff ff fc): unsigned 762 / 3, signed -6 / 3; (ff ff 00): signed -2 / 3 truncated toward zero.
    const std::vector<std::uint8_t> bytes24{0xFF, 0xFF, 0xFC, 0xFF, 0xFF, 0x00, 0x03, 0x03, 0x03, 0x80, 0x80, 0x80};
    const struct {
        const char* name;
        std::int32_t format;
        bool isSigned;
        int bytesPerPixel;
        const std::vector<std::uint8_t>* row;
        std::vector<double> stored;
    } cases[] = {
        {"format 1 unsigned", 1, false, 1, &bytes8, {5, 251, 128, 127}},
        {"format 1 signed", 1, true, 1, &bytes8, {5, -5, -128, 127}},
        {"format 8 unsigned", 8, false, 1, &bytes8, {5, 251, 128, 127}},
        {"format 8 signed", 8, true, 1, &bytes8, {5, -5, -128, 127}},
        {"format 2 unsigned", 2, false, 2, &bytes16, {5, 65531, 32768, 32767}},
        {"format 2 signed", 2, true, 2, &bytes16, {5, -5, -32768, 32767}},
        {"format 16 unsigned", 16, false, 2, &bytes16, {5, 65531, 32768, 32767}},
        {"format 16 signed", 16, true, 2, &bytes16, {5, -5, -32768, 32767}},
        {"format 24 unsigned", 24, false, 3, &bytes24, {254, 170, 3, 128}},
        {"format 24 signed", 24, true, 3, &bytes24, {-2, 0, 3, -128}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const KnownFrame frame(c.bytesPerPixel, *c.row);
        bool computed = false;
        EXPECT_EQ(SampleFrame(*profile, frame.bytes.data(), c.format, frame.rowLength, c.isSigned, computed),
                  Shifted(*view, c.stored));
        EXPECT_TRUE(computed);
    }
}

TEST_F(ProfileFormats, AFormatTheProfileDoesNotReadGivesAnEmptyCurveAndNoStatistics)
{
    const KnownFrame frame(4, {1, 2, 3, 4, 5, 6, 7, 8});
    bool computed = false;
    EXPECT_TRUE(SampleFrame(*profile, frame.bytes.data(), 12, frame.rowLength, false, computed).empty());
    EXPECT_TRUE(computed);
    const CMeasurementDensityProfileWnd* window = profile->FindGraphWindow(view);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMinimum(), Profile::kNoMinimum);
    EXPECT_EQ(window->GetMaximum(), Profile::kNoMaximum);
    EXPECT_EQ(window->GetMean(), Profile::kNoMean);
    EXPECT_EQ(window->GetDeviation(), Profile::kNoDeviation);
}

TEST_F(ProfileFormats, AnEndThatIsNoNumberReadsNothing)
{
    const KnownFrame frame(2, {5, 0, 6, 0, 7, 0, 8, 0});
    bool computed = false;
    ASSERT_EQ(SampleFrame(*profile, frame.bytes.data(), 16, frame.rowLength, false, computed).size(), 4u);
    for (const int end : {0, 1}) {
        SCOPED_TRACE(end);
        CMeasurementPointGroup* group = profile->GetGroup(0);
        ASSERT_NE(group, nullptr);
        const zolib::Point3 kept = group->GetPoint(end);
        group->SetPoint(end, zolib::Point3{std::nan(""), kept.y, kept.z});
        EXPECT_TRUE(SampleFrame(*profile, frame.bytes.data(), 16, frame.rowLength, false, computed).empty());
        group->SetPoint(end, kept);
    }
}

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

// A real image view whose loading state the test sets.
class LoadingImageView final : public imageviewtest::ImageViewUnderTest {
public:
    LoadingImageView() { m_loadingElement = std::make_unique<SetQueue>(); }
    void SetStatus(OnDemandLoad::Queue::Status status) { static_cast<SetQueue&>(*m_loadingElement).status = status; }
};

TEST_F(ProfileFormats, AViewStillLoadingGetsAnEmptyCurveAndIsNoFailedSource)
{
    CMultipleViewPane* pane = host->MakePane(kCellSize, 0, kCellSize, kCellSize);
    ASSERT_NE(pane, nullptr);
    auto loading = std::make_unique<LoadingImageView>();
    ASSERT_TRUE(loading->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, RECT{0, 0, kCellSize, kCellSize}, pane,
                                CImageView::kImageViewControlId + 2));
    loading->SetPane(pane);
    loading->ShowObject(CImageView::ImagePosition{view->GetCurrentImage(), -1, -1}, 0, false, false);
    ASSERT_TRUE(loading->GetCurrentImage());

    const auto onLoading = MakeProfile<FreshProfile>(loading.get(), {0.5, 0.5}, {3.5, 0.5});
    ASSERT_EQ(onLoading->OpenGraphWindow(loading.get(), 0), S_OK);
    ASSERT_EQ(SamplesOn(*onLoading, loading.get()).size(), 4u);

    loading->SetStatus(OnDemandLoad::Queue::Status::NotLoaded);
    // A pixel source asked for while loading is missing: the flag the computation is to clear.
    ImageData::FrameData none;
    EXPECT_FALSE(onLoading->GetPixelDataForView(loading.get(), false, 0, none));
    ASSERT_TRUE(onLoading->HasNoPixelSource());
    onLoading->MarkDirty();
    EXPECT_TRUE(onLoading->ComputeProfileForView(loading.get(), 0, 0));
    EXPECT_TRUE(SamplesOn(*onLoading, loading.get()).empty());
    EXPECT_FALSE(onLoading->HasNoPixelSource());
    const CMeasurementDensityProfileWnd* window = onLoading->FindGraphWindow(loading.get());
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->GetMean(), Profile::kNoMean);
    onLoading->CloseGraphWindows(nullptr);
}

}
