// The dark scheme as the dark theme reads it: from both packs, over the blue style the theme
// selects, with the light variant of its extra sections read into the light set; texts changed by
// the test for the defaults of the extra sections, and damaged texts that must keep defaults.
#include "ui/themes/DarkSchemeLoader.h"

#include "platform/gdi/GdiObjects.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "tests/platform/mfc/CurrentResourceModule.h"
#include "tests/platform/mfc/StyleModuleSupport.h"
#include "tests/ui/themes/SchemePackSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

namespace darkschemetest {

using Manager = CMFCVisualManagerOffice2007;
using mfctest::CurrentResourceModule;
using mfctest::ShippedStylePack;

// The names under which a module holds the two schemes. The tests build modules with one or both
// of them, and leaving kDark out is how they make a load that finds no dark scheme.
constexpr const wchar_t* kDark = L"DARK_IDX_OFFICE2007_STYLE";
constexpr const wchar_t* kBlue = L"BLUE_IDX_OFFICE2007_STYLE";

// A dark theme's reading: the blue style selected from `module` and read, then the dark scheme.
struct DarkLoad {
    // One manager takes both readings, the blue style and then the dark scheme over it. What the
    // dark scheme leaves unsaid can therefore still show the blue style's value.
    Manager manager;
    DarkLightSet lightSet;
    DarkSchemeResult result;
    // The answer of LoadDarkScheme, kept instead of being checked here, because a refused load is
    // the expected outcome in several tests.
    bool loaded = false;

