#include "objectmodel/SeriesBase_C.h"

#include "imagedata/ColorMaps.h"
#include "imagedata/SettingsColorMaps.h"
#include "objectmodel/ApplicationServices.h"
#include "objectmodel/ImageList_C.h"
#include "objectmodel/PendingImagesGuard.h"
#include "objectmodel/ProjectionTest.h"
#include "objectmodel/SeriesIndexPool.h"
#include "objectmodel/Volume_C.h"
#include "settings/ModalitySettings.h"
#include "settings/SettingsCache.h"
#include "tests/objectmodel/SeriesDimensionTestStudy.h"
#include "tests/objectmodel/SeriesStandIns.h"
#include "tests/objectmodel/SigTemporaryConfig.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using seriesstandin::AsImage;
using seriesstandin::AxialSpec;
using seriesstandin::ImageSpec;
using seriesstandin::MakeImage;
using seriesstandin::RecordingStudy;
using seriesstandin::ServicesGuard;

namespace {

using SeriesPtr = utility::intrusive_ptr<odm::SeriesBase_C>;

std::string Uid(int n)
{
    return "1.2.826.0.1.3680043.10.543.23." + std::to_string(n);
}

// Adds the image through the building operation and checks that it went in.
void Add(const SeriesPtr& series, const utility::intrusive_ptr<Slice_C>& image)
{
    ASSERT_GE(series->AddImage(AsImage(image), false), 0) << image->GetInstanceKey().uid;
}

}

// ------------------------------------------------------------------ process-wide services

TEST(SeriesBaseServices, IndexesAreTheLargestInUsePlusOne)
{
    // Whatever other series of the process live, the pool answers relative to them.
    const std::int32_t next = odm::SeriesIndexPool::Allocate();
    odm::SeriesIndexPool::Release(next);
    ASSERT_GE(next, 1);

    SeriesPtr a = odm::SeriesBase_C::Create(nullptr);
    SeriesPtr b = odm::SeriesBase_C::Create(nullptr);
    EXPECT_EQ(a->GetRunningIndex(), next);
    EXPECT_EQ(b->GetRunningIndex(), next + 1);

    // The largest is given back and taken again; a gap below the largest is not filled.
    b = nullptr;
    SeriesPtr c = odm::SeriesBase_C::Create(nullptr);
    EXPECT_EQ(c->GetRunningIndex(), next + 1);
    a = nullptr;
    SeriesPtr d = odm::SeriesBase_C::Create(nullptr);
    EXPECT_EQ(d->GetRunningIndex(), next + 2);
    c = nullptr;
    d = nullptr;
    SeriesPtr e = odm::SeriesBase_C::Create(nullptr);
    EXPECT_EQ(e->GetRunningIndex(), next);

    // Releasing an index that is not in use changes nothing.
    odm::SeriesIndexPool::Release(next + 50);
    const std::int32_t afterE = odm::SeriesIndexPool::Allocate();
    EXPECT_EQ(afterE, next + 1);
    odm::SeriesIndexPool::Release(afterE);
}

TEST(SeriesBaseServices, NothingIsRegisteredUntilTheApplicationRegistersIt)
{
    EXPECT_EQ(odm::ApplicationServices::Get(), nullptr);
    EXPECT_FALSE(odm::TestProjectionSource(odm::SeriesBase_C::Create(nullptr), {}));
    {
        ServicesGuard services;
        EXPECT_EQ(odm::ApplicationServices::Get(), services.services);
        seriesstandin::ProjectionTestGuard projection;
        projection.SetAnswer([](const std::vector<std::int32_t>& key) { return key.size() == 2; });
        const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
        EXPECT_TRUE(odm::TestProjectionSource(series, {1, -1}));
        EXPECT_FALSE(odm::TestProjectionSource(series, {}));
        ASSERT_EQ(projection.Calls().size(), 2U);
        EXPECT_EQ(projection.Calls()[0].series, series.get());
    }
    EXPECT_EQ(odm::ApplicationServices::Get(), nullptr);
    EXPECT_FALSE(odm::TestProjectionSource(odm::SeriesBase_C::Create(nullptr), {}));
}

// ------------------------------------------------------------------ the series itself

