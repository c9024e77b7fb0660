// The looks the class library ships, as the packs carry them: each is selected and loaded from
// the pack, holds every value the program's themes rely on (the main colours exactly), and every
// picture its style names is in the pack at the size and with the number of states the style
// and the look's drawing expect.
#include "platform/base/Utf8.h"
#include "platform/gdi/Png.h"
#include "platform/gdi/ScreenFormat.h"
#include "platform/mfc/looks/CMFCControlRenderer.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "platform/mfc/looks/StyleImageTable.h"
#include "platform/mfc/looks/StyleXmlReader.h"
#include "platform/resources/ImageResources.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/StyleModuleSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

using mfctest::ShippedStylePack;
using mfctest::StyleSection;
using Style = CMFCVisualManagerOffice2007::Style;

// Checks the shipped looks from two sides: the style text a pack carries, and what the manager and
// the pictures yield once loaded. kShipped pairs each style with the image prefix and description
// name its text must hold, and the tests that cover all the looks walk it. Tests that read through
// a manager follow one order: select the style on the pack, construct a manager, call
// OnUpdateSystemColors, then query it. Picture tests join a prefix to an identifier from
// kStyleImageElements and load that PNG from the pack's module. A failed ASSERT ends the whole
// test, a failed EXPECT lets its loop go on.
struct ShippedStyle {
    Style style;
    const char* prefix;
    const char* name;
};
// The name does not identify a look: the SILVER_ and BLACK_ entries expect the same one, "Obsidian
// (black)". The prefix is different in each entry, which is why the failure traces print it.
constexpr ShippedStyle kShipped[] = {
    {CMFCVisualManagerOffice2007::Office2007_LunaBlue, "BLUE_", "Luna (blue)"},
    {CMFCVisualManagerOffice2007::Office2007_Silver, "SILVER_", "Obsidian (black)"},
    {CMFCVisualManagerOffice2007::Office2007_Aqua, "AQUA_", "Aqua"},
    {CMFCVisualManagerOffice2007::Office2007_ObsidianBlack, "BLACK_", "Obsidian (black)"},
    {CMFCVisualManagerOffice2007::Windows7, "WINDOWS7_", "Windows7"},
};

// The packs that carry the looks: the program's own, and the English pack that is the resource
// module once loaded.
constexpr const char* kPacks[] = {QV_PROGRAM_PACK, QV_ENGLISH_PACK};

class ShippedStyles : public mfctest::StyleTest {
protected:
    // Reads a colour straight from the style text, without a manager, so that the getters have
    // something independent to be compared with. A missing section and a missing element both give
    // nullopt, which keeps them apart from a black that is really there, as RGB(0, 0, 0) is 0.
    static std::optional<COLORREF> ColourIn(const std::string& text, std::string_view path, std::string_view element)
    {
        auto section = StyleSection(text, path);
        COLORREF colour = 0;
        if (!section || !section->ReadColor(element, colour))
            return std::nullopt;
        return colour;
    }
};

TEST_F(ShippedStyles, EachIsAStyleTextOfItsOwnName)
{
    for (const char* packPath : kPacks) {
        // One pack object per turn of the loop: it is destroyed before the next pack's object is
        // made, and both the text and the selection below come from it.
        const ShippedStylePack pack(packPath);
        ASSERT_TRUE(pack.Selected()) << packPath;
        for (const ShippedStyle& shipped : kShipped) {
            SCOPED_TRACE(testing::Message() << packPath << " " << shipped.prefix);
            const std::string text = pack.Text(shipped.style);
            ASSERT_FALSE(text.empty());
            mfctest::ExpectAsciiLinesEndedByCrLf(text);
            auto version = StyleSection(text, "VERSION");
            ASSERT_TRUE(version);
            // Both start at 0, which is neither 2007 nor one of the expected types, so a read that
            // fails and leaves them alone cannot pass the comparisons that follow.
            int number = 0, type = 0;
            std::string prefix;
            EXPECT_TRUE(version->ReadInt("NUMBER", number));
            EXPECT_EQ(number, 2007);
            EXPECT_TRUE(version->ReadInt("TYPE", type));
            // Aqua is the one look whose text must say 11; the other four must say 20.
            EXPECT_EQ(type, shipped.style == CMFCVisualManagerOffice2007::Office2007_Aqua ? 11 : 20);
            EXPECT_TRUE(version->ReadText("ID_PREFIX", prefix));
            EXPECT_EQ(prefix, shipped.prefix);
            std::string name;
            auto description = StyleSection(text, "DESCRIPTION");
            ASSERT_TRUE(description);
            EXPECT_TRUE(description->ReadText("NAME", name));
            EXPECT_EQ(name, shipped.name);

            // The style has to be selected before the manager updates, since the update is what
            // should load it. GetImagePrefix is then asked of the class, not of this manager, and
            // must already answer with the new look's prefix, such as BLUE_ for Luna blue.
            ASSERT_TRUE(pack.Select(shipped.style));
            CMFCVisualManagerOffice2007 manager;
            manager.OnUpdateSystemColors();
            EXPECT_TRUE(manager.IsStyleLoaded());
            EXPECT_EQ(CMFCVisualManagerOffice2007::GetImagePrefix(), platform::Utf8ToWide(shipped.prefix));
        }
    }
}

