// The image set: superseded images, removal, the settings operations and the load state, over
// concrete images of the object model with record-only stored objects.
#include "workspace/segments/CImageSet.h"

#include "imagedata/SubtractionMasksGroup.h"
#include "imagedata/ViewSettings.h"
#include "objectmodel/Image.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <latch>
#include <thread>
#include <string>
#include <vector>

namespace {

using ImageData::ViewSettings;
using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::Uid;

// Builds image stacks in series made by a shared keeper, constructs image sets over them, changes
// the sets and reads the result back through their getters. The tests share nothing but these
// helpers, so each one sets up its own images and settings. Most run on one thread and check a
// single rule, such as which entries a settings change reaches or what survives a removal. The
// last one lets eight readers query a set while the test's own thread refreshes it and removes
// images.
class ImageSet : public ::testing::Test {
protected:
    // Each call makes a series of its own, while the default study UID stays the same. Two calls
    // therefore give images of one study in different series, which the tests of series scope
    // depend on.
    std::vector<ImagePtr> Images(const std::string& prefix, std::int32_t count, const std::string& studyUid = "1.2.3.4")
    {
        const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack(prefix, count, 1.0));
        series->SetStudyInstanceUID(studyUid);
        return workspacetest::ImagesOf(series);
    }
    // The new image joins the old one's series and is linked as its replacement. The link does not
    // keep the successor alive, so the caller must hold the returned pointer for as long as the
    // set should find it.
    static ImagePtr Successor(const ImagePtr& image, const std::string& uid)
    {
        const auto successor = seriesstandin::AsImage(seriesstandin::MakeImage(Axial(uid, 1, 0.0), image->GetSeries()));
        image->LinkReplacement(successor);
        return successor;
    }

    workspacetest::SeriesKeeper keeper;
};

TEST_F(ImageSet, ASupersededImageIsHandedOutAsItsSuccessorAndTheOldOneIsLetGo)
{
    auto images = Images("superseded", 2);
    CImageSet set(images);
    ImagePtr old = images[0];
    ImagePtr successor = Successor(old, Uid("successor", 1));
    // Counted once the set, the vector, the local pointer and the link all exist, so the drop by
    // one after GetImage can only be the reference the set gave up.
    const std::int32_t heldBefore = old->use_count();

    EXPECT_EQ(set.GetImage(0), successor);
    EXPECT_EQ(old->use_count(), heldBefore - 1) << "the set still holds the superseded image";
    // The superseded image still leads to its entry, although that entry now hands out the
    // successor.
    EXPECT_EQ(set.IndexOf(old), 0u);

    // A successor that is gone leaves the entry without an image.
    ImagePtr second = set.GetImage(1);
    ImagePtr gone = Successor(second, Uid("gone", 1));
    // This was the only owning pointer, so the link now leads nowhere.
    gone.reset();
    EXPECT_EQ(set.GetImage(1), nullptr);
    EXPECT_FALSE(set.ContainsImage(second));
    // The entry has no image at this point, yet a null pointer must not match it.
    EXPECT_FALSE(set.ContainsImage(nullptr));
    EXPECT_EQ(set.GetSeriesAt(1), nullptr);
    // An entry without an image has nothing left to load.
    EXPECT_EQ(set.GetLoadState(), std::optional<std::int32_t>(0));
}

TEST_F(ImageSet, RemovingKeepsTheOrderAndTheMultiFrameCount)
{
    const SeriesPtr series = keeper.NewSeries();
    series->SetStudyInstanceUID("1.2.3.4");
    std::vector<ImagePtr> images;
    for (std::int32_t i = 0; i < 3; ++i) {
        auto spec = Axial(Uid("remove", i + 1), i + 1, i * 1.0);
        // Only the middle image has several source frames. The multi-frame count is 1 and not 3
        // because it counts images, not their frames.
        spec.sourceFrames = i == 1 ? 3 : 1;
        images.push_back(
            seriesstandin::AsImage(seriesstandin::MakeImage(spec, utility::intrusive_ptr<odm::Series>(series.get()))));
    }
    CImageSet set(images);
    EXPECT_EQ(set.GetMultiFrameCount(), 1);
    // The result is the index the image had, here 1, while two entries remain. Removing the same
    // image again gives kNoIndex.
    EXPECT_EQ(set.RemoveImage(images[1]), 1u);
    EXPECT_EQ(set.GetMultiFrameCount(), 0);
    ASSERT_EQ(set.GetCount(), 2u);
    EXPECT_EQ(set.GetImage(0), images[0]);
    EXPECT_EQ(set.GetImage(1), images[2]);
    EXPECT_EQ(set.RemoveImage(images[1]), CImageSet::kNoIndex);

    ViewSettings common;
    common.SetInverted(true);
    set.ApplyViewSettingsToAll(common, false);
    EXPECT_TRUE(set.ContainsStudy("1.2.3.4"));
    // Both remaining entries go and the result is 0, so it is not the number removed. The common
    // settings applied beforehand must outlive the last entry.
    EXPECT_EQ(set.RemoveStudy("1.2.3.4"), 0u);
    EXPECT_EQ(set.GetCount(), 0u);
    bool inverted = false;
    EXPECT_TRUE(set.GetCommonSettings().GetInverted(inverted));
    EXPECT_TRUE(inverted);
}

