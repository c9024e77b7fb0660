// The palette beside an image view showing pydicom's CT_small: the image's own palette map is
// the menu's default entry (a map made from a colour table has no name, so no "* "), and a map
// chosen in the menu reaches the view's display palette and comes back as the palette's map.
#include "tests/views/palette/PaletteScene.h"

#include "app/notify/NotificationCode.h"
#include "imagedata/Graph.h"
#include "tests/views/windowlevel/WindowLevelScene.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace palettetest {
namespace {

constexpr POINT kBar{5, 100};

class PaletteBesideImageView : public PaletteScene {
protected:
    void SetUp() override
    {
        ct = ImportFile("CT_small.dcm");
        ASSERT_TRUE(ct);
        ShowInImageView(ct);
        MakePalette(1, 12, 258);
    }
    void TearDown() override { ct->SetPaletteColorMap(nullptr, 0); }

    ImagePtr ct;
};

TEST_F(PaletteBesideImageView, AnImagesOwnPaletteIsTheDefaultEntryWithoutAName)
{
    ASSERT_EQ(Description()["colormaps"][0]["type"].asString(), "GRAY");
    std::vector<std::wstring> labels = MenuLabelsAt(kBar);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], L"* Gray");
    EXPECT_EQ(labels[1], L"-");
    EXPECT_EQ(labels.size(), 16u);

    const std::uint32_t table[] = {0x000000FF, 0x0000FF00, 0x00FF0000};
    ct->SetPaletteColorMap(table, 3);
    palette->Refresh();
    labels = MenuLabelsAt(kBar);
    ASSERT_GE(labels.size(), 3u);
    EXPECT_EQ(labels[0], L"");
    EXPECT_EQ(labels[1], L"-");
    EXPECT_EQ(labels[4], L"Hot iron");
    // The first item draws the image's own map, without a partner.
    const std::vector<std::pair<ColorMap, ColorMap>> maps = MenuMapsAt(kBar);
    ASSERT_EQ(maps.size(), 16u);
    EXPECT_TRUE(maps[0].first == ct->GetPaletteColorMap());
    EXPECT_FALSE(maps[0].second);
    EXPECT_TRUE(maps[4].first == ColorMaps::GetColorMap(kHotIron));
    // The image's map, made from a table, has no identifier text to describe.
    EXPECT_EQ(palette->GetFirstColorMap(), ct->GetPaletteColorMap());
    EXPECT_FALSE(Description().isMember("colormaps"));
}

TEST_F(PaletteBesideImageView, AChosenMapReachesTheViewsDisplayPaletteAndThePalette)
{
    ImageData::Graph* graph = view->GetGraph(true);
    ASSERT_NE(graph, nullptr);
    const auto middleEntry = [&] {
        const BITMAPINFO256* info = graph->GetDisplayBitmapInfo(true);
        return info != nullptr ? info->bmiColors[128] : RGBQUAD{1, 2, 3, 0};
    };
    ASSERT_TRUE(graph->GetOutputFrame().IsValid());
    const RGBQUAD before = middleEntry();
    EXPECT_TRUE(before.rgbRed == before.rgbGreen && before.rgbGreen == before.rgbBlue);

    windowleveltest::WindowLevelNotifications notifications;
    // Items: "* Gray", a separator, grey, grey inverted, hot iron.
    ASSERT_TRUE(ChooseAt(kBar, 4));
    EXPECT_EQ(view->GetSegment()->GetBaseColorMap().GetIdentifier(), kHotIron);
    // The view announced its new maps about itself.
    bool announced = false;
    for (const windowleveltest::WindowLevelNotifications::Received& entry : notifications.received)
        announced = announced || (entry.code == static_cast<std::uint32_t>(NotificationCode::ViewWindowLevelChanged) &&
                                  entry.first == reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(view.get())));
    EXPECT_TRUE(announced);

    ASSERT_TRUE(graph->GetOutputFrame().IsValid());
    const RGBQUAD after = middleEntry();
    EXPECT_FALSE(after.rgbRed == after.rgbGreen && after.rgbGreen == after.rgbBlue)
        << int(after.rgbRed) << " " << int(after.rgbGreen) << " " << int(after.rgbBlue);
    EXPECT_EQ(Description()["colormaps"][0]["type"].asString(), "HotIron");
    // The bar's middle is hot iron's red.
    const COLORREF middle = PaletteShows({5, 128});
    EXPECT_EQ(GetRValue(middle), 255);
    EXPECT_EQ(GetBValue(middle), 0);
}

}
}