TEST(SeriesBase, ANewSeriesHasOrderingFourAndEmptyLists)
{
    const auto study = RecordingStudy::Make();
    const SeriesPtr series = odm::SeriesBase_C::Create(study);
    EXPECT_EQ(series->GetStudy(), study);
    EXPECT_EQ(series->GetOrdering(), odm::SeriesBase_C::kOrderInstance);
    EXPECT_EQ(series->GetImageCount(), 0);
    EXPECT_EQ(series->GetDelegate(), nullptr);
    const auto list = series->GetImageList();
    ASSERT_TRUE(list);
    EXPECT_TRUE(list->empty());
    EXPECT_EQ(series->GetImageList(), list) << "the current-order list is cached";
    EXPECT_TRUE(series->GetGeometricImageList()->empty());
    EXPECT_TRUE(series->GetVolumeImageList()->empty());
    EXPECT_EQ(series->GetGeometricImageCount(), 0);

    // From series information: its values are copied, the derived state starts afresh.
    odm::SeriesBaseInfo_C information;
    information.SetModality("MR");
    information.SetSeriesNumber(12);
    const SeriesPtr copy = odm::SeriesBase_C::Create(study, information);
    EXPECT_EQ(copy->GetModality(), "MR");
    EXPECT_EQ(copy->GetSeriesNumber(), 12);
    EXPECT_EQ(copy->GetOrdering(), odm::SeriesBase_C::kOrderInstance);
    EXPECT_EQ(copy->GetRunningIndex(), series->GetRunningIndex() + 1);
}

// A batch of images holds the series' pending count up while it adds: a reader called from inside
// an add (here the study filing an image's object) sees the batch unfinished, and the count is
// back at 0 however the batch ends; two importers at once leave it balanced too.
TEST(SeriesBase, AReaderInTheMiddleOfABatchSeesItsImagesPending)
{
    const auto study = RecordingStudy::Make();
    const SeriesPtr series = odm::SeriesBase_C::Create(study);
    odm::SeriesBase_C* const watched = series.get();
    std::vector<std::int32_t> seen;
    study->onAddObject = [watched, &seen] { seen.push_back(watched->GetPendingImageCount()); };
    EXPECT_EQ(series->GetPendingImageCount(), 0);
    {
        const odm::PendingImagesGuard batch(series);
        for (int i = 0; i < 3; ++i) {
            const auto image =
                seriesstandin::MakeImage(seriesstandin::AxialSpec("1.2.3.9." + std::to_string(i + 1), i + 1, 1.0 * i),
                                         utility::intrusive_ptr<odm::Series>(series.get()));
            ASSERT_GE(series->AddImage(seriesstandin::AsImage(image), false), 0);
        }
    }
    study->onAddObject = nullptr;
    EXPECT_EQ(seen, (std::vector<std::int32_t>{1, 1, 1}));
    EXPECT_EQ(series->GetPendingImageCount(), 0);

    // A batch that ends with an exception lowers the count as well.
    EXPECT_THROW(
        {
            const odm::PendingImagesGuard batch(series);
            EXPECT_EQ(series->GetPendingImageCount(), 1);
            throw std::runtime_error("the batch stops");
        },
        std::runtime_error);
    EXPECT_EQ(series->GetPendingImageCount(), 0);

    const odm::PendingImagesGuard outer(series);
    const auto batches = [&series] {
        for (int i = 0; i < 2000; ++i)
            const odm::PendingImagesGuard batch(series);
    };
    std::thread first(batches);
    std::thread second(batches);
    first.join();
    second.join();
    EXPECT_EQ(series->GetPendingImageCount(), 1);
    series->Clear();
}

TEST(SeriesBase, DestructionClearsMeasurementsAndOnlyItsOwnPointSelection)
{
    ServicesGuard services;
    services->probeSeriesLock = true;
    SeriesPtr selected = odm::SeriesBase_C::Create(nullptr);
    SeriesPtr other = odm::SeriesBase_C::Create(nullptr);
    const odm::Series* selectedAddress = selected.get();
    const odm::Series* otherAddress = other.get();
    const std::int32_t selectedIndex = selected->GetRunningIndex();
    services->pointSelectionSeries = selectedAddress;

    other = nullptr;
    EXPECT_EQ(services->pointSelectionClears, 0);
    EXPECT_EQ(services->pointSelectionSeries, selectedAddress);
    ASSERT_EQ(services->clearedMeasurements.size(), 1U);
    EXPECT_EQ(services->clearedMeasurements[0], otherAddress);

    selected = nullptr;
    EXPECT_EQ(services->pointSelectionClears, 1);
    EXPECT_EQ(services->pointSelectionSeries, nullptr);
    ASSERT_EQ(services->clearedMeasurements.size(), 2U);
    EXPECT_EQ(services->clearedMeasurements[1], selectedAddress);
    // The application's lock comes after no series lock.
    for (const bool free : services->seriesLockFree)
        EXPECT_TRUE(free);
    EXPECT_EQ(services->seriesLockFree.size(), 4U);

    // The index went back to the pool.
    const SeriesPtr next = odm::SeriesBase_C::Create(nullptr);
    EXPECT_LE(next->GetRunningIndex(), selectedIndex);
}

