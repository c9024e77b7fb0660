// An image set built from a filler: the filler runs once, not as a refresh, over empty entries;
// each entry whose image was replaced then holds the replacing image, and every multi-frame image
// counts once; an empty filler leaves the set empty.
#include "workspace/segments/CImageSet.h"

#include "objectmodel/Image.h"
#include "tests/workspace/WorkspaceTestImages.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace imagesetfillertest {
namespace {

using workspacetest::Axial;
using workspacetest::ImagePtr;
using workspacetest::SeriesPtr;
using workspacetest::Uid;

class ImageSetFiller : public ::testing::Test {
protected:
    ImagePtr Image(const std::string& uid, std::int32_t number, std::int32_t sourceFrames)
    {
        auto spec = Axial(uid, number, number * 1.0);
        spec.sourceFrames = sourceFrames;
        return seriesstandin::AsImage(
            seriesstandin::MakeImage(spec, utility::intrusive_ptr<odm::Series>(series.get())));
    }

    workspacetest::SeriesKeeper keeper;
    const SeriesPtr series = keeper.NewSeries();
};

TEST_F(ImageSetFiller, EntriesTakeTheirReplacementsAndMultiFrameImagesCountOnce)
{
    const ImagePtr single = Image(Uid("filled", 1), 1, 1);
    const ImagePtr multi = Image(Uid("filled", 2), 2, 3);
    const ImagePtr replaced = Image(Uid("filled", 3), 3, 1);
    const ImagePtr replacing = Image(Uid("filled", 4), 3, 4);
    replaced->LinkReplacement(replacing);

    int calls = 0;
    std::vector<bool> refreshes;
    CImageSet set([&](std::vector<CImageSet::ITEM>& entries, bool& flag, bool refresh) {
        ++calls;
        refreshes.push_back(refresh);
        EXPECT_TRUE(entries.empty());
        EXPECT_FALSE(flag);
        flag = true;
        // Entries as a filler may make them: the replaced image as it was named.
        for (const ImagePtr& image : {single, multi, replaced}) {
            entries.emplace_back();
            entries.back().image = image;
        }
        return false; // the answer is not used
    });

    EXPECT_EQ(calls, 1);
    EXPECT_EQ(refreshes, std::vector<bool>{false});
    ASSERT_EQ(set.GetCount(), 3u);
    {
        const auto guard = set.Lock();
        EXPECT_EQ(set.EntriesLocked()[2].image, replacing) << "held as its replacement, not only read so";
    }
    EXPECT_EQ(set.GetImage(0), single);
    EXPECT_EQ(set.GetImage(1), multi);
    EXPECT_EQ(set.GetMultiFrameCount(), 2) << "the multi-frame image and the multi-frame replacement";
    EXPECT_TRUE(set.IsSingleSeries()) << "the filler's flag";
}

TEST_F(ImageSetFiller, AnEmptyFillerLeavesTheSetEmpty)
{
    const CImageSet set{CImageSet::Filler()};
    EXPECT_TRUE(set.IsEmpty());
    EXPECT_EQ(set.GetMultiFrameCount(), 0);
    EXPECT_FALSE(set.IsSingleSeries());
}

}
}