    // Three steps in a fixed order: select the style while `module` is the resource module, read
    // the blue scheme, then read the dark one over it. Tests that load a second time into the same
    // manager repeat these steps by hand.
    explicit DarkLoad(HINSTANCE module)
    {
        {
            // The guard covers the selection alone. SetStyle takes the module current at that
            // moment as the style's own, and both readings below go to that module although the
            // resource module is the former one again.
            const CurrentResourceModule current(module);
            EXPECT_TRUE(Manager::SetStyle(Manager::Office2007_LunaBlue));
        }
        // This must come before the dark scheme is read. It gives the manager the blue colours,
        // such as the bar face (213, 228, 242), that remain when the dark scheme is missing or cut
        // short.
        manager.OnUpdateSystemColors();
        loaded = LoadDarkScheme(manager, lightSet, result);
    }
};

// Every test here goes through the thread's style selection, which is state shared by all managers
// of the thread. Each therefore selects its style anew before it reads anything.
class DarkSchemeLoading : public mfctest::StyleTest {
protected:
    // A module of the pack's blue style and `dark` as the dark scheme, without pictures.
    static std::unique_ptr<themetest::SchemeModule> WithDarkText(HINSTANCE pack, const std::string& dark)
    {
        // The blue text is the pack's own, so that a difference in the outcome comes from `dark`
        // alone. The empty list of pictures does not make a load fail: tests that use this helper
        // still assert that the scheme was loaded.
        return std::make_unique<themetest::SchemeModule>(
            std::vector<std::pair<std::wstring, std::string>>{{kBlue, themetest::SchemeText(pack, kBlue)},
                                                              {kDark, dark}},
            pack, std::vector<std::wstring>{});
    }
};

// One row of the table of light colours. The mixed colour in it is rounded down: its blue channel
// is (247 + 222) / 2 = 234.5, expected as 234, while red is (233 + 209) / 2 = 221 and green (238 +
// 214) / 2 = 226.
struct LightColour {
    const char* name;
    // A pointer to the member, so that one loop can read any colour of whichever set a load has
    // filled.
    COLORREF DarkLightSet::*member;
    COLORREF expected;
};

// The light variant's values the scheme gives, and the defaults of those it leaves out.
constexpr LightColour kLightColours[] = {
    {"MENU_EXTRA/ToolbarMenuBorder", &DarkLightSet::menuToolbarBorder, RGB(192, 192, 192)},
    {"MENU_EXTRA/Light", &DarkLightSet::menuLight, RGB(250, 250, 250)},
    {"MENU_EXTRA/Rarely", &DarkLightSet::menuRarely, RGB(195, 199, 205)},
    {"MENU_EXTRA/Border", &DarkLightSet::menuBorder, RGB(145, 153, 164)},
    {"MENU_EXTRA/Separator1", &DarkLightSet::menuSeparator1, RGB(197, 197, 197)},
    {"MENU_EXTRA/Separator2", &DarkLightSet::menuSeparator2, RGB(245, 245, 245)},
    {"MENU_EXTRA/ItemBorder", &DarkLightSet::menuItemBorder, RGB(205, 181, 130)},
    {"MENU_EXTRA/TextNormal", &DarkLightSet::menuTextNormal, RGB(0, 0, 0)},
    {"MENU_EXTRA/TextHighlighted", &DarkLightSet::menuTextHighlighted, RGB(0, 0, 0)},
    {"MENU_EXTRA/TextDisabled", &DarkLightSet::menuTextDisabled, RGB(167, 167, 167)},
    {"TOOLBAR_EXTRA/GradientLight", &DarkLightSet::toolbarGradientLight, RGB(233, 238, 247)},
    {"TOOLBAR_EXTRA/GradientDark", &DarkLightSet::toolbarGradientDark, RGB(209, 214, 222)},
    // The even mix of the two above, channel by channel.
    {"TOOLBAR_EXTRA disabled", &DarkLightSet::toolbarDisabled, RGB(221, 226, 234)},
    {"TOOLBAR_EXTRA/GradientVertLight", &DarkLightSet::toolbarGradientVertLight, RGB(233, 238, 247)},
    {"TOOLBAR_EXTRA/GradientVertDark", &DarkLightSet::toolbarGradientVertDark, RGB(209, 214, 222)},
    {"TOOLBAR_EXTRA/CustomizeButtonGradientLight", &DarkLightSet::toolbarCustomizeGradientLight, RGB(186, 193, 202)},
    {"TOOLBAR_EXTRA/CustomizeButtonGradientDark", &DarkLightSet::toolbarCustomizeGradientDark, RGB(172, 175, 183)},
    {"TOOLBAR_EXTRA/TextNormal", &DarkLightSet::toolbarTextNormal, RGB(76, 83, 92)},
    {"TOOLBAR_EXTRA/TextHighlighted", &DarkLightSet::toolbarTextHighlighted, RGB(76, 83, 92)},
    {"TOOLBAR_EXTRA/TextDisabled", &DarkLightSet::toolbarTextDisabled, RGB(141, 141, 141)},
    {"TOOLBAR_EXTRA/BottomLineColor", &DarkLightSet::toolbarBottomLine, RGB(172, 175, 183)},
    {"MENUBAR_EXTRA/GradientLight", &DarkLightSet::menuBarGradientLight, RGB(83, 83, 83)},
    {"MENUBAR_EXTRA/GradientDark", &DarkLightSet::menuBarGradientDark, RGB(83, 83, 83)},
    {"MENUBAR_EXTRA/GradientVertLight", &DarkLightSet::menuBarGradientVertLight, RGB(83, 83, 83)},
    {"MENUBAR_EXTRA/GradientVertDark", &DarkLightSet::menuBarGradientVertDark, RGB(83, 83, 83)},
    {"MENUBAR_EXTRA/TextNormal", &DarkLightSet::menuBarTextNormal, RGB(255, 255, 255)},
    {"MENUBAR_EXTRA/TextHighlighted", &DarkLightSet::menuBarTextHighlighted, RGB(0, 0, 0)},
    {"MENUBAR_EXTRA/TextDisabled", &DarkLightSet::menuBarTextDisabled, RGB(194, 194, 194)},
    {"MENUBAR_EXTRA/Bkgnd", &DarkLightSet::menuBarBackground, RGB(239, 239, 239)},
    {"STATUSBAR_EXTRA/TextNormal", &DarkLightSet::statusBarTextNormal, RGB(35, 38, 42)},
    {"STATUSBAR_EXTRA/TextDisabled", &DarkLightSet::statusBarTextDisabled, RGB(141, 141, 141)},
    // Absent: the light menu bar's disabled text.
    {"STATUSBAR_EXTRA/TextExtendedDisabled", &DarkLightSet::statusBarTextExtendedDisabled, RGB(194, 194, 194)},
};

// The colour a solid brush or pen was made in; -1 when it is no such object.
std::int64_t SolidColour(const CGdiObject& object)
{
    // The result is wider than a COLORREF and signed, so the -1 for a brush or pen that was not
    // made differs from every colour a test can expect, black included.
    const HGDIOBJ handle = object.GetSafeHandle();
    if (handle == nullptr)
        return -1;
    // Pens and brushes are described by different structures, so the kind of the handle has to be
    // known before it is asked for its colour. GetObjectW returns the number of bytes it stored,
    // and a full structure is the sign that the colour field was filled.
    if (GetObjectType(handle) == OBJ_PEN) {
        LOGPEN pen{};
        return GetObjectW(handle, sizeof(pen), &pen) == sizeof(pen) ? pen.lopnColor : -1;
    }
    LOGBRUSH brush{};
    return GetObjectW(handle, sizeof(brush), &brush) == sizeof(brush) ? brush.lbColor : -1;
}

TEST_F(DarkSchemeLoading, TheShippedSchemeLoadsFromBothPacksWithTheLightSetOfItsTable)
{
    for (const char* packPath : themetest::kPacks) {
        SCOPED_TRACE(packPath);
        // Made afresh for each pack, so that the second round selects its style from its own pack
        // and not from the one before.
        const ShippedStylePack pack(packPath);
        ASSERT_TRUE(pack.Selected());
        // Noted after the pack has been set up and before the load, which selects a style under a
        // guard and then reads two schemes. None of that may leave another resource module behind.
        const HINSTANCE before = AfxGetResourceHandle();
        DarkLoad dark(pack.Pack());
        ASSERT_TRUE(dark.loaded);
        EXPECT_EQ(AfxGetResourceHandle(), before);
        EXPECT_TRUE(dark.manager.IsStyleLoaded());
        EXPECT_EQ(dark.manager.GetStyleType(), 20);
        // The style selected was the blue one. The prefix is changed by the dark scheme's load,
        // and it is the one the dark pictures' resource names begin with.
        EXPECT_EQ(Manager::GetImagePrefix(), L"DARK_");

        for (const LightColour& colour : kLightColours) {
            SCOPED_TRACE(colour.name);
            EXPECT_EQ(dark.lightSet.*colour.member, colour.expected) << std::hex;
        }
        struct MadeIn {
            const char* name;
            // A reference, because a GDI object wrapper owns its handle and is not copied. It
            // points into `dark`, which outlives the table.
            const CGdiObject& object;
            COLORREF colour;
        };
        const DarkLightSet& set = dark.lightSet;
        const MadeIn objects[] = {
            {"menu light brush", set.menuLightBrush, RGB(250, 250, 250)},
            {"group background brush", set.menuGroupBackgroundBrush, RGB(235, 235, 235)},
            {"bar background brush", set.barBackgroundBrush, RGB(239, 239, 239)},
            {"separator 1 pen", set.menuSeparator1Pen, RGB(197, 197, 197)},
            {"separator 2 pen", set.menuSeparator2Pen, RGB(245, 245, 245)},
            {"item border pen", set.menuItemBorderPen, RGB(205, 181, 130)},
            {"bottom line pen", set.toolbarBottomLinePen, RGB(172, 175, 183)},
            // The base scheme's bottom line (51, 51, 51) with a touch of white:
            // (51 x 95 + 255 x 5) / 100 = 61.
            {"toolbar separator pen", set.toolbarSeparatorPen, RGB(61, 61, 61)},
            {"white separator pen", set.toolbarSeparatorWhitePen, RGB(255, 255, 255)},
            {"edit background brush", dark.result.editBackgroundBrush, RGB(41, 41, 41)},
        };
        for (const MadeIn& made : objects) {
            SCOPED_TRACE(made.name);
            EXPECT_EQ(SolidColour(made.object), static_cast<std::int64_t>(made.colour)) << std::hex;
        }
        EXPECT_EQ(dark.result.editBackground, RGB(41, 41, 41));
        // Both borders have the same value in the shipped scheme, so this pair shows that each was
        // read but could not tell one from the other.
        EXPECT_EQ(dark.result.pageButtonBorderLight, RGB(111, 111, 111));
        EXPECT_EQ(dark.result.pageButtonBorderDark, RGB(111, 111, 111));

        // Every light picture the set draws with, at its strip's size and states.
        struct Picture {
            const char* name;
            // Exactly one of the two pointers is set in each row, since the set holds its pictures
            // in two unrelated classes. The loop below tests the renderer first and takes the
            // other pointer without a check, so a row with neither would dereference null.
            const CMFCControlRenderer* renderer;
            const CMFCToolBarImages* images;
            CSize size;
            // The number of states in the strip, not of pictures in the pack: the toolbar button,
            // for example, is one strip of five states of 22 x 22 each.
            int count;
        };
        const Picture pictures[] = {
            {"item back", &set.menuItemBack, nullptr, CSize(3, 3), 2},
            {"highlighted", &set.menuHighlighted, nullptr, CSize(3, 3), 1},
            {"highlighted disabled", &set.menuHighlightedDisabled, nullptr, CSize(3, 3), 1},
            {"button border", &set.menuButtonBorder, nullptr, CSize(2, 19), 1},
            {"check", nullptr, &set.menuItemCheck, CSize(16, 16), 2},
            {"radio", nullptr, &set.menuItemRadio, CSize(16, 16), 2},
            {"gripper", nullptr, &set.toolbarGripper, CSize(4, 4), 2},
            {"tear", nullptr, &set.toolbarTear, CSize(24, 4), 2},
            {"toolbar button", &set.toolbarButton, nullptr, CSize(22, 22), 5},
            {"toolbar border", &set.toolbarBorder, nullptr, CSize(9, 9), 1},
            {"menu bar button", &set.menuBarButton, nullptr, CSize(22, 22), 2},
            {"status back", &set.statusBarBack, nullptr, CSize(6, 22), 2},
            {"status back extended", &set.statusBarBackExtended, nullptr, CSize(6, 22), 2},
            {"pane border", nullptr, &set.statusBarPaneBorder, CSize(2, 16), 1},
            {"size box", nullptr, &set.statusBarSizeBox, CSize(12, 12), 1},
        };
        for (const Picture& picture : pictures) {
            SCOPED_TRACE(picture.name);
            if (picture.renderer != nullptr) {
                // Asserted before the size and count are compared, so that a picture that was not
                // loaded is reported as such and ends the test there.
                ASSERT_TRUE(picture.renderer->IsValid());
                EXPECT_EQ(picture.renderer->GetImageSize(), picture.size);
                EXPECT_EQ(picture.renderer->GetImageCount(), static_cast<UINT>(picture.count));
            } else {
                ASSERT_TRUE(picture.images->IsValid());
                EXPECT_EQ(picture.images->GetImageSize(), picture.size);
                EXPECT_EQ(picture.images->GetCount(), picture.count);
            }
        }
    }
}

// The main colours of the dark look, read back from the manager.
TEST_F(DarkSchemeLoading, TheBaseSectionsGiveTheDarkLooksMainColours)
{
    struct MainColour {
        const char* name;
        // A plain function pointer made from a lambda without captures. The values come from
        // getters of different shapes, some with a window argument and some returning a structure
        // of which one field is wanted, and this gives them all one signature.
        COLORREF (*read)(Manager&);
        COLORREF expected;
    };
    const MainColour colours[] = {
        {"GLOBALS/BarFace", [](Manager& m) { return m.GetStyleBarFaceColor(); }, RGB(61, 61, 61)},
        {"GLOBALS/BarText", [](Manager& m) { return m.GetStyleBarTextColor(); }, RGB(225, 225, 225)},
        {"GLOBALS/Highlight", [](Manager& m) { return m.GetStyleGlobalColors().highlight; }, RGB(128, 128, 128)},
        {"GLOBALS/ActiveCaption", [](Manager& m) { return m.GetStyleGlobalColors().activeCaption; }, RGB(37, 37, 37)},
        {"GLOBALS/InactiveCaption", [](Manager& m) { return m.GetStyleGlobalColors().inactiveCaption; },
         RGB(37, 37, 37)},
        {"GLOBALS/CaptionText", [](Manager& m) { return m.GetStyleGlobalColors().captionText; }, RGB(225, 225, 225)},
        {"GLOBALS/InactiveCaptionText", [](Manager& m) { return m.GetStyleGlobalColors().inactiveCaptionText; },
         RGB(180, 180, 180)},
        {"GLOBALS/FloatToolBarBorder", [](Manager& m) { return m.GetStyleGlobalColors().floatToolBarBorder; },
         RGB(85, 85, 85)},
        {"GLOBALS/HighlightGradientDark", [](Manager& m) { return m.GetStyleGlobalColors().highlightGradientDark; },
         RGB(100, 100, 100)},
        {"GLOBALS/HighlightGradientLight", [](Manager& m) { return m.GetStyleGlobalColors().highlightGradientLight; },
         RGB(100, 100, 100)},
        {"GLOBALS/MenuShadowColor", [](Manager& m) { return m.GetStyleGlobalColors().menuShadowColor; },
         RGB(50, 50, 50)},
        {"MAINWND/MainClientArea", [](Manager& m) { return m.GetMainClientAreaColor(); }, RGB(70, 70, 70)},
        {"MAINWND/CAPTION/ActiveTitleText", [](Manager& m) { return m.GetCaptionActiveTitleTextColor(); },
         RGB(225, 225, 225)},
        {"MAINWND/CAPTION/ActiveStart", [](Manager& m) { return m.GetCaptionActiveStartColor(); }, RGB(62, 62, 62)},
        {"MAINWND/CAPTION/ActiveFinish", [](Manager& m) { return m.GetCaptionActiveFinishColor(); }, RGB(47, 48, 48)},
        {"BARS/MENUBAR/GradientLight", [](Manager& m) { return m.GetMenuBarGradientLightColor(); }, RGB(37, 37, 37)},
        {"BARS/MENUBAR/TextNormal", [](Manager& m) { return m.GetMenuBarTextNormalColor(); }, RGB(155, 155, 155)},
        {"BARS/MENUBAR/TextDisabled", [](Manager& m) { return m.GetMenuBarTextDisabledColor(); }, RGB(100, 100, 100)},
        {"BARS/DEFAULT/Bkgnd", [](Manager& m) { return m.GetBarBackgroundColor(); }, RGB(71, 71, 71)},
        {"BARS/TOOLBAR/GradientLight", [](Manager& m) { return m.GetToolbarGradientLightColor(nullptr); },
         RGB(45, 45, 45)},
        {"BARS/TOOLBAR/GradientDark", [](Manager& m) { return m.GetToolbarGradientDarkColor(nullptr); },
         RGB(45, 45, 45)},
        {"BARS/TOOLBAR/TextNormal", [](Manager& m) { return m.GetToolBarTextNormalColor(); }, RGB(200, 200, 200)},
        {"BARS/TOOLBAR/TextHighlighted", [](Manager& m) { return m.GetToolBarTextHighlightedColor(); },
         RGB(242, 242, 242)},
        {"BARS/TOOLBAR/CustomizeButtonGradientLight",
         [](Manager& m) { return m.GetCustomizeButtonGradientLightColor(nullptr); }, RGB(60, 60, 60)},
        {"BARS/TOOLBAR/BottomLineColor", [](Manager& m) { return m.GetToolbarBottomLineColor(nullptr); },
         RGB(51, 51, 51)},
        {"BARS/CAPTIONBAR/GradientLight", [](Manager& m) { return m.GetCaptionBarColors().gradientLight; },
         RGB(37, 37, 37)},
        {"BARS/CAPTIONBAR/TextNormal", [](Manager& m) { return m.GetCaptionBarColors().textNormal; },
         RGB(212, 212, 212)},
        {"MENU/Light", [](Manager& m) { return m.GetMenuLightColor(); }, RGB(71, 71, 71)},
        {"MENU/Border", [](Manager& m) { return m.GetMenuBorderColor(); }, RGB(17, 17, 17)},
        {"MENU/Rarely", [](Manager& m) { return m.GetMenuRarelyUsedColor(); }, RGB(195, 199, 205)},
        {"MENU/Separator1", [](Manager& m) { return m.GetMenuSeparator1Color(); }, RGB(51, 51, 51)},
        {"MENU/Separator2", [](Manager& m) { return m.GetMenuSeparator2Color(); }, RGB(111, 111, 111)},
        {"MENU/GroupBackground", [](Manager& m) { return m.GetMenuGroupBackgroundColor(); }, RGB(132, 132, 132)},
        {"MENU/TextNormal", [](Manager& m) { return m.GetMenuTextNormalColor(); }, RGB(192, 192, 192)},
        {"MENU/TextHighlighted", [](Manager& m) { return m.GetMenuTextHighlightedColor(); }, RGB(0, 0, 0)},
        {"MENU/TextDisabled", [](Manager& m) { return m.GetMenuTextDisabledColor(); }, RGB(111, 111, 111)},
        {"BARS/STATUSBAR/TextNormal", [](Manager& m) { return m.GetStatusBarTextNormalColor(); }, RGB(155, 155, 155)},
        {"TABS/TextColorActive", [](Manager& m) { return m.GetStyleTabColors().textActive; }, RGB(0, 0, 0)},
        {"TABS/TextColorInactive", [](Manager& m) { return m.GetStyleTabColors().textInactive; }, RGB(155, 155, 155)},
        {"RIBBON/PANEL/EDIT/Normal", [](Manager& m) { return m.GetRibbonColors().editNormal; }, RGB(41, 41, 41)},
        {"RIBBON/PANEL/EDIT/BorderNormal", [](Manager& m) { return m.GetRibbonColors().editBorderNormal; },
         RGB(111, 111, 111)},
        {"RIBBON/PANEL/EDIT/BorderHighlighted", [](Manager& m) { return m.GetRibbonColors().editBorderHighlighted; },
         RGB(192, 192, 192)},
        {"OUTLOOK/PAGEBUTTON/TextNormal", [](Manager& m) { return m.GetOutlookColors().pageButtonTextNormal; },
         RGB(192, 192, 192)},
        {"OUTLOOK/PAGEBUTTON/TextHighlighted",
         [](Manager& m) { return m.GetOutlookColors().pageButtonTextHighlighted; }, RGB(240, 240, 240)},
    };
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    DarkLoad dark(pack.Pack());
    ASSERT_TRUE(dark.loaded);
    // All rows read the same loaded manager, so the getters must not change what a later row sees.
    // A mismatch is an EXPECT, and the remaining rows are still compared.
    for (const MainColour& colour : colours) {
        SCOPED_TRACE(colour.name);
        EXPECT_EQ(colour.read(dark.manager), colour.expected) << std::hex;
    }
    EXPECT_TRUE(dark.manager.GetCaptionTextCenter());
    // These two are settings of the scheme that are not colours, and so stand outside the table.
    EXPECT_EQ(dark.manager.GetCaptionButtonConstSize(), CSize(23, 23));
}

// The scheme is read from the module of the thread's style while another is the resource module,
// which is the resource module again afterwards.
TEST_F(DarkSchemeLoading, ReadsTheStylesModuleAndGivesBackTheResourceModule)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    // This module has a blue scheme but no dark one. If the load looked in the resource module
    // instead of the style's, it would find no dark scheme and return false.
    const themetest::SchemeModule other({{kBlue, themetest::SchemeText(pack.Pack(), kBlue)}}, pack.Pack(), {});
    const CurrentResourceModule current(other.Handle());
    // DarkLoad is not used here because it would select the style again from the module given to
    // it. The style stays the one that `pack` selected, whose module is not the current resource
    // module.
    Manager manager;
    manager.OnUpdateSystemColors();
    DarkLightSet set;
    DarkSchemeResult result;
    EXPECT_TRUE(LoadDarkScheme(manager, set, result));
    EXPECT_EQ(AfxGetResourceHandle(), other.Handle());
    EXPECT_EQ(set.menuLight, RGB(250, 250, 250));
}

