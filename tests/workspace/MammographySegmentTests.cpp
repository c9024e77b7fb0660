// The mammography segment: which split set it shows, what it answers about them, how view
// settings reach every set, and how images and studies that leave take split sets with them.
// Images that are no tomosynthesis slices each make a split set of their own.
#include "frames/generic/CGenericFrameWnd.h"
#include "tests/workspace/MammographyFixture.h"
#include "tests/workspace/SegmentImportFixture.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/ThreadFrame.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/CImageSet.h"
#include "workspace/segments/CSegmentManager.h"
#include "workspace/segments/CSegment_Image.h"
#include "workspace/segments/CSegment_MammoImage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace mammosegmenttest {

using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// A whole set of the images in order, marked as one series when `singleSeries`.
std::unique_ptr<CImageSet> WholeSetOf(const std::vector<ImagePtr>& images, bool singleSeries = false)
{
    auto set = std::make_unique<CImageSet>(images);
    if (singleSeries)
        set->UpdateSingleSeries(true);
    return set;
}

// Shows the set as a hanging protocol hands one over; the image to show (may be null) comes back.
ImagePtr Show(CSegment& segment, const CImageSet& set, ImagePtr image = nullptr, bool firstImage = false)
{
    segment.SetImageSet(&set, {0, 0}, image, 0, -1.0, firstImage);
    return image;
}

// Whether the set's entry `index` carries the inverted setting switched on.
bool EntryInverted(const CImageSet& set, std::uint32_t index)
{
    ImageData::ViewSettings settings;
    set.GetImageViewSettings(settings, index, false);
    bool inverted = false;
    return settings.GetInverted(inverted) && inverted;
}

bool DisplayedEntryInverted(const CSegment& segment, std::uint32_t index)
{
    return EntryInverted(segment.GetCurrentImageSetConst(), index);
}

bool WholeEntryInverted(const CSegment& segment, std::uint32_t index)
{
    return EntryInverted(segment.GetImageSetConst(), index);
}

ImageData::ViewSettings Inverted()
{
    ImageData::ViewSettings settings;
    settings.SetInverted(true);
    return settings;
}

// An image view that shows what the segment gives it.
class ShowingView : public workspacetest::StandInView {
public:
    void ShowImage(const ImagePtr& image, PackedPosition, std::uint32_t, const ImageData::ViewSettings&, bool) override
    {
        shown = image;
    }
    void ClearView(bool) override { shown.reset(); }
};

// The segment with a view put straight into its grid.
class ViewedMammoSegment : public CSegment_MammoImage {
public:
    void Place(ISegmentView& view)
    {
        m_viewGrid[&view] = {0, 0};
        m_gridSize = {1, 1};
    }
};

// Four mammograms of one series (A, B, C, D in the whole set's order).
class MammographySegment : public ::testing::Test {
protected:
    workspacetest::SeriesKeeper keeper;
    SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("mammosegment", 4, 1.0));
    std::vector<ImagePtr> images = workspacetest::ImagesOf(series);
    std::unique_ptr<CImageSet> whole = WholeSetOf(images, true);
    ViewedMammoSegment segment;
    ShowingView view;
};

// ---------------------------------------------------------------------- the displayed set

TEST_F(MammographySegment, FourMammogramsGiveFourSetsOfOneShownFromTheFirst)
{
    ASSERT_EQ(images.size(), 4u);
    EXPECT_EQ(segment.GetSegmentType(), 1);
    EXPECT_EQ(Show(segment, *whole), nullptr);
    EXPECT_EQ(segment.GetSetCount(), 4u);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), 4u);
    EXPECT_EQ(segment.GetCurrentImageSetConst().GetCount(), 1u);
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), images[0]);

    // Each set holds the image at its place in the whole set.
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Show(segment, *whole, images[i]), images[i]);
        EXPECT_EQ(segment.GetCurrentSetIndex(), i);
        EXPECT_EQ(segment.GetCurrentImageSetConst().GetImage(0), images[i]);
        EXPECT_EQ(segment.GetImageAtPosition({0, 0}), images[i]);
    }
}

TEST_F(MammographySegment, TheObjectToShowChoosesTheSetAndMayGiveWayToItsFirstImage)
{
    workspacetest::SeriesKeeper otherKeeper;
    const SeriesPtr other = otherKeeper.SeriesOf(workspacetest::AxialStack("mammoelsewhere", 1, 1.0));
    const ImagePtr stranger = workspacetest::ImagesOf(other).front();

    // A set of one image hands that image back either way.
    EXPECT_EQ(Show(segment, *whole, images[2], true), images[2]);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 2u);
    // An object no set holds comes back unchanged and the first set is shown.
    EXPECT_EQ(Show(segment, *whole, stranger, true), stranger);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
}