TEST_F(ImageSet, SettingsOperationsFollowTheirScope)
{
    const auto images = Images("settings", 2);
    // Same study as the first two images but another series, so a change scoped by study would
    // wrongly reach the set.
    const auto other = Images("other", 1);
    ViewSettings inverted;
    inverted.SetInverted(true);
    bool value = false;

    struct Case {
        const char* name;
        std::function<void(CImageSet&)> change;
        bool commonInverted;
        bool entryInverted;
    };
    const Case cases[] = {
        {"a foreign series changes nothing",
         [&](CImageSet& set) { set.ApplyViewSettingsToSeries(inverted, other[0]->GetSeries().get(), false); }, false,
         false},
        {"the set's own series changes entries and common settings",
         [&](CImageSet& set) { set.ApplyViewSettingsToSeries(inverted, images[0]->GetSeries().get(), false); }, true,
         true},
        {"all", [&](CImageSet& set) { set.ApplyViewSettingsToAll(inverted, false); }, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh set for each case keeps one case's inversion out of the next.
        CImageSet set(images);
        c.change(set);
        // GetInverted tells whether the setting is present and writes its state to value. The &&
        // keeps a value left over from an earlier case from counting when the setting is absent.
        EXPECT_EQ(set.GetCommonSettings().GetInverted(value) && value, c.commonInverted);
        ViewSettings entry;
        set.GetImageViewSettings(entry, 0, false);
        EXPECT_EQ(entry.GetInverted(value) && value, c.entryInverted);
    }

    // An empty set takes the common settings only.
    CImageSet empty;
    empty.ApplyViewSettingsToSeries(inverted, images[0]->GetSeries().get(), false);
    EXPECT_TRUE(empty.GetCommonSettings().GetInverted(value) && value);
}

TEST_F(ImageSet, AnEmptyBagInReplaceModeRestoresEveryInitialBag)
{
    const auto images = Images("replace", 2);
    CImageSet set(images);
    ViewSettings zoomed;
    zoomed.SetZoomAndPan(3.0, 5.0, 7.0);
    zoomed.SetInverted(true);
    set.ApplyViewSettingsToAll(zoomed, false);
    // The second argument selects replace mode. Zoom 3 and pan 5 go back to 1 and 0, and the
    // inversion becomes absent rather than false.
    set.ApplyViewSettingsToAll(ViewSettings(), true);
    EXPECT_TRUE(set.GetCommonSettings().IsEmpty());
    for (std::uint32_t i = 0; i < 2; ++i) {
        ViewSettings current;
        ViewSettings initial;
        set.GetImageViewSettings(current, i, false);
        ASSERT_TRUE(set.GetInitialViewSettings(images[i], initial));
        double zoom = 0, x = 0, y = 0;
        ASSERT_TRUE(current.GetZoomAndPan(zoom, x, y));
        EXPECT_EQ(zoom, 1.0);
        EXPECT_EQ(x, 0.0);
        EXPECT_EQ(current.invertedState, ViewSettings::kAbsent);
        EXPECT_EQ(current.alignment, initial.alignment);
    }
}

TEST_F(ImageSet, TheIdentityOrientationRestoresAnInitialProcessingOrientation)
{
    const auto images = Images("identity", 2);
    ViewSettings turned;
    const std::int32_t quarter = 2;
    turned.processing.SetOrientation(&quarter, false, true);
    turned.processingPresent = true;
    // The first entry was given a processing orientation when it was made, the second none.
    std::vector<CImageSet::ITEM> entries;
    entries.emplace_back(images[0], turned, 0, false, 0);
    entries.emplace_back(images[1], ViewSettings(), 0, false, 0);
    CImageSet set(entries);
    ViewSettings flip;
    flip.ApplyOrientationOperation(ImageData::ImageProcessingType::OrientationOperation::FlipLeftRight);
    // The flip comes first so that the identity has something to undo. Afterwards the first entry
    // is back at its initial 2 and the second at 0.
    set.ApplyViewSettingsToAll(flip, false);
    ViewSettings identity;
    identity.ApplyOrientationOperation(ImageData::ImageProcessingType::OrientationOperation::Reset);
    set.ApplyViewSettingsToAll(identity, false);

    ViewSettings first;
    ViewSettings second;
    set.GetImageViewSettings(first, 0, false);
    set.GetImageViewSettings(second, 1, false);
    EXPECT_EQ(first.processing.orientation, 2);
    EXPECT_EQ(second.processing.orientation, 0);
}

TEST_F(ImageSet, ResettingAnEntryKeepsItsSubtractionAndMaskGroup)
{
    const auto images = Images("subtraction", 1);
    CImageSet set(images);
    ImageData::SubtractionMasksGroup group(5);
    set.SetImageSubtractionMasks(0, &group);
    set.ResetImageViewSettings(0);
    ViewSettings current;
    set.GetImageViewSettings(current, 0, false);
    EXPECT_TRUE(current.processing.IsSubtracted());
    ASSERT_NE(current.processing.masks, nullptr);
    EXPECT_EQ(current.processing.masks->frameCount, 5);
}

TEST_F(ImageSet, TheLoadStateIsKeptOnlyOnceDetermined)
{
    const auto images = Images("load", 2);
    CImageSet set(images);
    const auto object = images[1]->GetDicomObject();
    // This status leaves the load state undetermined, so nothing is kept and the next call looks
    // at the object again.
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Replaced);
    EXPECT_FALSE(set.GetLoadState().has_value());
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
    ASSERT_TRUE(set.GetLoadState().has_value());
    EXPECT_EQ(*set.GetLoadState(), 3);
    // Kept: a later change is not seen.
    object->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Replaced);
    EXPECT_EQ(set.GetLoadState(), std::optional<std::int32_t>(3));
}

