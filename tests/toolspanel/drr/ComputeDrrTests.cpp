// The reprojection computation over phantoms whose sums are known: the rays from the top and from
// the right, single slices and slices at one position, the images left out, the up vector, the
// messages to the progress window, cancelling, and a series whose placeholders are loaded first.
#include "toolspanel/drr/ComputeDrr.h"

#include "frames/neighbours/SectionViews.h"
#include "frames/neighbours/ViewBase.h"
#include "imagedata/DICOM.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/VirtualImage_C.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/resources/StringTable.h"
#include "platform/window/MessageBox.h"
#include "studies/CWorkerThread.h"
#include "studies/HeadlessProgressDlg.h"
#include "tests/frames/fakes/AsFake.h"
#include "tests/frames/fakes/FakeReprojectionView.h"
#include "tests/frames/fakes/FakeSectionViewServices.h"
#include "tests/toolspanel/drr/DrrPhantom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

using drrtest::Phantom;
using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

constexpr std::int32_t kDetector = 16;

// The offsets of the preset view points from the volume centre.
zolib::Point3 PresetOffset(std::int32_t direction)
{
    switch (direction) {
    case 0:
        return {0.0, 1000.0, 0.0};
    case 1:
        return {1000.0, 0.0, 0.0};
    default:
        return {0.0, 0.0, 1000.0};
    }
}

class ComputeDrrTest : public ::testing::Test {
public:
    ComputeDrrTest()
    {
        view.outputSize = kDetector;
        loading.virtualImages.request = [this](const SeriesPtr&) {
            ++placeholderRequests;
            if (completePlaceholders)
                completePlaceholders();
            return OnDemandLoad::Image::detail::Task{};
        };
        loading.virtualImages.wait = [](OnDemandLoad::Image::detail::Task&) {};
        loading.virtualImages.pause = [] {};
        loading.loadImages = [this](OnDemandLoad::ImageRange, CWorkerThread&) {
            ++listWaits;
            return true;
        };
        loading.pause = [this] { ++pauses; };
    }
    ~ComputeDrrTest() override
    {
        // Images hold their series: emptying the series breaks the cycle.
        for (const SeriesPtr& one : made)
            one->Clear();
    }

    SeriesPtr Series(const Phantom& phantom)
    {
        made.push_back(drrtest::MakePhantomSeries(phantom));
        return made.back();
    }

    // The view on the whole series, pointed from the preset direction at the volume centre, with
    // the page's progress block (maximum N, position 0).
    void Aim(const SeriesPtr& series, std::int32_t direction, double windowSize = 16.0)
    {
        const zolib::Point3 centre = drrtest::CentreOf(series);
        view.selection = odm::SeriesSubset(series);
        view.parameters = {centre + PresetOffset(direction), centre, windowSize, direction};
        worker.progressMaximum = view.outputSize;
        worker.progressPosition = 0;
    }

    // The page's round: the job read from the view, computed, and its outputs applied to the
    // view once the computation has ended.
    void Compute(const SeriesPtr& seriesObject = nullptr)
    {
        toolspanel::DrrJob job = toolspanel::ReadDrrJob(Target());
        job.seriesObject = seriesObject;
        EXPECT_EQ(toolspanel::ComputeDrr(job, worker, loading), 0);
        toolspanel::ApplyDrrJob(job, Target());
    }
    CReprojectionView& Target() { return *framestest::As<CReprojectionView>(&view); }

    // Computes under a progress window on this thread while the computation runs on the worker;
    // the boxes the window showed.
    std::vector<platform::MessageBoxCall> ComputeWatched()
    {
        platform::ClearRecordedMessageBoxCalls();
        HeadlessProgressDlg dialog(L"Reprojection", worker, true, nullptr);
        worker.progressWindow = &dialog;
        toolspanel::DrrJob job = toolspanel::ReadDrrJob(Target());
        EXPECT_TRUE(worker.Start([this, &job] { return toolspanel::ComputeDrr(job, worker, loading); }, {}, true));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        worker.progressWindow = nullptr;
        toolspanel::ApplyDrrJob(job, Target());
        return platform::RecordedMessageBoxCalls();
    }

    std::int32_t Minimum() const { return *std::min_element(view.result.begin(), view.result.end()); }