TEST_F(MammographySegment, AnEmptyWholeSetIsShownItselfAsTheOneSet)
{
    const CImageSet empty;
    Show(segment, empty);
    EXPECT_EQ(segment.GetSetCount(), 1u);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
    EXPECT_EQ(&segment.GetCurrentImageSetConst(), &segment.GetImageSetConst());
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), nullptr);
}

TEST_F(MammographySegment, ASplitSetRefusesSynchronisationWhereTheWholeSetWouldTakePart)
{
    CSegment_Image plain;
    Show(plain, *whole);
    ASSERT_FALSE(plain.RefusesSynchronisation(1));
    Show(segment, *whole);
    EXPECT_TRUE(segment.GetImageSetConst().IsSingleSeries());
    EXPECT_TRUE(segment.RefusesSynchronisation(1));
}

TEST_F(MammographySegment, ANewSelectionIsSplitAnewAndShownFromItsFirstSet)
{
    Show(segment, *whole, images[3]);
    ASSERT_EQ(segment.GetCurrentSetIndex(), 3u);
    workspacetest::SeriesKeeper otherKeeper;
    const SeriesPtr other = otherKeeper.SeriesOf(workspacetest::AxialStack("mammoselection", 2, 1.0));
    segment.SetImageSelection(ImageSelection(other, {}), false, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(segment.GetSetCount(), 2u);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), workspacetest::ImagesOf(other).front());
}

TEST_F(MammographySegment, ASelectionWithAnImageToShowShowsTheSetOfThatImage)
{
    segment.SetImageSelection(ImageSelection(series, {}), false, images[2], {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(segment.GetSetCount(), 4u);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 2u);
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), images[2]);
    // The image is looked for only while that selection is put in.
    segment.SetImageSelection(ImageSelection(series, {}), false, nullptr, {0, 0}, nullptr, false, 0, -1.0, false);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
}

TEST_F(MammographySegment, RebuildingAndRefreshingStayOnTheSetShownBefore)
{
    segment.SetImageSelection(ImageSelection(series, {}), false, images[2], {0, 0}, nullptr, false, 0, -1.0, false);
    ASSERT_EQ(segment.GetCurrentSetIndex(), 2u);
    // A new image of the series comes before the others.
    const auto added = seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("mammosegment", 9), 0, -1.0),
                                                utility::intrusive_ptr<odm::Series>(series.get()));
    ASSERT_GE(series->AddImage(seriesstandin::AsImage(added), false), 0);
    const auto now = workspacetest::ImagesOf(series);
    const auto place = static_cast<std::uint64_t>(std::find(now.begin(), now.end(), images[2]) - now.begin());
    ASSERT_LT(place, now.size());
    ASSERT_NE(place, 2u) << "the new image must move the shown one";

    for (const bool rebuild : {true, false}) {
        SCOPED_TRACE(rebuild);
        if (rebuild)
            segment.RebuildImageSet();
        else
            segment.RefreshImageSet();
        EXPECT_EQ(segment.GetSetCount(), 5u);
        EXPECT_EQ(segment.GetCurrentSetIndex(), place);
        EXPECT_EQ(segment.GetImageAtPosition({0, 0}), images[2]);
    }
}

TEST_F(MammographySegment, ACopyShowsTheSetTheOriginalShows)
{
    Show(segment, *whole, images[2]);
    CSegment_MammoImage copy;
    copy.CopyFrom(segment, false);
    EXPECT_EQ(copy.GetSetCount(), 4u);
    EXPECT_EQ(copy.GetCurrentSetIndex(), 2u);
}

// ---------------------------------------------------------------------- view settings

TEST_F(MammographySegment, ViewSettingsForEveryImageReachTheDisplayedSetAndGoAgainOnReset)
{
    Show(segment, *whole, images[1]);
    segment.ApplyViewSettingsToAll(Inverted(), false);
    EXPECT_TRUE(WholeEntryInverted(segment, 3));
    EXPECT_TRUE(DisplayedEntryInverted(segment, 0));

    segment.ResetAllViewSettings(ImageData::ViewSettings::kReset);
    EXPECT_FALSE(WholeEntryInverted(segment, 3));
    EXPECT_FALSE(DisplayedEntryInverted(segment, 0));

    segment.ApplyViewSettingsToSeries(Inverted(), series.get(), false);
    EXPECT_TRUE(DisplayedEntryInverted(segment, 0));
}