// The extra sections' defaults, seen in schemes that leave values or whole sections out.
TEST_F(DarkSchemeLoading, LeftOutValuesTakeTheirDefaults)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    // The variants below are edits of the shipped text. The tag given first tells which section is
    // meant where several have an element of the same name, as MENU and MENU_EXTRA both have a
    // Rarely.
    const std::string shipped = themetest::SchemeText(pack.Pack(), kDark);
    ASSERT_FALSE(shipped.empty());
    using themetest::Replaced;
    using themetest::Without;
    struct Variant {
        const char* name;
        std::string text;
        // Takes the whole load and not just the light set, because some variants also look at the
        // manager or at the result.
        void (*check)(const DarkLoad&);
    };
    const Variant variants[] = {
        {"no Rarely in MENU_EXTRA", Without(shipped, "<MENU_EXTRA>", "Rarely"),
         [](const DarkLoad& d) {
             // The default has its top byte set, which RGB() leaves at zero, so it cannot be
             // mistaken for a colour from a scheme. The shipped scheme gives both sections the
             // same Rarely, and only leaving one out shows which of them was read.
             EXPECT_EQ(d.lightSet.menuRarely, 0xFF000000u);
             // The base menu's own is still read.
             EXPECT_EQ(d.manager.GetMenuRarelyUsedColor(), RGB(195, 199, 205));
         }},
        {"no MENUBAR_EXTRA", Without(shipped, "<BARS>", "MENUBAR_EXTRA"),
         [](const DarkLoad& d) {
             const DarkLightSet& s = d.lightSet;
             // Each light menu-bar value falls back to its counterpart in the base scheme: the
             // gradients go from 83 to 37 per channel, the normal text from 255 to 155, the
             // disabled text from 194 to 100 and the background from 239 to 71.
             EXPECT_EQ(s.menuBarGradientLight, RGB(37, 37, 37));
             EXPECT_EQ(s.menuBarGradientDark, RGB(37, 37, 37));
             EXPECT_EQ(s.menuBarGradientVertLight, RGB(37, 37, 37));
             EXPECT_EQ(s.menuBarGradientVertDark, RGB(37, 37, 37));
             EXPECT_EQ(s.menuBarTextNormal, RGB(155, 155, 155));
             // Compared with the manager's own value, so the check holds whatever the base scheme
             // gives here.
             EXPECT_EQ(s.menuBarTextHighlighted, d.manager.GetMenuBarTextHighlightedColor());
             EXPECT_EQ(s.menuBarTextDisabled, RGB(100, 100, 100));
             EXPECT_EQ(s.menuBarBackground, RGB(71, 71, 71));
             EXPECT_EQ(SolidColour(s.barBackgroundBrush), static_cast<std::int64_t>(RGB(71, 71, 71)));
             EXPECT_FALSE(s.menuBarButton.IsValid());
             // The light status bar's texts then follow the base menu bar's.
             EXPECT_EQ(s.statusBarTextExtendedDisabled, RGB(100, 100, 100));
         }},
        {"no vertical gradient in TOOLBAR_EXTRA",
         Without(Replaced(shipped, "<TOOLBAR_EXTRA>", "<GradientLight>233, 238, 247", "<GradientLight>1, 2, 3"),
                 "<TOOLBAR_EXTRA>", "GradientVertLight"),
         [](const DarkLoad& d) {
             // In the shipped scheme the vertical and the plain light colour are equal, so the
             // plain one is first changed to (1, 2, 3). The result then shows that the default
             // follows the scheme's value and is not a fixed colour.
             EXPECT_EQ(d.lightSet.toolbarGradientVertLight, RGB(1, 2, 3));
             EXPECT_EQ(d.lightSet.toolbarGradientVertDark, RGB(209, 214, 222));
         }},
        {"no texts in STATUSBAR_EXTRA",
         Without(Without(shipped, "<STATUSBAR_EXTRA>", "TextNormal"), "<STATUSBAR_EXTRA>", "TextDisabled"),
         [](const DarkLoad& d) {
             // Both come from the light menu bar, (255, 255, 255) and (194, 194, 194), and not
             // from the base status bar, whose normal text is (155, 155, 155).
             EXPECT_EQ(d.lightSet.statusBarTextNormal, RGB(255, 255, 255));
             EXPECT_EQ(d.lightSet.statusBarTextDisabled, RGB(194, 194, 194));
         }},
        {"no EDIT: the edit background all the same", Without(shipped, "<STYLE>", "EDIT"),
         [](const DarkLoad& d) {
             EXPECT_EQ(d.result.editBackground, RGB(41, 41, 41));
             EXPECT_EQ(SolidColour(d.result.editBackgroundBrush), static_cast<std::int64_t>(RGB(41, 41, 41)));
         }},
        {"no TOOLBAR_EXTRA: the separator pens all the same", Without(shipped, "<BARS>", "TOOLBAR_EXTRA"),
         [](const DarkLoad& d) {
             // The pen is mixed from the base toolbar's bottom line, so it does not depend on the
             // extra section. The section's own colours have no such fallback: the gradient below
             // stays 0, unlike the menu bar's, which would take the base value.
             EXPECT_EQ(SolidColour(d.lightSet.toolbarSeparatorPen), static_cast<std::int64_t>(RGB(61, 61, 61)));
             EXPECT_EQ(d.lightSet.toolbarGradientLight, 0u);
             EXPECT_FALSE(d.lightSet.toolbarButton.IsValid());
         }},
    };
    for (const Variant& variant : variants) {
        SCOPED_TRACE(variant.name);
        // An edit that matched nothing would leave the shipped text, and the check would then say
        // nothing about the default it is meant for.
        ASSERT_NE(variant.text, shipped);
        const auto module = WithDarkText(pack.Pack(), variant.text);
        // The module is declared before the load and so is destroyed after it. The handle the
        // style reads from stays valid for as long as `dark` exists.
        DarkLoad dark(module->Handle());
        ASSERT_TRUE(dark.loaded);
        // Reached only when the scheme was accepted: a value or a section left out costs its own
        // fields, not the load.
        variant.check(dark);
    }
}