    framefakes::FakeSectionViewServices sections;
    app::ServiceOverride<SectionViewServices> sectionsInPlace = OverrideSectionViewServices(sections);
    framefakes::FakeReprojectionView view{"reprojection"};
    CWorkerThread worker{nullptr, nullptr};
    toolspanel::DrrLoading loading;
    std::function<void()> completePlaceholders;
    int placeholderRequests = 0;
    int listWaits = 0;
    int pauses = 0;
    std::vector<SeriesPtr> made;
};

TEST_F(ComputeDrrTest, RaysFromTheTopSumTheSlicesAndRaysFromTheRightTheColumnsCrossed)
{
    const Phantom phantom; // box across the whole width, rows 4..11, slices 2..5
    Phantom tall = phantom; // the same box down the whole height
    tall.box.firstRow = 0;
    tall.box.lastRow = tall.height - 1;
    const std::int32_t m = static_cast<std::int32_t>(phantom.outside);
    const std::int32_t excess = static_cast<std::int32_t>(phantom.inside - phantom.outside);
    struct Case {
        const char* name;
        const Phantom& phantom;
        std::int32_t direction;
        std::int32_t crossed; // samples inside the box along a central ray
    };
    // From the top the central rays cross the box's four slices; from the right the x marching
    // takes one sample per column but the last (width - 1), from the front the y marching one
    // per row but the last (height - 1).
    for (const Case& c : {Case{"from the top", phantom, 2, 4}, Case{"from the right", phantom, 1, phantom.width - 1},
                          Case{"from the front", tall, 0, tall.height - 1}}) {
        SCOPED_TRACE(c.name);
        const SeriesPtr series = Series(c.phantom);
        Aim(series, c.direction);
        view.computed = false;
        Compute();
        ASSERT_EQ(view.result.size(), static_cast<std::size_t>(kDetector * kDetector));
        for (const auto& [row, column] : {std::pair{8, 8}, std::pair{7, 8}, std::pair{8, 9}, std::pair{9, 7}})
            EXPECT_EQ(view.At(row, column), m + c.crossed * excess) << row << ", " << column;
        // The corner rays miss the box.
        EXPECT_EQ(view.At(0, 0), m);
        EXPECT_EQ(Minimum(), m);
        EXPECT_EQ(view.resultMinimum, m);
        EXPECT_EQ(view.resultMaximum, m + c.crossed * excess);
        EXPECT_TRUE(view.computed);
        // A full run ends at the maximum: one step per image examined and per detector row.
        EXPECT_EQ(worker.progressMaximum.load(), kDetector + phantom.slices);
        EXPECT_EQ(worker.progressPosition.load(), worker.progressMaximum.load());
    }
}

TEST_F(ComputeDrrTest, ASingleSliceAndSlicesAtOnePosition)
{
    Phantom single;
    single.slices = 1;
    single.box = {4, 11, 4, 11, 0, 0};
    Phantom stacked; // eight slices, all at z = 0
    stacked.sliceGap = 0.0;
    const std::int32_t m = 100;
    struct Case {
        const char* name;
        Phantom phantom;
        std::int32_t direction;
        std::int32_t centre; // the central pixel; every other pixel at most that
    };
    const std::vector<Case> cases = {
        {"one slice from the top: z marching samples it", single, 2, m + 1000},
        {"one slice from the right: no interval for x marching", single, 1, m},
        {"slices at one position from the right", stacked, 1, m},
        {"slices at one position from the front", stacked, 0, m},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Aim(Series(c.phantom), c.direction);
        Compute();
        ASSERT_EQ(view.result.size(), static_cast<std::size_t>(kDetector * kDetector));
        EXPECT_EQ(view.At(8, 8), c.centre);
        EXPECT_EQ(Minimum(), m);
        EXPECT_EQ(*std::max_element(view.result.begin(), view.result.end()), c.centre);
    }
}

TEST_F(ComputeDrrTest, SamplesAreReadUnsignedAndImagesOfAnotherSizeAreLeftOut)
{
    struct Case {
        const char* name;
        std::uint32_t inside;
        bool smallImage; // an 8 x 8 image of large values among the slices
    };
    for (const Case& c : {Case{"plain", 1100, false}, Case{"above 32767", 40000, false},
                          Case{"with an image of another size", 1100, true}}) {
        SCOPED_TRACE(c.name);
        Phantom phantom;
        phantom.inside = c.inside;
        const SeriesPtr series = Series(phantom);
        if (c.smallImage) {
            const auto odd =
                drrtest::MakeSlice(drrtest::SliceUid(99), 99, 3.5, 8, 8, std::vector<std::uint32_t>(64, 60000), series);
            ASSERT_GE(series->AddImage(seriesstandin::AsImage(odd), false), 0);
        }
        Aim(series, 2);
        Compute();
        ASSERT_FALSE(view.result.empty());
        EXPECT_EQ(view.At(8, 8), static_cast<std::int32_t>(100 + 4 * (c.inside - 100)));
        EXPECT_EQ(Minimum(), 100);
    }
}