namespace {

// Services that note, at each call about a dying series, what of the series is still there:
// its running index (still in use in the pool) and its delegate (still referenced).
class DestructionProbe final : public odm::ApplicationServices {
public:
    bool IsPointSelectionSeries(const odm::Series* series) override
    {
        Note("point selection asked");
        return series == pointSelectionSeries;
    }
    void ClearPointSelection() override { Note("point selection cleared"); }
    void ClearSeriesMeasurements(const odm::Series*) override { Note("measurements cleared"); }
    void SendNotification(std::int32_t, const utility::intrusive_ptr<odm::Series>&, std::int64_t, std::int32_t) override {}
    void LinkNewImage(const utility::intrusive_ptr<odm::Image>&) override {}
    void RetainObject(const utility::intrusive_ptr<LocalStudies::IDicomObject>&) override {}
    bool IsActiveCorrelation(std::uint32_t, std::uint32_t, const odm::CorrelationBase_C*) override { return false; }

    void Note(const std::string& call)
    {
        // The index is in use while the pool answers above it.
        const std::int32_t next = odm::SeriesIndexPool::Allocate();
        odm::SeriesIndexPool::Release(next);
        calls.push_back(call + (next > index ? ", index held" : ", index returned") +
                        (delegate && delegate->use_count() > 1 ? ", delegate held" : ", delegate dropped"));
    }

    const odm::Series* pointSelectionSeries = nullptr;
    std::int32_t index = 0;
    SeriesPtr delegate;
    std::vector<std::string> calls;
};

}

TEST(SeriesBase, DestructionClearsMeasurementsThenThePointSelectionThenLetsGo)
{
    const auto probe = std::make_shared<DestructionProbe>();
    odm::ApplicationServices::Register(probe);
    // Made last, the series holds the largest index: the pool answers above it while it is held.
    probe->delegate = odm::SeriesBase_C::Create(nullptr);
    SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    series->SetDelegate(probe->delegate);
    probe->index = series->GetRunningIndex();
    ASSERT_GT(probe->index, probe->delegate->GetRunningIndex());
    probe->pointSelectionSeries = series.get();

    series = nullptr;
    odm::ApplicationServices::Register(nullptr);
    const std::vector<std::string> expected{
        "measurements cleared, index held, delegate held",
        "point selection asked, index held, delegate held",
        "point selection cleared, index held, delegate held",
    };
    EXPECT_EQ(probe->calls, expected);
    EXPECT_EQ(probe->delegate->use_count(), 1);
}

TEST(SeriesBase, DestructionWithoutServicesAndWithADelegate)
{
    SeriesPtr delegate = odm::SeriesBase_C::Create(nullptr);
    SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    series->SetDelegate(delegate);
    EXPECT_EQ(series->GetDelegate(), delegate);
    EXPECT_EQ(delegate->use_count(), 2);
    series = nullptr;
    EXPECT_EQ(delegate->use_count(), 1) << "the delegate was dropped";
    series = odm::SeriesBase_C::Create(nullptr);
    series->SetDelegate(delegate);
    series->SetDelegate(nullptr);
    EXPECT_EQ(delegate->use_count(), 1);
}