TEST_F(ImageSet, SingleSeriesAndSettingsBeyondTheEnd)
{
    auto images = Images("first", 1);
    const auto other = Images("second", 1);
    images.push_back(other[0]);
    CImageSet two(images);
    two.UpdateSingleSeries(true);
    EXPECT_FALSE(two.IsSingleSeries());
    CImageSet empty;
    empty.UpdateSingleSeries(true);
    EXPECT_FALSE(empty.IsSingleSeries());
    CImageSet one(other);
    one.UpdateSingleSeries(true);
    EXPECT_TRUE(one.IsSingleSeries());

    ViewSettings inverted;
    inverted.SetInverted(true);
    two.ApplyViewSettingsToAll(inverted, false);
    ViewSettings beyond;
    // Index 7 lies past the two entries, so only the common settings come back: the inversion is
    // there, but no zoom.
    two.GetImageViewSettings(beyond, 7, true);
    bool value = false;
    EXPECT_TRUE(beyond.GetInverted(value) && value);
    EXPECT_EQ(beyond.zoomState, ViewSettings::kAbsent);
}

TEST_F(ImageSet, ReadersOnEightThreadsMeetRefreshesAndRemovals)
{
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("threads", 40, 1.0));
    // A filler that lists the series' images, as the segment's does.
    CImageSet set([series](std::vector<CImageSet::ITEM>& entries, bool& single, bool) {
        // The list is cleared and read from the series again, so what the filler supplies does not
        // depend on earlier removals.
        entries.clear();
        for (const ImagePtr& image : workspacetest::ImagesOf(series))
            entries.emplace_back(image);
        single = true;
        return true;
    });
    const auto images = workspacetest::ImagesOf(series);
    // Every image is superseded: readers must only ever see the successors.
    std::vector<ImagePtr> successors;
    // The vector owns the successors for the whole test. Without it GetImage would return null and
    // the check for stale images would pass without testing anything.
    for (std::size_t i = 0; i < images.size(); ++i)
        successors.push_back(Successor(images[i], Uid("threads-next", static_cast<std::int32_t>(i + 1))));

    constexpr int kReaders = 8;
    constexpr int kRounds = 200;
    // Eight readers plus the test's own thread, so no refresh starts before every reader is
    // running.
    std::latch start(kReaders + 1);
    std::atomic<bool> stale{false};
    // Declared after the set, the images and the latch, so it is destroyed first. The futures wait
    // for their tasks, which use those objects by reference.
    std::vector<std::future<void>> readers;
    for (int r = 0; r < kReaders; ++r) {
        readers.push_back(std::async(std::launch::async, [&, r] {
            start.arrive_and_wait();
            for (int round = 0; round < kRounds; ++round) {
                // The offset r starts each reader at a different entry, and 200 rounds pass over
                // the 40 entries five times.
                const auto index = static_cast<std::uint32_t>((round + r) % 40);
                const ImagePtr image = set.GetImage(index);
                // Null is accepted, since a removal can leave the index past the end. The finding
                // goes into an atomic flag that is checked after the readers have finished.
                if (image && image->HasLinkedImage())
                    stale = true;
                set.IndexOf(images[index]);
                set.GetLoadState();
            }
        }));
    }
    start.arrive_and_wait();
    for (int round = 0; round < 20; ++round) {
        set.Refresh();
        set.RemoveImage(successors[static_cast<std::size_t>(round)]);
    }
    for (auto& reader : readers)
        ASSERT_EQ(reader.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_FALSE(stale.load());
}

}