TEST_F(ComputeDrrTest, ABeamAlmostAlongTheLongAxisTakesTheFrontAsReferenceUp)
{
    struct Case {
        const char* name;
        zolib::Point3 offset; // of the view point from the centre, the target at the centre
        zolib::Point3 nearUp; // what up is close to
    };
    // Past 0.05 the reference is the head: projected off a beam that points almost down, it comes
    // out nearly opposite the front.
    const std::vector<Case> cases = {
        {"straight from the top", {0.0, 0.0, 1000.0}, {0.0, 1.0, 0.0}},
        {"tilted below 0.05", {0.0, 40.0, 1000.0}, {0.0, 1.0, 0.0}},
        {"tilted above 0.05", {0.0, 60.0, 1000.0}, {0.0, -1.0, 0.0}},
        {"from the right", {1000.0, 0.0, 0.0}, {0.0, 0.0, 1.0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesPtr series = Series(Phantom{});
        Aim(series, 3);
        view.parameters.viewPoint = view.parameters.target + c.offset;
        view.up = {7.0, 7.0, 7.0};
        Compute();
        const zolib::Point3 beam = (zolib::Point3{} - c.offset).Normalized();
        EXPECT_NEAR(view.up.Length(), 1.0, 1e-9);
        EXPECT_NEAR(zolib::Point3::Dot(view.up, beam), 0.0, 1e-9);
        EXPECT_GT(zolib::Point3::Dot(view.up, c.nearUp), 0.99);
        EXPECT_TRUE(view.computed);
    }
}

// A series the computation cannot use: what the progress window shows, whether the worker was
// cancelled, and that the view kept no result.
TEST_F(ComputeDrrTest, WhatCannotBeComputedIsToldThroughTheProgressWindow)
{
    struct Case {
        const char* name;
        std::function<odm::SeriesSubset(ComputeDrrTest&)> selection;
        UINT text;
        UINT icon;
        bool cancels;
        bool viewPointOnTarget = false; // the free direction, both points at the centre
    };
    const std::vector<Case> cases = {
        {"no series", [](ComputeDrrTest&) { return odm::SeriesSubset(); }, IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING,
         false},
        {"an image whose load failed",
         [](ComputeDrrTest& test) {
             const SeriesPtr series = test.Series(Phantom{});
             series->GetImageList()->GetAt(3)->GetDicomObject()->SetOnDemandLoadStatus(
                 LocalStudies::OnDemandLoadStatus::Failed);
             return odm::SeriesSubset(series);
         },
         IDS_STDLD_NO_LOAD_IMAGES, MB_ICONERROR, true},
        {"an image replaced by one that is missing",
         [](ComputeDrrTest& test) {
             const SeriesPtr series = test.Series(Phantom{});
             const auto image = series->GetImageList()->GetAt(5);
             image->GetDicomObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Replaced);
             EXPECT_FALSE(image->GetLinkedImage());
             return odm::SeriesSubset(series);
         },
         IDS_STDLD_NO_LOAD_IMAGES, MB_ICONERROR, true},
        {"a view point on the target", [](ComputeDrrTest& test) { return odm::SeriesSubset(test.Series(Phantom{})); },
         IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING, false, true},
        {"images still being added",
         [](ComputeDrrTest& test) {
             const SeriesPtr series = test.Series(Phantom{});
             series->ChangePendingImageCount(1);
             return odm::SeriesSubset(series);
         },
         IDS_STDLD_NO_LOAD_IMAGES, MB_ICONERROR, true},
        {"no valid orientation record",
         [](ComputeDrrTest& test) {
             const SeriesPtr series = test.Series(Phantom{});
             for (const auto& image : *series->GetImageList())
                 image->SetPatientOrientation(PatientOrientation{});
             return odm::SeriesSubset(series);
         },
         IDS_NO_MAKE_REPROJECTION, MB_ICONWARNING, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        worker.cancelRequested = false;
        const odm::SeriesSubset selection = c.selection(*this);
        if (selection.series)
            Aim(selection.series, c.viewPointOnTarget ? 3 : 2);
        if (c.viewPointOnTarget)
            view.parameters.viewPoint = view.parameters.target;
        view.selection = selection;
        view.computed = false;
        view.resultWrites = 0;
        const auto boxes = ComputeWatched();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].text, LoadStringText(c.text));
        EXPECT_EQ(boxes[0].style, c.icon);
        EXPECT_EQ(worker.cancelRequested.load(), c.cancels);
        EXPECT_EQ(view.resultWrites, 0);
        EXPECT_FALSE(view.computed);
    }
}