// The values the program's themes build on: present in every shipped look, and what the manager
// reads back is what the text says.
TEST_F(ShippedStyles, EveryLookHoldsTheValuesTheThemesRelyOn)
{
    using Manager = CMFCVisualManagerOffice2007;
    // One value under test: where the text holds it, and the getter that should return the same
    // colour. The loop below calls read without testing it, so a row in this table has to bring a
    // getter.
    struct ReliedOn {
        const char* path;
        const char* element;
        COLORREF (*read)(const Manager&); // null: no getter reads it back
    };
    // The lambdas capture nothing, which is what lets them convert to the plain function pointers
    // of the struct. The toolbar getters take a bar argument; null is passed, so the answer wanted
    // is the look's own colour and not that of a particular bar.
    const ReliedOn values[] = {
        {"BARS/MENUBAR", "GradientLight", [](const Manager& m) { return m.GetMenuBarGradientLightColor(); }},
        {"BARS/MENUBAR", "TextNormal", [](const Manager& m) { return m.GetMenuBarTextNormalColor(); }},
        {"BARS/MENUBAR", "TextDisabled", [](const Manager& m) { return m.GetMenuBarTextDisabledColor(); }},
        {"MAINWND/CAPTION", "ActiveTitleText", [](const Manager& m) { return m.GetCaptionActiveTitleTextColor(); }},
        {"MAINWND/CAPTION", "InactiveTitleText",
         [](const Manager& m) { return m.GetCaptionInactiveTitleTextColor(); }},
        {"MAINWND/CAPTION", "ActiveText", [](const Manager& m) { return m.GetCaptionActiveTextColor(); }},
        {"MAINWND/CAPTION", "InactiveText", [](const Manager& m) { return m.GetCaptionInactiveTextColor(); }},
        {"BARS/TOOLBAR", "GradientLight", [](const Manager& m) { return m.GetToolbarGradientLightColor(nullptr); }},
        {"BARS/TOOLBAR", "GradientDark", [](const Manager& m) { return m.GetToolbarGradientDarkColor(nullptr); }},
        {"BARS/TOOLBAR", "GradientVertLight",
         [](const Manager& m) { return m.GetToolbarGradientVertLightColor(nullptr); }},
        {"BARS/TOOLBAR", "GradientVertDark",
         [](const Manager& m) { return m.GetToolbarGradientVertDarkColor(nullptr); }},
        {"BARS/TOOLBAR", "CustomizeButtonGradientLight",
         [](const Manager& m) { return m.GetCustomizeButtonGradientLightColor(nullptr); }},
        {"BARS/TOOLBAR", "CustomizeButtonGradientDark",
         [](const Manager& m) { return m.GetCustomizeButtonGradientDarkColor(nullptr); }},
        {"BARS/TOOLBAR", "BottomLineColor", [](const Manager& m) { return m.GetToolbarBottomLineColor(nullptr); }},
        {"MENU", "Separator2", [](const Manager& m) { return m.GetMenuSeparator2Color(); }},
    };
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    for (const ShippedStyle& shipped : kShipped) {
        ASSERT_TRUE(pack.Select(shipped.style));
        Manager manager;
        manager.OnUpdateSystemColors();
        ASSERT_TRUE(manager.IsStyleLoaded()) << shipped.prefix;
        // The text is fetched for the same style the manager has just loaded; text of another look
        // would make the comparison below meaningless.
        const std::string text = pack.Text(shipped.style);
        for (const ReliedOn& value : values) {
            SCOPED_TRACE(testing::Message() << shipped.prefix << " " << value.path << "/" << value.element);
            // No expected number is written here: the text is the reference and the getter must
            // agree with it, so changing a colour in a pack does not break this test. The exact
            // colours of three looks are pinned in the next test.
            const auto colour = ColourIn(text, value.path, value.element);
            // Has to be fatal, because the next line dereferences the optional.
            ASSERT_TRUE(colour);
            EXPECT_EQ(value.read(manager), *colour) << std::hex;
        }
        // The status bar's strips, which the flat frame draws with.
        for (const char* element : {"BACK", "BACK_EXT"}) {
            // The section is looked up afresh for each of the two elements, so taking one child
            // out of it cannot influence the search for the other.
            auto section = StyleSection(text, "BARS/STATUSBAR");
            ASSERT_TRUE(section);
            auto image = section->TakeChild(element);
            ASSERT_TRUE(image) << shipped.prefix << " " << element;
            int cx = 0, cy = 0;
            // Only the presence of a readable size counts here; cx and cy are not looked at. Sizes
            // are compared with the real pictures in EveryPictureAStyleNamesIsInThePackAtItsSize.
            EXPECT_TRUE(image->ReadPair("SIZE", cx, cy));
        }
    }
}