// OUTLOOK/PAGEBUTTON/TextDisabled is read by nobody: the scheme with and without it gives the
// same page-button colours, and the pressed text, which the scheme leaves out, keeps its default.
TEST_F(DarkSchemeLoading, ThePageButtonsDisabledTextChangesNothing)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    const std::string shipped = themetest::SchemeText(pack.Pack(), kDark);
    // Makes sure that the shipped scheme has the element at the end of this very section. Without
    // it the two texts compared below would be the same and the test would prove nothing.
    ASSERT_NE(shipped.find("<TextDisabled>100, 100, 100</TextDisabled>\r\n    </PAGEBUTTON>"), std::string::npos);
    const auto with = WithDarkText(pack.Pack(), shipped);
    const auto without = WithDarkText(pack.Pack(), themetest::Without(shipped, "<PAGEBUTTON>", "TextDisabled"));
    // Index 0 is the scheme with the element and index 1 the one without, in the order of the
    // loop.
    StyleOutlookColors outlook[2];
    int i = 0;
    for (const auto* module : {with.get(), without.get()}) {
        DarkLoad dark(module->Handle());
        ASSERT_TRUE(dark.loaded);
        // Copied out, because the manager is gone at the end of each round and the comparison
        // comes after both.
        outlook[i++] = dark.manager.GetOutlookColors();
    }
    EXPECT_EQ(outlook[0].pageButtonTextNormal, outlook[1].pageButtonTextNormal);
    EXPECT_EQ(outlook[0].pageButtonTextHighlighted, outlook[1].pageButtonTextHighlighted);
    EXPECT_EQ(outlook[0].pageButtonTextPressed, outlook[1].pageButtonTextPressed);
    EXPECT_EQ(outlook[0].captionText, outlook[1].captionText);
    // Unread, the pressed text is the bar text the look starts from, not a scheme value: the blue
    // style's (21, 66, 139), which its load before made the interface's.
    EXPECT_EQ(outlook[0].pageButtonTextPressed, RGB(21, 66, 139));
}