// The images are not loaded but the progress window never comes (its creation failed): the
// computation ends once the worker is cancelled instead of waiting for ever.
TEST_F(ComputeDrrTest, TheWaitForAProgressWindowThatNeverComesEndsWithTheCancel)
{
    const SeriesPtr series = Series(Phantom{});
    series->ChangePendingImageCount(1);
    Aim(series, 2);
    loading.pause = [this] {
        if (++pauses == 3)
            worker.Cancel();
    };
    Compute();
    EXPECT_EQ(pauses, 3);
    EXPECT_EQ(view.resultWrites, 0);
    EXPECT_FALSE(view.computed);
}

// The frame source of a slice that cancels the worker as the collection reads its frame: the
// last slice of the list carries it, so the slices are all collected and the cancel is first
// seen before the first row is marched.
class CancellingFrameSource final : public ImageData::DICOM {
public:
    CancellingFrameSource(utility::intrusive_ptr<ImageData::DICOM> original, CWorkerThread& worker)
        : m_original(std::move(original)), m_worker(worker)
    {
    }
    ImageData::FrameData GetFrame(unsigned frameIndex) override
    {
        m_worker.Cancel();
        return m_original->GetFrame(frameIndex);
    }

private:
    utility::intrusive_ptr<ImageData::DICOM> m_original;
    CWorkerThread& m_worker;
};

TEST_F(ComputeDrrTest, CancellingBeforeTheFirstRowLeavesAClearedImageWithZeroExtremesAndTheFlagUnset)
{
    for (const bool hasWindow : {true, false}) {
        SCOPED_TRACE(hasWindow ? "the view's window exists" : "the view's window is gone");
        worker.cancelRequested = false;
        const SeriesPtr series = Series(Phantom{});
        const utility::intrusive_ptr<odm::ImageList_C> list = series->GetGeometricImageList(true);
        const utility::intrusive_ptr<odm::Image> last = list->GetAt(static_cast<std::int64_t>(list->size()) - 1);
        last->SetFrameSource(
            utility::intrusive_ptr<ImageData::DICOM>(new CancellingFrameSource(last->GetFrameSource(), worker)));
        Aim(series, 2);
        view.hasWindow = hasWindow;
        view.result.assign(kDetector * kDetector, 5);
        view.resultWrites = 0;
        view.resultMinimum = 5;
        view.resultMaximum = 5;
        view.computed = false;
        view.up = {7.0, 7.0, 7.0};
        Compute();
        ASSERT_TRUE(worker.cancelRequested.load());
        EXPECT_FALSE(view.computed);
        // A cancelled run stores no up vector.
        EXPECT_EQ(view.up, (zolib::Point3{7.0, 7.0, 7.0}));
        if (hasWindow) {
            EXPECT_EQ(view.resultWrites, 1);
            EXPECT_EQ(std::count(view.result.begin(), view.result.end(), 0), kDetector * kDetector);
            // The extremes of the cleared image.
            EXPECT_EQ(view.resultMinimum, 0);
            EXPECT_EQ(view.resultMaximum, 0);
        } else {
            EXPECT_EQ(view.resultWrites, 0);
        }
        // All eight slices were examined, no row was finished.
        EXPECT_EQ(worker.progressPosition.load(), 8);
    }
}