// The main colours of the three looks the themes are built on, exactly.
TEST_F(ShippedStyles, TheThemesBaseLooksHaveTheirMainColours)
{
    using Manager = CMFCVisualManagerOffice2007;
    // The last three members are the expected colours in the order blue, silver, aqua. That order
    // is shared with the looks array and with the choice of expected below, so all three must
    // change together.
    struct MainColour {
        const char* path;
        const char* element;
        COLORREF (*read)(const Manager&); // null: read from the text only, no getter answers it
        COLORREF blue, silver, aqua;
    };
    // A failure prints a COLORREF as a number, with red in the lowest byte: the blue BarFace,
    // RGB(213, 228, 242), is 0x00F2E4D5 and not 0x00D5E4F2.
    const MainColour colours[] = {
        {"GLOBALS", "BarFace", [](const Manager& m) { return m.GetStyleBarFaceColor(); }, RGB(213, 228, 242),
         RGB(233, 238, 247), RGB(206, 212, 225)},
        {"GLOBALS", "BarText", [](const Manager& m) { return m.GetStyleBarTextColor(); }, RGB(21, 66, 139),
         RGB(0, 0, 0), RGB(0, 21, 110)},
        {"GLOBALS", "Highlight", nullptr, RGB(180, 201, 233), RGB(180, 201, 233), RGB(180, 201, 233)},
        {"MAINWND", "MainClientArea", nullptr, RGB(164, 195, 235), RGB(186, 193, 202), RGB(181, 189, 211)},
        {"MAINWND/CAPTION", "ActiveTitleText", [](const Manager& m) { return m.GetCaptionActiveTitleTextColor(); },
         RGB(62, 106, 170), RGB(53, 110, 170), RGB(123, 123, 123)},
        {"BARS/MENUBAR", "GradientLight", [](const Manager& m) { return m.GetMenuBarGradientLightColor(); },
         RGB(191, 219, 255), RGB(208, 212, 221), RGB(235, 235, 235)},
        {"BARS/MENUBAR", "TextNormal", [](const Manager& m) { return m.GetMenuBarTextNormalColor(); },
         RGB(21, 66, 139), RGB(76, 83, 92), RGB(0, 21, 110)},
        {"BARS/MENUBAR", "TextDisabled", [](const Manager& m) { return m.GetMenuBarTextDisabledColor(); },
         RGB(141, 141, 141), RGB(141, 141, 141), RGB(159, 141, 154)},
        {"BARS/DEFAULT", "Bkgnd", [](const Manager& m) { return m.GetBarBackgroundColor(); }, RGB(233, 238, 238),
         RGB(233, 238, 247), RGB(235, 235, 235)},
        {"BARS/TOOLBAR", "GradientLight", [](const Manager& m) { return m.GetToolbarGradientLightColor(nullptr); },
         RGB(227, 239, 255), RGB(233, 238, 247), RGB(225, 226, 236)},
        {"BARS/TOOLBAR", "GradientDark", [](const Manager& m) { return m.GetToolbarGradientDarkColor(nullptr); },
         RGB(177, 211, 255), RGB(209, 214, 222), RGB(149, 147, 177)},
        {"BARS/TOOLBAR", "TextNormal",
         [](const Manager& m) {
             // The getter is not const while read takes a const reference, hence the cast. It is
             // well defined because the manager handed in below is itself a non-const object.
             return const_cast<Manager&>(m).GetToolbarButtonTextColor(nullptr, CMFCVisualManager::ButtonsIsRegular);
         },
         RGB(0, 21, 110), RGB(76, 83, 92), RGB(0, 21, 110)},
        {"MENU", "Light", [](const Manager& m) { return m.GetMenuLightColor(); }, RGB(250, 250, 250),
         RGB(250, 250, 250), RGB(245, 245, 245)},
        {"MENU", "Border", [](const Manager& m) { return m.GetMenuBorderColor(); }, RGB(101, 147, 207),
         RGB(154, 154, 154), RGB(125, 123, 123)},
        {"MENU", "TextNormal",
         [](const Manager& m) { return const_cast<Manager&>(m).GetMenuItemTextColor(nullptr, FALSE, FALSE); },
         RGB(0, 21, 110), RGB(76, 83, 92), RGB(0, 21, 110)},
        {"MENU", "TextDisabled",
         [](const Manager& m) { return const_cast<Manager&>(m).GetMenuItemTextColor(nullptr, FALSE, TRUE); },
         RGB(167, 167, 167), RGB(167, 167, 167), RGB(167, 167, 167)},
        {"MENU", "Separator2", [](const Manager& m) { return m.GetMenuSeparator2Color(); }, RGB(245, 245, 245),
         RGB(245, 245, 245), RGB(255, 255, 255)},
        {"BARS/STATUSBAR", "TextNormal", [](const Manager& m) { return m.GetStatusBarTextNormalColor(); },
         RGB(21, 66, 139), RGB(35, 38, 42), RGB(0, 21, 110)},
    };
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    const Style looks[] = {Manager::Office2007_LunaBlue, Manager::Office2007_Silver, Manager::Office2007_Aqua};
    for (int look = 0; look < 3; ++look) {
        ASSERT_TRUE(pack.Select(looks[look]));
        Manager manager;
        manager.OnUpdateSystemColors();
        ASSERT_TRUE(manager.IsStyleLoaded());
        const std::string text = pack.Text(looks[look]);
        for (const MainColour& colour : colours) {
            SCOPED_TRACE(testing::Message() << "look " << look << " " << colour.path << "/" << colour.element);
            // Look 0 takes the blue column, 1 the silver one, and what remains, 2, the aqua one.
            const COLORREF expected = look == 0 ? colour.blue : look == 1 ? colour.silver : colour.aqua;
            // Compares an optional with a plain colour: an element missing from the text gives
            // nullopt, which equals no colour, so it fails here without a separate check and
            // without a dereference.
            EXPECT_EQ(ColourIn(text, colour.path, colour.element), expected) << std::hex;
            // Highlight and MainClientArea have no getter in the table, so for them the text
            // comparison above is the whole test.
            if (colour.read != nullptr) {
                EXPECT_EQ(colour.read(manager), expected) << std::hex;
            }
        }
    }
}