TEST_F(MammographySegment, AResetOfEverySettingLetsTheViewsForgetTheirColourMapsOnceEverySetIsReset)
{
    // Notes, at each colour-map refresh, whether the displayed set still carried the inversion.
    class ColourView : public ShowingView {
    public:
        void RefreshColorMaps() override { stillInverted.push_back(DisplayedEntryInverted(*segment, 0)); }
        std::vector<bool> stillInverted;
    };
    ColourView colourView;
    colourView.segment = &segment;
    segment.Place(colourView);
    Show(segment, *whole, images[2]);
    segment.ApplyViewSettingsToAll(Inverted(), false);
    colourView.stillInverted.clear();

    segment.ResetAllViewSettings(ImageData::ViewSettings::kReset);
    ASSERT_FALSE(colourView.stillInverted.empty());
    EXPECT_FALSE(colourView.stillInverted.back());
}

TEST_F(MammographySegment, ViewSettingsForOneImageReachOnlyTheSplitSetEntryOfThatImage)
{
    // The whole set's index 0 is A; every split set's index 0 is another image.
    Show(segment, *whole, images[2]);
    segment.ApplyViewSettingsToImage(0, Inverted(), false);
    EXPECT_TRUE(WholeEntryInverted(segment, 0));
    EXPECT_FALSE(DisplayedEntryInverted(segment, 0));

    // Index 2 is C, the displayed set's only entry.
    segment.ApplyViewSettingsToImage(2, Inverted(), false);
    EXPECT_TRUE(WholeEntryInverted(segment, 2));
    EXPECT_TRUE(DisplayedEntryInverted(segment, 0));

    // An index past the whole set changes nothing anywhere.
    segment.ResetAllViewSettings(ImageData::ViewSettings::kReset);
    segment.ApplyViewSettingsToImage(7, Inverted(), false);
    EXPECT_FALSE(DisplayedEntryInverted(segment, 0));
}

// ---------------------------------------------------------------------- images leaving

TEST_F(MammographySegment, RemovingTheOnlyImageOfAnotherSetErasesItAndKeepsTheDisplayedSet)
{
    struct Case {
        std::size_t removed;
        std::uint64_t displayedAfter; // C's set
    };
    for (const Case c : {Case{0, 1}, Case{3, 2}}) {
        SCOPED_TRACE(c.removed);
        segment.Place(view);
        Show(segment, *whole, images[2]);
        EXPECT_TRUE(segment.OnImageRemoved(images[c.removed]));
        EXPECT_EQ(view.shown, images[2]);
        EXPECT_EQ(segment.GetSetCount(), 3u);
        EXPECT_EQ(segment.GetCurrentSetIndex(), c.displayedAfter);
        EXPECT_EQ(segment.GetImageAtPosition({0, 0}), images[2]);
        EXPECT_FALSE(segment.GetImageSetConst().ContainsImage(images[c.removed]));
        EXPECT_EQ(segment.GetImageSetConst().GetCount(), 3u);
    }
}

TEST_F(MammographySegment, ARemovedDisplayedImageLeavesTheCellsAndTheWholeSet)
{
    segment.Place(view);
    Show(segment, *whole, images[1]);
    ASSERT_EQ(view.shown, images[1]);
    EXPECT_TRUE(segment.OnImageRemoved(images[1]));
    EXPECT_FALSE(segment.GetCurrentImageSetConst().ContainsImage(images[1]));
    EXPECT_FALSE(segment.GetImageSetConst().ContainsImage(images[1]));
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), nullptr);
    EXPECT_EQ(view.shown, nullptr);
}

TEST_F(MammographySegment, RemovingTheLastImageAsksForTheSegmentToBeCleared)
{
    const auto single = WholeSetOf({images[0]});
    Show(segment, *single);
    ASSERT_EQ(segment.GetSetCount(), 1u);
    EXPECT_FALSE(segment.OnImageRemoved(images[0]));
    EXPECT_EQ(segment.GetImageSetConst().GetCount(), 0u);
}