TEST(SeriesBase, TheFirstImageIsTheOneFiledFirstByInstanceUidOrTheDelegates)
{
    const auto series = odm::SeriesBase_C::Create(nullptr);
    EXPECT_FALSE(series->GetFirstImage()) << "no images";
    // Added out of UID order.
    std::map<std::string, utility::intrusive_ptr<odm::Image>> added;
    for (const char* uid :
         {"1.2.826.0.1.3680043.10.543.18.7", "1.2.826.0.1.3680043.10.543.18.3", "1.2.826.0.1.3680043.10.543.18.5"}) {
        added[uid] = AsImage(MakeImage(AxialSpec(uid, 1, 0.0)));
        ASSERT_GE(series->AddImage(added[uid], false), 0) << uid;
    }
    EXPECT_EQ(series->GetFirstImage(), added["1.2.826.0.1.3680043.10.543.18.3"]);

    // A series with a delegate answers from it, also when it has no images of its own.
    const auto front = odm::SeriesBase_C::Create(nullptr);
    front->SetDelegate(series);
    EXPECT_EQ(front->GetFirstImage(), added["1.2.826.0.1.3680043.10.543.18.3"]);
    front->SetDelegate(nullptr);
    EXPECT_FALSE(front->GetFirstImage());

    series->Clear();
    EXPECT_FALSE(series->GetFirstImage());
}

TEST(SeriesBase, TheVolumeIsReboundNotReplaced)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    const auto volume = series->GetVolume();
    ASSERT_TRUE(volume);
    ASSERT_TRUE(volume->GetImageList());
    EXPECT_TRUE(volume->GetImageList()->empty());
    EXPECT_EQ(volume->GetImageList(), series->GetGeometricImageList());

    Add(series, MakeImage(AxialSpec(Uid(1), 1, 0.0)));
    Add(series, MakeImage(AxialSpec(Uid(2), 2, 2.5)));
    const auto again = series->GetVolume();
    EXPECT_EQ(again, volume);
    ASSERT_TRUE(volume->GetImageList());
    EXPECT_EQ(volume->GetImageList()->size(), 2U);
    EXPECT_EQ(volume->GetImageList(), series->GetGeometricImageList());
    EXPECT_EQ(series->GetVolume()->GetImageList(), volume->GetImageList()) << "bound once per list";
    series->Clear();
}

TEST(SeriesBase, TheGeometricCountFollowsAdditions)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    for (int i = 0; i < 3; ++i)
        Add(series, MakeImage(AxialSpec(Uid(i), i + 1, i)));
    ImageSpec localizer = AxialSpec(Uid(10), 10, 0.0);
    localizer.localizer = true;
    Add(series, MakeImage(localizer));
    EXPECT_EQ(series->GetGeometricImageCount(), 3);
    for (int i = 3; i < 5; ++i)
        Add(series, MakeImage(AxialSpec(Uid(i), i + 1, i)));
    EXPECT_EQ(series->GetGeometricImageCount(), 5);
    EXPECT_EQ(series->GetGeometricImageList()->size(), 5U);
    series->Clear();
    EXPECT_EQ(series->GetGeometricImageCount(), 0);
}

TEST(SeriesBase, RemoveAllImagesEmptiesEverythingDerived)
{
    ServicesGuard services;
    const auto study = RecordingStudy::Make();
    const SeriesPtr series = odm::SeriesBase_C::Create(study);
    // A multi-frame image without geometry: left out of the geometric list, and not counted
    // against the stack, whose spacing is therefore known.
    ImageSpec multiFrame;
    multiFrame.uid = Uid(1);
    multiFrame.instanceNumber = 1;
    multiFrame.sourceFrames = 3;
    Add(series, MakeImage(multiFrame));
    Add(series, MakeImage(AxialSpec(Uid(2), 2, 1.0)));
    Add(series, MakeImage(AxialSpec(Uid(3), 3, 2.0)));
    const auto volume = series->GetVolume();
    const auto current = series->GetImageList();
    const auto geometric = series->GetGeometricImageList(true);
    const auto volumeList = series->GetVolumeImageList();
    EXPECT_EQ(current->size(), 3U);
    EXPECT_EQ(geometric->size(), 2U);
    EXPECT_EQ(series->GetSpacingStatistics().sliceSpacing, 1.0);
    const std::int32_t clears = series->GetClearCount();
    const std::int32_t loads = series->GetLoadCount();

    series->RemoveAllImages();

    EXPECT_EQ(series->GetImageCount(), 0);
    EXPECT_GT(series->GetClearCount(), clears);
    EXPECT_GT(series->GetLoadCount(), loads);
    EXPECT_EQ(volume->GetImageList(), nullptr) << "the volume is unbound";
    EXPECT_NE(series->GetImageList(), current);
    EXPECT_TRUE(series->GetImageList()->empty());
    EXPECT_TRUE(series->GetGeometricImageList()->empty());
    EXPECT_TRUE(series->GetGeometricImageList(true)->empty());
    EXPECT_TRUE(series->GetVolumeImageList()->empty());
    EXPECT_EQ(series->GetGeometricImageCount(), 0);
    EXPECT_EQ(series->GetGeometricMultiFrameCount(), 0);
    EXPECT_EQ(series->GetVirtualImagesAddedCount(), 0);
    EXPECT_FALSE(series->HasVirtualImages());
    EXPECT_EQ(series->GetSpacingStatistics().sliceSpacing, -1.0);
    EXPECT_FALSE(series->HasImageReferences());
    // The lists handed out before stay as they were.
    EXPECT_EQ(current->size(), 3U);
    EXPECT_EQ(volumeList->size(), 2U);

    // The series fills again from scratch.
    Add(series, MakeImage(AxialSpec(Uid(4), 4, 0.0)));
    EXPECT_EQ(series->GetImageList()->size(), 1U);
    EXPECT_EQ(series->GetVolume(), volume);
    EXPECT_EQ(volume->GetImageList()->size(), 1U);
    series->Clear();
    study->DropRecords();
}