// One picture of a strip: whether any pixel of the image at (x, y) of size cx x cy shows.
bool ShowsSomething(HBITMAP strip, int x, int y, int cx, int cy)
{
    // GetObjectW fills bmBits only for a DIB section. For a device-dependent bitmap it stays null,
    // and the function answers false, as it does for a strip that shows nothing.
    BITMAP description{};
    if (GetObjectW(strip, sizeof(description), &description) == 0 || description.bmBits == nullptr)
        return false;
    // The bits are read as 32-bit pixels with alpha in the top byte, and row 0 is the first row in
    // memory. The stride comes from bmWidthBytes, four bytes to a pixel. Nothing clips the
    // rectangle, so it must lie inside the bitmap.
    const auto* pixels = static_cast<const std::uint32_t*>(description.bmBits);
    const int stride = description.bmWidthBytes / 4;
    // Alpha alone decides: a black pixel with any opacity counts as showing, a coloured one with
    // alpha 0 does not. The first hit ends the search.
    for (int row = y; row < y + cy; ++row)
        for (int column = x; column < x + cx; ++column)
            if ((pixels[row * stride + column] >> 24) != 0)
                return true;
    return false;
}

TEST_F(ShippedStyles, EveryPictureAStyleNamesIsInThePackAtItsSize)
{
    const ShippedStylePack styles;
    ASSERT_TRUE(styles.Selected());
    const HMODULE pack = styles.Pack();
    for (const ShippedStyle& shipped : kShipped) {
        // No style is selected and no manager made in this test: the text and the pictures are
        // both taken directly from the pack.
        const std::string text = styles.Text(shipped.style);
        for (const StyleImageElement& row : kStyleImageElements) {
            SCOPED_TRACE(testing::Message() << shipped.prefix << row.identifier);
            auto section = StyleSection(text, row.path);
            ASSERT_TRUE(section);
            int cx = 0, cy = 0;
            // Used as four separate margins, not as rectangles. They start at zero and are filled
            // for grids only.
            CRect corners, sides;
            // IconSize is the size itself, a pair standing directly in the section, whereas the
            // other elements are children that carry their own SIZE.
            if (row.element == "IconSize") {
                ASSERT_TRUE(section->ReadPair("IconSize", cx, cy));
            } else {
                auto image = section->TakeChild(row.element);
                ASSERT_TRUE(image);
                ASSERT_TRUE(image->ReadPair("SIZE", cx, cy));
                if (row.kind == StyleImageKind::Grid) {
                    ASSERT_TRUE(image->ReadQuad("CORNERS", corners.left, corners.top, corners.right, corners.bottom));
                    // The comparison is strict so that at least one column is left between the
                    // corners to stretch: in an image 16 wide, corners of 8 and 7 pass, 8 and 8 do
                    // not. The next line asks the same of the rows.
                    EXPECT_TRUE(corners.left >= 0 && corners.right >= 0 && corners.left + corners.right < cx);
                    EXPECT_TRUE(corners.top >= 0 && corners.bottom >= 0 && corners.top + corners.bottom < cy);
                    // The result is deliberately left untested: CORNERS is required of a grid,
                    // SIDES is not.
                    image->ReadQuad("SIDES", sides.left, sides.top, sides.right, sides.bottom);
                }
            }
            ASSERT_GT(cx, 0);
            ASSERT_GT(cy, 0);
            // For example BLUE_ and IDB_OFFICE2007_MENU_BTN give BLUE_IDB_OFFICE2007_MENU_BTN.
            const std::wstring name = platform::Utf8ToWide(shipped.prefix) + platform::Utf8ToWide(row.identifier);
            SIZE size{};
            const HBITMAP strip = platform::LoadPngResource(pack, name.c_str(), L"PNG", &size);
            ASSERT_NE(strip, nullptr);
            // A grid's states run downwards in a strip one image wide, a list's images side by side.
            const bool grid = row.kind == StyleImageKind::Grid;
            // With three states, a grid image of 20 by 22 needs a strip of 20 by 66, and a list
            // image of 16 by 16 one of 48 by 16.
            EXPECT_EQ(size.cx, grid ? cx : cx * row.states);
            EXPECT_EQ(size.cy, grid ? cy * row.states : cy);
            for (int state = 0; state < row.states; ++state) {
                // State 2 of that 20 by 22 grid is looked for from (0, 44), state 2 of the 16 by
                // 16 list from (32, 0). A blank state fails on its own, with its number in the
                // message.
                EXPECT_TRUE(ShowsSomething(strip, grid ? 0 : state * cx, grid ? state * cy : 0, cx, cy)) << state;
            }
            // The test owns the strip. No fatal check stands between loading it and this line, so
            // it is freed whatever the expectations found; the renderer below works from the
            // resource name instead.
            DeleteObject(strip);
            if (grid) {
                // The renderer the look makes of it, with the style's own margins, sees the
                // states the look draws from.
                CMFCControlRendererInfo info(name.c_str(), CRect(0, 0, cx, cy), corners, sides);
                // The constructor is given only a name, so the module that holds the picture is
                // set separately, before Create uses the info.
                info.hModule = pack;
                CMFCControlRenderer renderer;
                ASSERT_TRUE(renderer.Create(info));
                EXPECT_EQ(renderer.GetImageCount(), static_cast<UINT>(row.states));
            }
        }
    }
}

