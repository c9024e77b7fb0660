// The blue theme's flat tiles over the blue style, on a plain styled manager: from both packs,
// every tile in place of the blue style's picture of its element and the others untouched; a
// missing set or picture changes nothing.
#include "ui/themes/FlatBlueSchemeLoader.h"

#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/StyleModuleSupport.h"
#include "tests/ui/themes/SchemePackSupport.h"
#include "ui/themes/FlatBlueImageTable.h"

#include <gtest/gtest.h>

namespace flatbluetest {

using Manager = CMFCVisualManagerOffice2007;
using mfctest::CurrentResourceModule;
using mfctest::ShippedStylePack;

constexpr const wchar_t* kBlue = L"BLUE_IDX_OFFICE2007_STYLE";
constexpr const wchar_t* kFlatBlue = L"FLAT_BLUE_IDX_STYLE";

class FlatBlueSchemeLoading : public mfctest::StyleTest {
protected:
    // The size and count of the images of a row: its renderer's or its list's.
    static std::pair<CSize, int> ImagesOf(Manager& manager, std::string_view path, std::string_view element)
    {
        if (CMFCControlRenderer* renderer = manager.GetStyleRenderer(path, element))
            return {renderer->GetImageSize(), renderer->IsValid() ? static_cast<int>(renderer->GetImageCount()) : 0};
        if (CMFCToolBarImages* images = manager.GetStyleImages(path, element))
            return {images->GetImageSize(), images->GetCount()};
        return {CSize(), -1};
    }

    // The blue style selected from `module` and read, then the flat-blue set of `module` tried:
    // it must not load, and the blue style's menu border and highlight must stay.
    static void ExpectSetChangesNothing(HINSTANCE module)
    {
        {
            const CurrentResourceModule current(module);
            ASSERT_TRUE(Manager::SetStyle(Manager::Office2007_LunaBlue));
        }
        Manager manager;
        manager.OnUpdateSystemColors();
        const auto highlighted = ImagesOf(manager, "MENU", "Highlighted");
        ASSERT_GT(highlighted.second, 0);
        EXPECT_FALSE(LoadFlatBlueScheme(manager));
        EXPECT_EQ(manager.GetMenuBorderSizeValue(), 2);
        EXPECT_EQ(ImagesOf(manager, "MENU", "Highlighted"), highlighted);
    }
};

TEST_F(FlatBlueSchemeLoading, TheTilesReplaceTheBlueStylesPicturesFromBothPacks)
{
    for (const char* packPath : themetest::kPacks) {
        SCOPED_TRACE(packPath);
        const ShippedStylePack pack(packPath);
        ASSERT_TRUE(pack.Selected());
        Manager manager;
        manager.OnUpdateSystemColors();
        ASSERT_TRUE(manager.IsStyleLoaded());
        // The blue style's own menu border and a picture the set does not name.
        ASSERT_EQ(manager.GetMenuBorderSizeValue(), 2);
        const auto showAll = ImagesOf(manager, "MENU", "ItemShowAll");
        ASSERT_GT(showAll.second, 0);

        ASSERT_TRUE(LoadFlatBlueScheme(manager));
        EXPECT_TRUE(manager.IsStyleLoaded());
        EXPECT_EQ(manager.GetStyleType(), 20);
        // Popup menus get one ring inside their frame although the set says 2.
        EXPECT_EQ(manager.GetMenuBorderSizeValue(), 1);
        for (const FlatBlueImage& tile : kFlatBlueImages) {
            SCOPED_TRACE(testing::Message() << tile.identifier);
            const auto [size, count] = ImagesOf(manager, tile.path, tile.element);
            EXPECT_EQ(size, CSize(tile.cx, tile.cy));
            EXPECT_EQ(count, tile.states);
        }
        EXPECT_EQ(ImagesOf(manager, "MENU", "ItemShowAll"), showAll);
        // The menu's check marks, which the set does not name, stay the blue style's.
        EXPECT_EQ(ImagesOf(manager, "MENU", "ItemCheck").first, CSize(16, 16));
        // The colours are the blue style's.
        EXPECT_EQ(manager.GetMenuBarGradientLightColor(), RGB(191, 219, 255));
    }
}

// No set: the blue style stays as it was read.
TEST_F(FlatBlueSchemeLoading, AMissingSetChangesNothing)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    const themetest::SchemeModule blueOnly({{kBlue, themetest::SchemeText(pack.Pack(), kBlue)}}, pack.Pack(),
                                           {L"BLUE_IDB_OFFICE2007_MENU_BTN"});
    ExpectSetChangesNothing(blueOnly.Handle());
}