TEST(SeriesBase, ColorMapIsTheImagesOwnElseTheModalityDefault)
{
    qvtest::UseTemporaryConfigFolder();
    ColorMaps::RegisterSettingsColorMapLookup();
    Settings::ResetCache();

    odm::SeriesBaseInfo_C information;
    information.SetModality("PT");
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr, information);
    const ColorMaps::ColorMap modalityDefault = ColorMaps::GetColorMap(10);
    ASSERT_TRUE(modalityDefault);

    std::array<std::uint32_t, 256> entries{};
    for (std::uint32_t i = 0; i < entries.size(); ++i)
        entries[i] = i << 16U;
    const auto withPalette = MakeImage(AxialSpec(Uid(1), 1, 0.0));
    withPalette->SetPaletteColorMap(entries.data(), static_cast<std::uint32_t>(entries.size()));
    const auto plain = MakeImage(AxialSpec(Uid(2), 2, 1.0));

    struct Case {
        const char* name;
        utility::intrusive_ptr<odm::Image> image;
        ColorMaps::ColorMap expected;
    };
    const Case cases[] = {
        {"own palette", AsImage(withPalette), withPalette->GetPaletteColorMap()},
        {"no palette", AsImage(plain), modalityDefault},
        {"no image", nullptr, modalityDefault},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto [map, kind] = series->GetColorMap(c.image);
        EXPECT_TRUE(map == c.expected);
        EXPECT_EQ(kind, 0);
    }
    EXPECT_FALSE(series->GetColorMap(AsImage(withPalette)).first == modalityDefault);

    // Cached once read: a later change of the setting does not reach this series.
    Settings::SetModalityDefaultColorMap("PT", ColorMaps::ToSettingsColorMap(ColorMaps::GetColorMap(2)));
    EXPECT_TRUE(series->GetColorMap(nullptr).first == modalityDefault);
    const SeriesPtr fresh = odm::SeriesBase_C::Create(nullptr, information);
    EXPECT_TRUE(fresh->GetColorMap(nullptr).first == ColorMaps::GetColorMap(2));
    Settings::SetModalityDefaultColorMap("PT", ColorMaps::ToSettingsColorMap(modalityDefault));
}

TEST(SeriesBase, ReferencedSelectionIsEmptyWithoutReferences)
{
    const SeriesPtr series = odm::SeriesBase_C::Create(nullptr);
    Add(series, MakeImage(AxialSpec(Uid(1), 1, 0.0)));
    utility::intrusive_ptr<odm::Image> first = AsImage(MakeImage(AxialSpec(Uid(9), 9, 0.0)));
    utility::intrusive_ptr<odm::Image> referenced = first;
    const odm::SeriesSubset selection = series->GetReferencedSelection(&first, &referenced);
    EXPECT_EQ(selection.series, nullptr);
    EXPECT_TRUE(selection.key.empty());
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(referenced, nullptr);
    series->Clear();
}