// An image of the list still to be loaded: the list is waited for once, with the progress
// maximum raised by the list's length again and the bar no longer busy; a wait that fails ends
// the computation without a result and without a box.
TEST_F(ComputeDrrTest, AnIncompletelyLoadedListIsWaitedForOnce)
{
    for (const bool waitSucceeds : {true, false}) {
        SCOPED_TRACE(waitSucceeds ? "the wait loads the image" : "the wait fails");
        const Phantom phantom;
        const SeriesPtr series = Series(phantom);
        const auto image = series->GetImageList()->GetAt(2);
        image->GetDicomObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
        Aim(series, 2);
        worker.cancelRequested = false;
        worker.indeterminate = true;
        view.computed = false;
        view.resultWrites = 0;
        listWaits = 0;
        std::int32_t maximumInWait = 0;
        bool busyInWait = true;
        loading.loadImages = [&](OnDemandLoad::ImageRange, CWorkerThread& waiting) {
            ++listWaits;
            maximumInWait = waiting.progressMaximum.load();
            busyInWait = waiting.indeterminate.load();
            if (waitSucceeds)
                image->GetDicomObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Loaded);
            return waitSucceeds;
        };
        const auto boxes = ComputeWatched();
        EXPECT_EQ(listWaits, 1);
        EXPECT_EQ(maximumInWait, kDetector + 2 * phantom.slices);
        EXPECT_FALSE(busyInWait);
        EXPECT_TRUE(boxes.empty());
        EXPECT_EQ(view.computed, waitSucceeds);
        EXPECT_EQ(view.resultWrites, waitSucceeds ? 1 : 0);
        if (waitSucceeds) {
            EXPECT_EQ(view.At(8, 8), 100 + 4 * 1000);
        }
    }
}

// The view base rebuilds the selection from the job's series object: the whole series, for the
// reprojection view type.
class SelectionRebuilder final : public ViewBaseStandIn {
public:
    struct Selection {
        odm::SeriesSubset subset;
    };
    std::shared_ptr<CImageSelection> BuildImageSelection(int mode, const SeriesPtr& series) override
    {
        modes.push_back(mode);
        auto* made = new Selection{odm::SeriesSubset(series)};
        return {framestest::As<CImageSelection>(made), [](CImageSelection* s) { delete framestest::As<Selection>(s); }};
    }
    odm::SeriesSubset GetSelectionSubset(const CImageSelection& selection) override
    {
        return framestest::As<const Selection>(&selection)->subset;
    }
    std::vector<int> modes;
};

TEST_F(ComputeDrrTest, ASeriesWithPlaceholdersIsLoadedFirstAndTheSelectionRebuilt)
{
    // Seven slices are there; the top one is still a placeholder, which the loader's request brings.
    const Phantom phantom;
    Phantom lower;
    lower.slices = 7;
    const SeriesPtr loadingSeries = Series(lower);
    const std::string uid = drrtest::SliceUid(phantom.slices);
    loadingSeries->AddVirtualImage(utility::intrusive_ptr<odm::VirtualImage_C>(
        new odm::VirtualImage_C(seriesstandin::kCtImageStorage, uid, phantom.slices, loadingSeries, nullptr, nullptr)));
    ASSERT_TRUE(loadingSeries->HasVirtualImages());
    const auto image = drrtest::MakeSlice(uid, phantom.slices, phantom.slices - 1.0, phantom.width, phantom.height,
                                          drrtest::SliceSamples(phantom, phantom.slices - 1), loadingSeries);
    completePlaceholders = [&] {
        ASSERT_GE(loadingSeries->AddImage(seriesstandin::AsImage(image), false), 0);
        ASSERT_TRUE(loadingSeries->ReplaceVirtualImageByImage(seriesstandin::AsImage(image)));
    };
    auto rebuilder = std::make_unique<SelectionRebuilder>();
    SelectionRebuilder* rebuilt = rebuilder.get();
    SetViewBaseServices(std::move(rebuilder));

    // Aimed at the centre of the seven slices present; the preset moves to the full volume.
    Aim(loadingSeries, 2);
    const zolib::Point3 before = view.parameters.target;
    Compute(loadingSeries);
    const std::vector<int> modes = rebuilt->modes;
    SetViewBaseServices(nullptr);

    EXPECT_EQ(placeholderRequests, 1);
    EXPECT_FALSE(worker.indeterminate.load());
    EXPECT_EQ(modes, (std::vector<int>{0x203}));
    EXPECT_EQ(view.selectionWrites, 1);
    const zolib::Point3 centre = drrtest::CentreOf(loadingSeries);
    EXPECT_NEAR(centre.z - before.z, 0.5, 1e-9);
    EXPECT_EQ(view.parameters.target, centre);
    EXPECT_EQ(view.parameters.viewPoint, (centre + zolib::Point3{0.0, 0.0, 1000.0}));
    // All eight slices were summed.
    ASSERT_FALSE(view.result.empty());
    EXPECT_EQ(view.At(8, 8), 100 + 4 * 1000);
    EXPECT_TRUE(view.computed);
}

}