// Without the blue style, or on a display of 256 colours where no style is read, the tiles alone
// make no styled look: the look stays the plain one, with its own menu border.
TEST_F(FlatBlueSchemeLoading, NoStyleReadBeforeLeavesThePlainLook)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    const themetest::SchemeModule tilesOnly({{kFlatBlue, themetest::SchemeText(pack.Pack(), kFlatBlue)}}, pack.Pack(),
                                            {L"FLAT_BLUE_IDB_MENU_BTN"});
    // No style selected: the styled look and the set read the resource module.
    Manager::CleanStyle();
    {
        const CurrentResourceModule current(tilesOnly.Handle());
        Manager manager;
        manager.OnUpdateSystemColors();
        ASSERT_FALSE(manager.IsStyleLoaded());
        const int border = manager.GetMenuBorderSizeValue();
        EXPECT_FALSE(LoadFlatBlueScheme(manager));
        EXPECT_FALSE(manager.IsStyleLoaded());
        EXPECT_EQ(manager.GetMenuBorderSizeValue(), border);
        EXPECT_EQ(ImagesOf(manager, "MENU", "Highlighted").second, 0);
    }

    platform::ScreenFormat format = platform::GetScreenFormat();
    format.bitsPerPixel = 8;
    platform::SetScreenFormat(format);
    Manager manager;
    manager.OnUpdateSystemColors();
    ASSERT_FALSE(manager.IsStyleLoaded());
    EXPECT_FALSE(LoadFlatBlueScheme(manager));
    EXPECT_FALSE(manager.IsStyleLoaded());
}

// A set cut short anywhere holds no whole STYLE: the blue style stays as it was read, its menu
// border included.
TEST_F(FlatBlueSchemeLoading, ASetCutShortChangesNothing)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    const std::string set = themetest::SchemeText(pack.Pack(), kFlatBlue);
    ASSERT_GT(set.size(), 100u);
    const std::string blue = themetest::SchemeText(pack.Pack(), kBlue);
    for (std::size_t length = 0; length < set.size(); length += set.size() / 13 + 1) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        const themetest::SchemeModule module({{kBlue, blue}, {kFlatBlue, set.substr(0, length)}}, pack.Pack(),
                                             {L"BLUE_IDB_OFFICE2007_MENU_BTN", L"FLAT_BLUE_IDB_MENU_BTN"});
        ExpectSetChangesNothing(module.Handle());
    }
}

// A tile whose picture is missing, or whose element does not parse, leaves the blue style's
// picture of that element; the others are replaced.
TEST_F(FlatBlueSchemeLoading, AnUnusableTileKeepsTheBlueStylesPicture)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    std::string set = themetest::SchemeText(pack.Pack(), kFlatBlue);
    ASSERT_FALSE(set.empty());
    set = themetest::Replaced(set, "<MENUBAR>", "<SIZE>3, 3</SIZE>", "<SIZE>3, x</SIZE>");
    const themetest::SchemeModule module(
        {{kBlue, themetest::SchemeText(pack.Pack(), kBlue)}, {kFlatBlue, set}}, pack.Pack(),
        {L"BLUE_IDB_OFFICE2007_MENU_BTN", L"BLUE_IDB_OFFICE2007_MENUBAR_BTN", L"BLUE_IDB_OFFICE2007_TOOLBAR_BTN",
         L"FLAT_BLUE_IDB_MENUBAR_BTN", L"FLAT_BLUE_IDB_TOOLBAR_BTN"});
    {
        const CurrentResourceModule current(module.Handle());
        ASSERT_TRUE(Manager::SetStyle(Manager::Office2007_LunaBlue));
    }
    Manager manager;
    manager.OnUpdateSystemColors();
    ASSERT_TRUE(LoadFlatBlueScheme(manager));
    // No FLAT_BLUE_ picture of the menu's highlight: the blue one stays.
    EXPECT_EQ(ImagesOf(manager, "MENU", "Highlighted"), std::make_pair(CSize(20, 20), 1));
    // The menu bar's tile does not parse: the blue one stays.
    EXPECT_EQ(ImagesOf(manager, "BARS/MENUBAR", "BUTTON"), std::make_pair(CSize(22, 22), 2));
    EXPECT_EQ(ImagesOf(manager, "BARS/TOOLBAR", "BUTTON"), std::make_pair(CSize(3, 3), 5));
}

}