// A study with a dynamic series of two slices at two time points, indexed (slice, time), and a
// multi-frame object of three frames, their UIDs numbered from `first`, every image filed under
// `frame`; and series of two images made on demand.
class DynamicStudy : public testing::Test {
protected:
    DynamicStudy(int first, std::int32_t frame) : m_first(first)
    {
        dynamic = holder.AddSeries();
        for (std::int32_t time = 1; time <= 2; ++time) {
            for (std::int32_t slice = 1; slice <= 2; ++slice) {
                ImageSpec spec = AxialSpec(DynamicUid(slice, time), (time - 1) * 2 + slice, slice);
                spec.frame = frame;
                spec.dimensionIndex = {slice, time};
                dynamicImages.push_back(MakeImage(spec));
            }
        }
        dimensiontest::AddAll(dynamic, dynamicImages);

        ImageSpec frames;
        frames.uid = Uid(first);
        frames.frame = frame;
        frames.instanceNumber = 1;
        frames.sourceFrames = 3;
        multiFrame = MakeImage(frames);
        multiFrameSeries = holder.AddSeries();
        dimensiontest::AddAll(multiFrameSeries, {multiFrame});
    }

    std::string DynamicUid(std::int32_t slice, std::int32_t time) const
    {
        return Uid(m_first + 10 + time * 10 + slice);
    }

    // A new series of the study with two images, instances 1 (`first`) and 2, each marked by its
    // function; the second is added first, the current order is by instance number.
    SeriesPtr MakeSeriesOfTwo(const std::function<void(Slice_C&)>& markFirst,
                              const std::function<void(Slice_C&)>& markSecond, dimensiontest::ImagePtr& first)
    {
        SeriesPtr series = holder.AddSeries();
        const std::string prefix = Uid(m_first + 50 + static_cast<int>(++m_made) * 10);
        dimensiontest::ImagePtr second = MakeImage(AxialSpec(prefix + ".2", 2, 1.0));
        markSecond(*second);
        first = MakeImage(AxialSpec(prefix + ".1", 1, 0.0));
        markFirst(*first);
        dimensiontest::AddAll(series, {second, first});
        return series;
    }

    dimensiontest::StudyHolder holder;
    SeriesPtr dynamic;
    std::vector<dimensiontest::ImagePtr> dynamicImages; // (1, 1), (2, 1), (1, 2), (2, 2)
    SeriesPtr multiFrameSeries;
    dimensiontest::ImagePtr multiFrame;

private:
    int m_first;
    std::int32_t m_made = 0;
};

// The referring series' first image refers to `references`; its second image refers to the
// dynamic series, so the series always has references. The study also holds a video object.
class ReferencedSelection : public DynamicStudy {
protected:
    ReferencedSelection() : DynamicStudy(50, -1)
    {
        ImageSpec movie;
        movie.uid = Uid(51);
        movie.instanceNumber = 1;
        movie.sourceFrames = 1;
        movie.sourceEncoding = 4;
        video = MakeImage(movie);
        videoSeries = holder.AddSeries();
        dimensiontest::AddAll(videoSeries, {video});
    }

    static odm::ImageReferenceKey To(const std::string& uid) { return {seriesstandin::kCtImageStorage, uid, -1}; }

    SeriesPtr MakeReferring(const std::vector<odm::ImageReferenceKey>& references, dimensiontest::ImagePtr& first)
    {
        return MakeSeriesOfTwo(
            [&references](Slice_C& image) {
                for (const odm::ImageReferenceKey& reference : references)
                    image.AddReferencedInstance(reference);
            },
            [this](Slice_C& image) { image.AddReferencedInstance(To(DynamicUid(1, 1))); }, first);
    }

    SeriesPtr videoSeries;
    dimensiontest::ImagePtr video;
};