// Without the scheme the theme keeps the blue style it read and an empty light set; a scheme of
// another version reads nothing further.
TEST_F(DarkSchemeLoading, AMissingOrForeignSchemeLeavesTheLightSetEmpty)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    const std::string shipped = themetest::SchemeText(pack.Pack(), kDark);
    // Used for the case where the resource is not there at all. The second block has the resource
    // under its name but with another version, and the two end differently.
    const themetest::SchemeModule blueOnly({{kBlue, themetest::SchemeText(pack.Pack(), kBlue)}}, pack.Pack(), {});
    {
        DarkLoad dark(blueOnly.Handle());
        EXPECT_FALSE(dark.loaded);
        // The failed load has not touched the manager: the blue style counts as loaded and its
        // colours are in place, so the theme can go on drawing with them.
        EXPECT_TRUE(dark.manager.IsStyleLoaded());
        EXPECT_EQ(dark.manager.GetStyleBarFaceColor(), RGB(213, 228, 242));
        EXPECT_EQ(dark.result.editBackground, 0u);
        EXPECT_EQ(dark.result.editBackgroundBrush.GetSafeHandle(), nullptr);
        // An empty set is not all zeros. This field starts from its marker value, while colours
        // such as menuLight start from 0.
        EXPECT_EQ(dark.lightSet.menuRarely, 0xFF000000u);
        EXPECT_EQ(dark.lightSet.menuLightBrush.GetSafeHandle(), nullptr);
    }
    {
        const auto foreign = WithDarkText(pack.Pack(), themetest::Replaced(shipped, "<VERSION>", "2007", "2006"));
        DarkLoad dark(foreign->Handle());
        EXPECT_FALSE(dark.loaded);
        // Here the opposite of the missing scheme: a scheme that was found and refused clears the
        // manager's loaded state. Code that reacts to a false result must not assume that a style
        // is still loaded.
        EXPECT_FALSE(dark.manager.IsStyleLoaded());
        EXPECT_EQ(dark.lightSet.menuLight, 0u);
        EXPECT_EQ(dark.result.editBackground, 0u);
    }
}