// Two studies side by side: pydicom's CT5N (five slices) and CT2 (four slices of another study).
class MammographySegmentStudies : public workspacetest::SegmentImportFixture {
protected:
    void SetUp() override
    {
        const SeriesPtr ct5n = ImportCT5N();
        const SeriesPtr ct2 = ImportCT2();
        ASSERT_TRUE(ct5n);
        ASSERT_TRUE(ct2);
        first = workspacetest::ImagesOf(ct5n);
        second = workspacetest::ImagesOf(ct2);
        ASSERT_FALSE(first.empty());
        ASSERT_FALSE(second.empty());
        firstStudy = first.front()->GetSeries()->GetStudyInstanceUID();
        secondStudy = second.front()->GetSeries()->GetStudyInstanceUID();
        ASSERT_NE(firstStudy, secondStudy);
        std::vector<ImagePtr> both = first;
        both.insert(both.end(), second.begin(), second.end());
        whole = WholeSetOf(both);
    }

    std::vector<ImagePtr> first;
    std::vector<ImagePtr> second;
    std::string firstStudy;
    std::string secondStudy;
    std::unique_ptr<CImageSet> whole;
    ViewedMammoSegment segment;
    ShowingView view;
};

TEST_F(MammographySegmentStudies, AClosingStudyThatTookTheLastDisplayedSetShowsTheLastSetLeft)
{
    segment.Place(view);
    Show(segment, *whole, second.back());
    ASSERT_EQ(segment.GetCurrentSetIndex(), first.size() + second.size() - 1);
    ASSERT_EQ(view.shown, second.back());

    EXPECT_TRUE(segment.OnStudyClosing(secondStudy));
    EXPECT_EQ(segment.GetSetCount(), first.size());
    EXPECT_EQ(segment.GetCurrentSetIndex(), first.size() - 1);
    EXPECT_EQ(segment.GetCurrentImageSetConst().GetImage(0), first.back());
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), first.back());
    EXPECT_EQ(view.shown, first.back());
    EXPECT_FALSE(segment.GetImageSetConst().ContainsStudy(secondStudy));

    // With no set left the (empty) whole set is shown.
    EXPECT_FALSE(segment.OnStudyClosing(firstStudy));
    EXPECT_EQ(segment.GetSetCount(), 1u);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
    EXPECT_EQ(&segment.GetCurrentImageSetConst(), &segment.GetImageSetConst());
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), nullptr);
    EXPECT_EQ(view.shown, nullptr);
}

TEST_F(MammographySegmentStudies, AClosingStudyBeforeTheDisplayedSetKeepsItDisplayed)
{
    Show(segment, *whole, second.front());
    // The segment holds what it does not show: the manager tells it of the closing study.
    EXPECT_TRUE(segment.ContainsStudy(firstStudy));
    EXPECT_TRUE(segment.ContainsSeries(first.front()->GetSeries().get()));
    EXPECT_TRUE(segment.ContainsImage(first.front()));
    EXPECT_TRUE(segment.OnStudyClosing(firstStudy));
    EXPECT_FALSE(segment.ContainsStudy(firstStudy));
    EXPECT_EQ(segment.GetSetCount(), second.size());
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
    EXPECT_EQ(segment.GetImageAtPosition({0, 0}), second.front());
}

TEST_F(MammographySegmentStudies, TheManagerReachesTheSetsThatAreNotShown)
{
    workspacetest::KindFrame frame(frames::kMammographyFrameKind);
    const workspacetest::ThreadFrame threadFrame(&frame);
    CSegmentManager manager;
    auto ownedListed = std::make_unique<ViewedMammoSegment>();
    auto* const listed = ownedListed.get();
    manager.AddSegment(std::move(ownedListed));
    Show(*listed, *whole, second.front());

    manager.OnImageRemoved(first[1]);
    ASSERT_EQ(manager.GetSegments(), std::vector<CSegment*>{listed});
    EXPECT_FALSE(listed->GetImageSetConst().ContainsImage(first[1]));
    EXPECT_EQ(listed->GetSetCount(), first.size() + second.size() - 1);
    EXPECT_EQ(listed->GetImageAtPosition({0, 0}), second.front());

    manager.OnStudyClosing(firstStudy);
    ASSERT_EQ(manager.GetSegments(), std::vector<CSegment*>{listed});
    EXPECT_FALSE(listed->GetImageSetConst().ContainsStudy(firstStudy));
    EXPECT_EQ(listed->GetSetCount(), second.size());
    EXPECT_EQ(listed->GetCurrentSetIndex(), 0u);
    EXPECT_EQ(listed->GetImageAtPosition({0, 0}), second.front());

    // The last study leaving leaves the segment empty.
    manager.OnStudyClosing(secondStudy);
    ASSERT_EQ(manager.GetSegments().size(), 1u);
    EXPECT_FALSE(manager.GetSegments().front()->HasImages());
}