// The program's own styles name their pictures after these elements' pictures of the shipped
// looks (their light variants add "_EXTRA"), so the names must stay as they are.
TEST_F(ShippedStyles, ThePicturesTheProgramsStylesReuseKeepTheirNames)
{
    struct Named {
        const char* path;
        const char* element;
        const char* identifier;
    };
    // The identifiers carry no look prefix, so one table serves all the looks.
    const Named names[] = {
        {"MENU", "ItemBack", "IDB_OFFICE2007_MENU_ITEM_BACK"},
        {"MENU", "ItemCheck", "IDB_OFFICE2007_MENU_ITEM_MARKER_C"},
        {"MENU", "ItemRadio", "IDB_OFFICE2007_MENU_ITEM_MARKER_R"},
        {"MENU", "Highlighted", "IDB_OFFICE2007_MENU_BTN"},
        {"MENU", "HighlightedDisabled", "IDB_OFFICE2007_MENU_BTN_DISABLED"},
        {"MENU", "ButtonBorder", "IDB_OFFICE2007_MENU_BTN_VERT_SEPARATOR"},
        {"MENU", "ScrollBtn_T", "IDB_OFFICE2007_MENU_BTN_SCROLL_T"},
        {"BARS/TOOLBAR", "GRIPPER", "IDB_OFFICE2007_GRIPPER"},
        {"BARS/TOOLBAR", "TEAR", "IDB_OFFICE2007_TEAR"},
        {"BARS/TOOLBAR", "BUTTON", "IDB_OFFICE2007_TOOLBAR_BTN"},
        {"BARS/TOOLBAR", "BORDER", "IDB_OFFICE2007_TOOLBAR_BORDER"},
        {"BARS/MENUBAR", "BUTTON", "IDB_OFFICE2007_MENUBAR_BTN"},
        {"BARS/STATUSBAR", "BACK", "IDB_OFFICE2007_STATUSBAR_BACK"},
        {"BARS/STATUSBAR", "BACK_EXT", "IDB_OFFICE2007_STATUSBAR_BACK_EXT"},
        {"BARS/STATUSBAR", "PANEBORDER", "IDB_OFFICE2007_STATUSBAR_PANEBORDER"},
        {"BARS/STATUSBAR", "SIZEBOX", "IDB_OFFICE2007_STATUSBAR_SIZEBOX"},
    };
    for (const Named& named : names) {
        SCOPED_TRACE(testing::Message() << named.path << "/" << named.element);
        const StyleImageElement* row = FindStyleImage(named.path, named.element);
        // Fatal because row is dereferenced next; a path and element without a table entry ends
        // the test here.
        ASSERT_NE(row, nullptr);
        EXPECT_EQ(row->identifier, named.identifier);
    }
}