// A load that finds no scheme after one that did keeps nothing of the first: the theme takes the
// edit brush for the sign that the light set was read.
TEST_F(DarkSchemeLoading, AFailedReloadKeepsNothingOfTheLoadBefore)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    DarkLoad dark(pack.Pack());
    ASSERT_TRUE(dark.loaded);
    // Asserted so that the null handle expected after the second load is known to be a change and
    // not the state from the start.
    ASSERT_NE(dark.result.editBackgroundBrush.GetSafeHandle(), nullptr);
    const themetest::SchemeModule blueOnly({{kBlue, themetest::SchemeText(pack.Pack(), kBlue)}}, pack.Pack(), {});
    {
        // The style has to be selected again to move to the new module, since the load reads the
        // style's module. Changing the resource module alone would make it find the first pack's
        // dark scheme once more.
        const CurrentResourceModule current(blueOnly.Handle());
        ASSERT_TRUE(Manager::SetStyle(Manager::Office2007_LunaBlue));
    }
    dark.manager.OnUpdateSystemColors();
    // Takes the same set and result as the first load. Both must be emptied before the scheme is
    // looked for: if that waited until one was found, the first load's edit background (41, 41,
    // 41) and its brush would remain.
    EXPECT_FALSE(LoadDarkScheme(dark.manager, dark.lightSet, dark.result));
    EXPECT_EQ(dark.result.editBackgroundBrush.GetSafeHandle(), nullptr);
    EXPECT_EQ(dark.result.editBackground, 0u);
    EXPECT_EQ(dark.result.pageButtonBorderLight, 0u);
    EXPECT_EQ(dark.result.pageButtonBorderDark, 0u);
    EXPECT_EQ(dark.lightSet.menuLight, 0u);
}