// ---------------------------------------------------------------------- mammograms and stacks

// The four single mammograms, then the slices of the left CC and MLO stacks interleaved.
class MammographySegmentOfStacks : public workspacetest::MammographyFixture {
protected:
    void SetUp() override
    {
        ASSERT_NO_FATAL_FAILURE(ImportMammographyStudy());
        images = mammo.singles;
        for (std::size_t i = 0; i < mammo.cc.size(); ++i) {
            images.push_back(mammo.cc[i]);
            images.push_back(mammo.mlo[i]);
        }
        whole = WholeSetOf(images);
        segment.Place(view);
    }

    std::vector<ImagePtr> images;
    std::unique_ptr<CImageSet> whole;
    ViewedMammoSegment segment;
    ShowingView view;
};

TEST_F(MammographySegmentOfStacks, EachMammogramAndEachStackIsASetAndTheFirstIsShown)
{
    Show(segment, *whole);
    EXPECT_EQ(segment.GetSetCount(), 6u);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 0u);
    EXPECT_EQ(view.shown, mammo.singles[0]);

    // A slice of the MLO stack shows that stack, from its first slice when asked.
    EXPECT_EQ(Show(segment, *whole, mammo.mlo[1], true), mammo.mlo[0]);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 5u);
    EXPECT_EQ(segment.GetCurrentImageSetConst().GetCount(), mammo.mlo.size());
    EXPECT_EQ(Show(segment, *whole, mammo.mlo[1], false), mammo.mlo[1]);
}

TEST_F(MammographySegmentOfStacks, ViewSettingsForOneSliceReachItsEntryInTheStacksSet)
{
    Show(segment, *whole, mammo.mlo[0]);
    // The second MLO slice is the whole set's entry 7 and its stack's entry 1.
    ASSERT_EQ(segment.GetImageSetConst().GetImage(7), mammo.mlo[1]);
    segment.ApplyViewSettingsToImage(7, Inverted(), false);
    EXPECT_TRUE(WholeEntryInverted(segment, 7));
    EXPECT_FALSE(DisplayedEntryInverted(segment, 0));
    EXPECT_TRUE(DisplayedEntryInverted(segment, 1));
    EXPECT_FALSE(DisplayedEntryInverted(segment, 2));
}

TEST_F(MammographySegmentOfStacks, AMammogramThatLeavesTakesItsSetAndTheStackStaysShown)
{
    Show(segment, *whole, mammo.mlo[0]);
    EXPECT_TRUE(segment.OnImageRemoved(mammo.singles[1]));
    EXPECT_EQ(segment.GetSetCount(), 5u);
    EXPECT_EQ(segment.GetCurrentSetIndex(), 4u);
    EXPECT_EQ(segment.GetCurrentImageSetConst().GetCount(), mammo.mlo.size());
    EXPECT_EQ(view.shown, mammo.mlo[0]);
    // A slice of the shown stack leaves only that stack's set.
    EXPECT_TRUE(segment.OnImageRemoved(mammo.mlo[2]));
    EXPECT_EQ(segment.GetSetCount(), 5u);
    EXPECT_EQ(segment.GetCurrentImageSetConst().GetCount(), mammo.mlo.size() - 1);
    EXPECT_FALSE(segment.GetImageSetConst().ContainsImage(mammo.mlo[2]));
}

// ---------------------------------------------------------------------- the mammography frame

TEST(MammographySegmentKind, InAMammographyFrameSegmentsAreConvertedToTheMammographyKind)
{
    workspacetest::KindFrame frame(frames::kMammographyFrameKind);
    const workspacetest::ThreadFrame threadFrame(&frame);
    workspacetest::StandInPane pane;
    CSegmentManager manager;
    CSegment* fusion = manager.CreateSegmentForPane(CSegmentManager::kFusionSegment, &pane);
    ASSERT_NE(fusion, nullptr);
    CSegment* converted = manager.ConvertToDefaultKind(fusion);
    ASSERT_NE(converted, nullptr);
    EXPECT_NE(dynamic_cast<CSegment_MammoImage*>(converted), nullptr);
    EXPECT_EQ(converted->GetPanes(), std::vector<ISegmentPane*>{&pane});
}

}