TEST_F(ReferencedSelection, IsWhatTheFirstImageRefersTo)
{
    struct Case {
        const char* name;
        std::vector<odm::ImageReferenceKey> references;
        dimensiontest::ImagePtr referenced;
        SeriesPtr series;
        std::vector<std::int32_t> key;
    };
    const Case cases[] = {
        // The first image's own selection: the stack its two references span.
        {"two time points of one slice", {To(DynamicUid(2, 1)), To(DynamicUid(2, 2))}, dynamicImages[1], dynamic, {2, -1}},
        {"two slices of one time point", {To(DynamicUid(1, 2)), To(DynamicUid(2, 2))}, dynamicImages[2], dynamic, {-1, 2}},
        // A single single-frame image spans no stack.
        {"one slice", {To(DynamicUid(2, 2))}, dynamicImages[3], nullptr, {}},
        // A multi-frame or video object stands for its whole series.
        {"a multi-frame object", {To(Uid(50))}, multiFrame, multiFrameSeries, {}},
        {"a video object", {To(Uid(51))}, video, videoSeries, {}},
        // The first image decides, even when a later image's references would be found.
        {"references not found", {To(Uid(99))}, nullptr, nullptr, {}},
        {"no references of its own", {}, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dimensiontest::ImagePtr first;
        const SeriesPtr series = MakeReferring(c.references, first);
        ASSERT_TRUE(series->HasImageReferences());
        utility::intrusive_ptr<odm::Image> firstOut;
        utility::intrusive_ptr<odm::Image> referencedOut = AsImage(first);
        const odm::SeriesSubset selection = series->GetReferencedSelection(&firstOut, &referencedOut);
        EXPECT_EQ(selection.series, c.series);
        EXPECT_EQ(selection.key, c.key);
        EXPECT_EQ(firstOut, AsImage(first));
        EXPECT_EQ(referencedOut, c.referenced ? AsImage(c.referenced) : nullptr);
        // The out-parameters are optional.
        EXPECT_EQ(series->GetReferencedSelection().series, c.series);
    }
}

// ------------------------------------------------------------------ the source of derived images

// The derived series' first image was computed from `sources`, its second from the first
// dynamic slice, so that the series always holds derived images. The study finds an image by its
// first frame, so every image is filed under frame 0.
class DerivationSource : public DynamicStudy {
protected:
    DerivationSource() : DynamicStudy(250, 0) {}

    static odm::SourceReference From(const std::string& uid) { return {seriesstandin::kCtImageStorage, uid, -1}; }

    SeriesPtr MakeDerived(const std::vector<odm::SourceReference>& sources, dimensiontest::ImagePtr& first)
    {
        return MakeSeriesOfTwo(
            [&sources](Slice_C& image) {
                for (const odm::SourceReference& source : sources)
                    image.AddSourceReference(source);
            },
            [this](Slice_C& image) { image.AddSourceReference(From(DynamicUid(1, 1))); }, first);
    }
};

TEST_F(DerivationSource, IsTheFirstImagesFirstPresentSourceAndItsStack)
{
    struct Case {
        const char* name;
        std::vector<odm::SourceReference> sources;
        dimensiontest::ImagePtr source; // the first reference, in reference order, present
        SeriesPtr series;
        std::vector<std::int32_t> key;
    };
    const Case cases[] = {
        {"two time points of one slice",
         {From(DynamicUid(2, 2)), From(DynamicUid(2, 1))},
         dynamicImages[1],
         dynamic,
         {2, -1}},
        {"two slices of one time point",
         {From(DynamicUid(1, 2)), From(DynamicUid(2, 2))},
         dynamicImages[2],
         dynamic,
         {-1, 2}},
        // Sources over both dimensions: the stack of the source and the next source in the
        // series' order, whatever order the images lie in memory.
        {"all slices of all time points",
         {From(DynamicUid(2, 2)), From(DynamicUid(1, 2)), From(DynamicUid(2, 1)), From(DynamicUid(1, 1))},
         dynamicImages[0],
         dynamic,
         {-1, 1}},
        // A single source names the stack it lies in.
        {"one slice", {From(DynamicUid(2, 2))}, dynamicImages[3], dynamic, {-1, 2}},
        // A reference to an image the study lacks is passed over.
        {"a missing and a present source", {From(Uid(1)), From(DynamicUid(1, 1))}, dynamicImages[0], dynamic, {-1, 1}},
        // A multi-frame object stands for its whole series.
        {"a multi-frame object", {From(Uid(250))}, multiFrame, multiFrameSeries, {}},
        {"no source present", {From(Uid(99))}, nullptr, nullptr, {}},
        // The first image decides, even when the second image's source would be found.
        {"no sources of its own", {}, nullptr, nullptr, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dimensiontest::ImagePtr first;
        const SeriesPtr series = MakeDerived(c.sources, first);
        ASSERT_TRUE(series->HasDerivedImages());
        odm::SeriesSubset selection(dynamic, {7});
        utility::intrusive_ptr<odm::Image> firstOut;
        utility::intrusive_ptr<odm::Image> sourceOut = AsImage(first);
        series->GetDerivationSource(selection, firstOut, sourceOut);
        EXPECT_EQ(selection.series, c.series);
        EXPECT_EQ(selection.key, c.key);
        EXPECT_EQ(firstOut, AsImage(first));
        EXPECT_EQ(sourceOut, c.source ? AsImage(c.source) : nullptr);
    }
}

TEST_F(DerivationSource, IsEmptyForASeriesWithoutDerivedImages)
{
    odm::SeriesSubset selection(dynamic, {1, 1});
    utility::intrusive_ptr<odm::Image> first = AsImage(dynamicImages[0]);
    utility::intrusive_ptr<odm::Image> source = AsImage(dynamicImages[1]);
    dynamic->GetDerivationSource(selection, first, source);
    EXPECT_EQ(selection.series, nullptr);
    EXPECT_TRUE(selection.key.empty());
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(source, nullptr);
}

// The table of source references an image holds: asked before any entry, after one entry is added
// to an image the series already holds (the kept answer must not stay false), and after Clear.
TEST_F(DerivationSource, ImageTableEntriesFollowTheSourceReferencesOfItsImages)
{
    dimensiontest::ImagePtr first;
    const SeriesPtr plain = MakeSeriesOfTwo([](Slice_C&) {}, [](Slice_C&) {}, first);
    EXPECT_FALSE(plain->HasImageTableEntries());
    EXPECT_FALSE(dynamic->HasImageTableEntries());

    first->AddSourceReference(From(DynamicUid(1, 1)));
    EXPECT_TRUE(plain->HasImageTableEntries()) << "an entry added after the answer was kept";

    dimensiontest::ImagePtr second;
    const SeriesPtr derived = MakeDerived({}, second);
    EXPECT_TRUE(derived->HasImageTableEntries()) << "any image, not only the first";

    plain->Clear();
    EXPECT_FALSE(plain->HasImageTableEntries());
}

// ------------------------------------------------------------------ the display label

TEST(SeriesBase, LabelsOfEveryFlagCombination)
{
    struct Case {
        const char* modality;
        std::int32_t number;
        std::int32_t subNumber;
        std::uint32_t flags;
        const wchar_t* separator;
        std::wstring expected; // "#" stands for "#<running index>"
    };
    const Case cases[] = {
        {"CT", 5, -1, 15, L" ", L"CT 5"},
        {"CT", 5, 2, 15, L" ", L"CT 5.2"},
        {"CT", 5, 2, 7, L" ", L"CT 5"},     // no sub-number without flag 8
        {"CT", 5, 0, 15, L" ", L"CT 5"},    // a sub-number counts only above 0
        {"CT", -1, 2, 15, L" ", L"CT #"},   // no number: the running index
        {"CT", -1, -1, 11, L" ", L"CT "},   // neither number nor flag 4
        {"CT", -1, 3, 2, L" ", L""},        // flag 2 alone without a number
        {"CT", -1, 3, 10, L" ", L""},
        {"CT", 0, -1, 15, L" ", L"CT 0"},   // 0 is a number
        {"", 7, -1, 15, L" - ", L"??? - 7"},
        {"MR", 7, -1, 2, L" ", L"7"},
        {"MR", 7, -1, 4, L" ", L"#"},       // flag 4 alone shows the index even with a number
        {"MR", 7, -1, 1, L"/", L"MR/"},
        {"MR", 7, -1, 0, L" ", L""},
        {"\xC4X", 3, -1, 3, L":", L"\u00C4X:3"}, // bytes widened one by one
        {"PT", 2147483647, 2147483647, 15, L" ", L"PT 2147483647.2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flags) + " " + c.modality + " " + std::to_string(c.number));
        odm::SeriesBaseInfo_C information;
        information.SetModality(c.modality);
        information.SetSeriesNumber(c.number);
        const SeriesPtr series = odm::SeriesBase_C::Create(nullptr, information);
        series->SetSubNumber(c.subNumber);
        std::wstring expected = c.expected;
        if (const auto at = expected.find(L'#'); at != std::wstring::npos)
            expected.insert(at + 1, std::to_wstring(series->GetRunningIndex()));
        EXPECT_EQ(odm::SeriesBase_C::FormatLabel(series.get(), c.flags, c.separator), expected);
    }
    EXPECT_EQ(odm::SeriesBase_C::FormatLabel(nullptr, 15, L" "), L"???");
}