// Every picture of the blue look, three times enlarged on a chequered ground, one row per
// section of the table (saved as "blue-look-pictures.png" where QV_SCREENSHOT_DIR points): each
// shows something in its place, and the ground between the places stays as it was.
TEST_F(ShippedStyles, EveryPictureOfTheBlueLookDrawsInItsPlaceAlone)
{
    const ShippedStylePack styles;
    ASSERT_TRUE(styles.Selected());
    const HMODULE pack = styles.Pack();
    constexpr int kScale = 3;
    constexpr int kWidth = 1200;
    constexpr int kHeight = 2000;
    constexpr COLORREF kLight = RGB(255, 255, 255);
    constexpr COLORREF kDark = RGB(225, 225, 225);
    // Squares of 8, the dark ones where the row of squares and the column of squares differ in
    // their lowest bit.
    const auto ground = [](int x, int y) { return ((x / 8) % 2 != (y / 8) % 2) ? kLight : kDark; };
    mfctest::SurfaceDC sheet(kWidth, kHeight, kLight);
    for (int y = 0; y < kHeight; y += 8)
        for (int x = (y / 8) % 2 * 8; x < kWidth; x += 16)
            mfctest::FillSolid(sheet.surface.Dc(), CRect(x, y, x + 8, y + 8), kDark);
    // The squares are painted by the loop above but judged by the ground formula, so the two must
    // agree before anything is drawn over them: (0, 0) dark, (8, 0) light, (8, 8) dark.
    ASSERT_EQ(sheet.surface.At(0, 0), ground(0, 0));
    ASSERT_EQ(sheet.surface.At(8, 0), ground(8, 0));
    ASSERT_EQ(sheet.surface.At(8, 8), ground(8, 8));
    std::vector<std::pair<std::string, CRect>> places;
    // The top left corner of the next picture, and the height of the tallest picture so far in the
    // current row.
    int x = 4, y = 4, rowHeight = 0;
    for (const StyleImageElement& row : kStyleImageElements) {
        SCOPED_TRACE(row.identifier);
        SIZE size{};
        const std::wstring name = L"BLUE_" + platform::Utf8ToWide(row.identifier);
        const HBITMAP strip = platform::LoadPngResource(pack, name.c_str(), L"PNG", &size);
        ASSERT_NE(strip, nullptr);
        const int width = size.cx * kScale, height = size.cy * kScale;
        // A row ends when the next picture would cross the right edge. At x = 1000 a picture 240
        // wide reaches 1240, past 1200, so it moves to x = 4, below the tallest picture of the
        // finished row plus a gap of 6.
        if (x + width > kWidth) {
            x = 4;
            y += rowHeight + 6;
            rowHeight = 0;
        }
        ASSERT_LE(y + height, kHeight);
        const HDC source = CreateCompatibleDC(nullptr);
        const HGDIOBJ old = SelectObject(source, strip);
        // The constant alpha of 255 leaves the weighting to each pixel's own alpha, which
        // AlphaBlend expects to be premultiplied into the colours. The ground therefore shows
        // through wherever the picture is transparent.
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        AlphaBlend(sheet.surface.Dc(), x, y, width, height, source, 0, 0, size.cx, size.cy, blend);
        // The strip must be out of the device context before it is deleted, since GDI does not
        // delete a bitmap that is still selected.
        SelectObject(source, old);
        DeleteDC(source);
        DeleteObject(strip);
        places.emplace_back(row.identifier, CRect(x, y, x + width, y + height));
        x += width + 6;
        rowHeight = std::max(rowHeight, height);
    }
    // Saved before the checks below, so that the sheet can be looked at when they fail.
    mfctest::SaveWhenAsked(sheet, "blue-look-pictures.png");

    // One flag per pixel of the sheet, row after row: pixel (px, py) is at py * kWidth + px.
    std::vector<bool> placed(static_cast<std::size_t>(kWidth) * kHeight, false);
    for (const auto& [identifier, place] : places) {
        SCOPED_TRACE(identifier);
        bool shows = false;
        for (int py = place.top; py < place.bottom; ++py) {
            // The walk does not stop at the first differing pixel, because the whole place has to
            // be marked for the stray count. Once shows is true only the reading of the surface is
            // skipped.
            for (int px = place.left; px < place.right; ++px) {
                placed[static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px)] = true;
                shows = shows || sheet.surface.At(px, py) != ground(px, py);
            }
        }
        EXPECT_TRUE(shows) << "nothing of the picture shows";
    }
    // Runs after all places are marked, since a pixel outside one picture may belong to another.
    // Strays are counted and reported once, not as a failure for each pixel.
    int strayPixels = 0;
    for (int py = 0; py < kHeight; ++py)
        for (int px = 0; px < kWidth; ++px)
            if (!placed[static_cast<std::size_t>(py) * kWidth + static_cast<std::size_t>(px)] && sheet.surface.At(px, py) != ground(px, py))
                ++strayPixels;
    EXPECT_EQ(strayPixels, 0);
}

}
