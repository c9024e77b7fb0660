// Filling an image set from a series: a fresh fill, a refresh that carries settings over, and
// the refresh through superseded images.
#include "imagedata/ImageProcessingType.h"
#include "imagedata/SubtractionMasksGroup.h"
#include "objectmodel/SeriesBase_C.h"
#include "tests/workspace/SegmentStandIns.h"
#include "tests/workspace/WorkspaceTestImages.h"
#include "workspace/segments/_series_filler_C.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

using ImageData::ViewSettings;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;

// An invert that was not set counts as false, so a false result does not tell "off" from "no
// settings".
bool Inverted(const CImageSet& set, std::uint32_t index)
{
    ViewSettings settings;
    set.GetImageViewSettings(settings, index, false);
    bool value = false;
    return settings.GetInverted(value) && value;
}

TEST(SeriesFiller, AnEmptySeriesGivesAnEmptySingleSeriesSet)
{
    workspacetest::SeriesKeeper keeper;
    workspacetest::TestSegment segment;
    const SeriesPtr series = keeper.NewSeries();
    CImageSet set(CImageSet::Filler(_series_filler_C(series, &segment)));
    EXPECT_EQ(set.GetCount(), 0u);
    EXPECT_TRUE(set.IsSingleSeries());
    // Without a segment nothing is filled.
    std::vector<CImageSet::ITEM> entries(2);
    // Both start values differ from what an ordinary fill of this series would leave: two entries
    // show that the list is not touched, and true shows that the flag is cleared even though the
    // fill is refused.
    bool single = true;
    EXPECT_FALSE(_series_filler_C(series, nullptr)(entries, single, false));
    EXPECT_EQ(entries.size(), 2u);
    EXPECT_FALSE(single);
}

TEST(SeriesFiller, ARefreshKeepsEveryEntrysSettingsWhenTheSeriesReorders)
{
    workspacetest::SeriesKeeper keeper;
    workspacetest::TestSegment segment;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("reorder", 3, 1.0));
    CImageSet set(CImageSet::Filler(_series_filler_C(series, &segment)));
    // Entries of a fresh fill of images without an orientation have no settings yet.
    ImageData::SubtractionMasksGroup group;
    // Gives entry 0 settings of its own, so that the invert applied next has something to go into.
    set.SetImageSubtractionMasks(0, &group);
    ViewSettings inverted;
    inverted.SetInverted(true);
    set.ApplyViewSettingsToImage(0, inverted, false);
    // Kept to recognise the image after the reorder, when its index no longer does.
    const ImagePtr first = set.GetImage(0);
    // With this ordering the three images come out reversed, so the image at index 0 moves to
    // index 2 once the set is refreshed.
    series->SetOrdering(odm::SeriesBase_C::kOrderInstance + 1);
    set.Refresh();
    ASSERT_EQ(set.GetCount(), 3u);
    EXPECT_EQ(set.GetImage(2), first);
    // The invert must follow the image to index 2. Settings carried over by index would leave it
    // at 0, which the next check rules out.
    EXPECT_TRUE(Inverted(set, 2));
    EXPECT_FALSE(Inverted(set, 0));
}

TEST(SeriesFiller, ARefreshFindsASuccessorThroughTheOldEntries)
{
    workspacetest::SeriesKeeper keeper;
    workspacetest::TestSegment segment;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("successor", 2, 1.0));
    CImageSet set(CImageSet::Filler(_series_filler_C(series, &segment)));
    ImageData::SubtractionMasksGroup group;
    set.SetImageSubtractionMasks(1, &group);
    ViewSettings inverted;
    inverted.SetInverted(true);
    set.ApplyViewSettingsToImage(1, inverted, false);
    const ImagePtr old = set.GetImage(1);
    const auto successor = seriesstandin::AsImage(
        seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("successor", 9), 9, 1.0), old->GetSeries()));
    // The link from the old image is what leads the refresh to the successor, so it has to be in
    // place before Refresh.
    old->LinkReplacement(successor);
    set.Refresh();
    // The successor takes over the old slot and its invert, although it is a different image
    // object that had no entry before.
    EXPECT_EQ(set.GetImage(1), successor);
    EXPECT_TRUE(Inverted(set, 1));
}

TEST(SeriesFiller, AnAddedImageGetsNoSettingsOnRefreshButItsOrientationOnAFreshFill)
{
    workspacetest::SeriesKeeper keeper;
    workspacetest::TestSegment segment;
    const SeriesPtr series = keeper.SeriesOf(workspacetest::AxialStack("added", 1, 1.0));
    CImageSet set(CImageSet::Filler(_series_filler_C(series, &segment)));
    auto added = seriesstandin::MakeImage(workspacetest::Axial(workspacetest::Uid("added", 2), 2, 1.0),
                                          utility::intrusive_ptr<odm::Series>(series.get()));
    ImageData::ImageProcessingType turned;
    const std::int32_t quarter = 2;
    turned.SetOrientation(&quarter, false, true);
    // Stored before the image joins the series, so both the refresh and the fresh fill below meet
    // an image that already has an orientation.
    added->SetStoredProcessingType(turned);
    ASSERT_GE(series->AddImage(seriesstandin::AsImage(added), false), 0);

    set.Refresh();
    ASSERT_EQ(set.GetCount(), 2u);
    // EntriesLocked is read under this lock, which is held to the end of the test.
    const auto lock = set.Lock();
    // A refresh carries over settings from old entries, and the added image has none there, so its
    // entry stays without.
    EXPECT_FALSE(set.EntriesLocked()[1].current);

    // A second set over the same series has no old entries to go by; here entry 1 gets the stored
    // orientation, 2.
    CImageSet fresh(CImageSet::Filler(_series_filler_C(series, &segment)));
    ViewSettings settings;
    fresh.GetImageViewSettings(settings, 1, false);
    EXPECT_TRUE(settings.processing.orientationSet);
    EXPECT_EQ(settings.processing.orientation, 2);
}

}