// A second load starts from an empty light set: nothing of the first stays where the second's
// scheme has no value.
TEST_F(DarkSchemeLoading, EachLoadStartsFromAnEmptyLightSet)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    DarkLoad dark(pack.Pack());
    ASSERT_TRUE(dark.loaded);
    ASSERT_TRUE(dark.lightSet.menuItemBack.IsValid());
    // The whole section is taken out and the rest of the text kept, so the load succeeds and the
    // fields of that section are the ones that could keep old values.
    const auto without = WithDarkText(
        pack.Pack(), themetest::Without(themetest::SchemeText(pack.Pack(), kDark), "<STYLE>", "MENU_EXTRA"));
    {
        const CurrentResourceModule current(without->Handle());
        ASSERT_TRUE(Manager::SetStyle(Manager::Office2007_LunaBlue));
    }
    dark.manager.OnUpdateSystemColors();
    ASSERT_TRUE(LoadDarkScheme(dark.manager, dark.lightSet, dark.result));
    EXPECT_FALSE(dark.lightSet.menuItemBack.IsValid());
    // The first load had set this to (250, 250, 250), and the brush below had been made in that
    // colour. The old brush must go with the colour, or menus would be painted with a value the
    // current scheme does not have.
    EXPECT_EQ(dark.lightSet.menuLight, 0u);
    EXPECT_EQ(dark.lightSet.menuRarely, 0xFF000000u);
    EXPECT_EQ(dark.lightSet.menuLightBrush.GetSafeHandle(), nullptr);
    // The sections that are still in the text are read as usual, so the empty fields above come
    // from the missing section and not from a load that stopped early.
    EXPECT_EQ(dark.lightSet.toolbarGradientLight, RGB(233, 238, 247));
}

// Damaged schemes from a pack: cut short anywhere, the text has no whole STYLE and nothing is
// read; values that do not parse or sections left open keep their defaults; bytes changed at
// random load without a read beyond the text (the sanitizers watch).
TEST_F(DarkSchemeLoading, DamagedSchemesKeepDefaults)
{
    const ShippedStylePack pack;
    ASSERT_TRUE(pack.Selected());
    const std::string shipped = themetest::SchemeText(pack.Pack(), kDark);
    // A guard against an empty or tiny text, for which the cuts below would be few or none and the
    // loop would pass without testing much.
    ASSERT_GT(shipped.size(), 1000u);

    // The step is a little more than a 23rd of the text, which gives at most 23 cuts and leaves
    // out the full length. For a text of 23000 bytes the step is 1001 and the cuts run from 0 to
    // 22022. The first is an empty text.
    for (std::size_t length = 0; length < shipped.size(); length += shipped.size() / 23 + 1) {
        SCOPED_TRACE(testing::Message() << "cut at " << length);
        const auto module = WithDarkText(pack.Pack(), shipped.substr(0, length));
        DarkLoad dark(module->Handle());
        EXPECT_FALSE(dark.loaded);
        EXPECT_EQ(dark.lightSet.menuLight, 0u);
        EXPECT_EQ(dark.lightSet.menuRarely, 0xFF000000u);
        // The blue bar face: a text without its closing tag is refused before any of its colours
        // reach the manager, even when the cut lies far behind the section that holds them.
        EXPECT_EQ(dark.manager.GetStyleBarFaceColor(), RGB(213, 228, 242));
    }

    using themetest::Replaced;
    struct Damage {
        const char* name;
        // A complete text with one damaged place, so each row shows how far the damage reaches:
        // one value, one section or one picture.
        std::string text;
        void (*check)(const DarkLoad&);
    };
    const Damage damages[] = {
        {"a colour with a word in it", Replaced(shipped, "<MENU_EXTRA>", "<Light>250, 250, 250", "<Light>250, x, 250"),
         [](const DarkLoad& d) {
             // The colour is dropped as a whole, although its first number is valid, and no brush
             // is made from it. The border, another value of the same section, is still read.
             EXPECT_EQ(d.lightSet.menuLight, 0u);
             EXPECT_EQ(d.lightSet.menuLightBrush.GetSafeHandle(), nullptr);
             EXPECT_EQ(d.lightSet.menuBorder, RGB(145, 153, 164));
         }},
        {"a colour of two numbers", Replaced(shipped, "<MENU_EXTRA>", "<Rarely>195, 199, 205", "<Rarely>195, 199"),
         [](const DarkLoad& d) { EXPECT_EQ(d.lightSet.menuRarely, 0xFF000000u); }},
        {"MENU_EXTRA left open", Replaced(shipped, "<MENU_EXTRA>", "</MENU_EXTRA>", "</MENU_EXTRX>"),
         [](const DarkLoad& d) {
             // With its end tag renamed, the section counts as absent, and even the values before
             // the damage are not taken. The toolbar section is found on its own and is not
             // affected.
             EXPECT_EQ(d.lightSet.menuLight, 0u);
             EXPECT_FALSE(d.lightSet.menuItemBack.IsValid());
             EXPECT_EQ(d.lightSet.toolbarGradientLight, RGB(233, 238, 247));
         }},
        {"an image of no size", Replaced(shipped, "<TOOLBAR_EXTRA>", "<SIZE>22, 22</SIZE>", "<SIZE>0, 22</SIZE>"),
         [](const DarkLoad& d) {
             // A width of zero rejects this one picture. The border in the same section is still
             // valid, which shows that its picture was available and the section was read.
             EXPECT_FALSE(d.lightSet.toolbarButton.IsValid());
             EXPECT_TRUE(d.lightSet.toolbarBorder.IsValid());
         }},
        {"an image larger than its picture",
         Replaced(shipped, "<STATUSBAR_EXTRA>", "<SIZE>6, 22</SIZE>", "<SIZE>600, 2200</SIZE>"),
         [](const DarkLoad& d) { EXPECT_FALSE(d.lightSet.statusBarBack.IsValid()); }},
    };
    for (const Damage& damage : damages) {
        SCOPED_TRACE(damage.name);
        ASSERT_NE(damage.text, shipped);
        // The pictures the checks ask about are put into the module, because a picture that is
        // simply absent would look the same as one rejected for its size.
        const std::vector<std::wstring> pictures = {
            L"DARK_IDB_OFFICE2007_MENU_ITEM_BACK_EXTRA", L"DARK_IDB_OFFICE2007_TOOLBAR_BTN_EXTRA",
            L"DARK_IDB_OFFICE2007_TOOLBAR_BORDER_EXTRA", L"DARK_IDB_OFFICE2007_STATUSBAR_BACK_EXTRA"};
        const themetest::SchemeModule module({{kBlue, themetest::SchemeText(pack.Pack(), kBlue)}, {kDark, damage.text}},
                                             pack.Pack(), pictures);
        DarkLoad dark(module.Handle());
        // Each of these damages is local, and the load as a whole still has to succeed.
        ASSERT_TRUE(dark.loaded);
        damage.check(dark);
    }

    // Bytes changed by a fixed sequence, so that a finding can be seen again.
    std::uint32_t state = 104;
    // Each round starts again from the shipped text, but `state` runs on from round to round, so
    // the 40 texts are damaged in different places and damage does not pile up.
    for (int round = 0; round < 40; ++round) {
        std::string text = shipped;
        for (int change = 0; change < 24; ++change) {
            // Unsigned arithmetic wraps at 32 bits by definition, so the sequence is the same on
            // every build. The first value is 104 x 1664525 + 1013904223 = 1187014823.
            state = state * 1664525u + 1013904223u;
            // The low bits of such a sequence repeat after few steps, so they are shifted out
            // before the remainder is taken. The remainder keeps the index inside the text, whose
            // length does not change.
            const std::size_t at = (state >> 8) % text.size();
            // Mostly the characters that structure the text, with a zero byte among them to test
            // code that relies on a terminator. For the first value, 1187014823 >> 4 is 74188426,
            // whose remainder by 8 is 2, so a slash is written.
            const char bytes[] = {'<', '>', '/', ',', '9', ' ', '\0', 'A'};
            text[at] = bytes[(state >> 4) % sizeof(bytes)];
        }
        const auto module = WithDarkText(pack.Pack(), text);
        // No outcome is expected, since a change may hit a tag, a number or nothing that matters.
        // The blue scheme in the module is undamaged, so selecting the style inside DarkLoad must
        // still succeed.
        DarkLoad dark(module->Handle());
        (void)dark.loaded;
    }
}

}
