// The Blue, Silver and Aqua themes on an interface thread of the test: the scheme each selects
// from the English pack and the colours it sets after the load (flat windows are on, as they
// are unless the setting says otherwise). The expected colours are worked by hand from the
// shipped schemes' values.
#include "platform/resources/ResourceModule.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/themes/ThemeThread.h"
#include "ui/themes/CVisualManagerAqua.h"
#include "ui/themes/CVisualManagerBlue.h"
#include "ui/themes/CVisualManagerSilver.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct ThemeColours {
    int style = -1;
    COLORREF caption = 0;
    COLORREF activeTitle = 0;
    COLORREF inactiveTitle = 0;
    COLORREF hot = 0;
    COLORREF pressed = 0;
    COLORREF itemHighlight = 0;
    COLORREF strongHighlight = 0;
    COLORREF lightHighlight = 0;
    COLORREF closeHot = 0;
};

// Selects the theme's scheme, installs its class and reads what the instance set.
template <class Theme>
ThemeColours InstallAndRead()
{
    ThemeColours colours;
    if (!Theme::SelectStyle())
        return colours;
    CMFCVisualManager::SetDefaultManager(&Theme::kRuntimeClass);
    auto* theme = dynamic_cast<Theme*>(CMFCVisualManager::GetInstance());
    if (theme == nullptr)
        return colours;
    colours.style = CMFCVisualManagerOffice2007::GetStyle();
    colours.caption = theme->GetCaptionColor();
    colours.activeTitle = theme->GetCaptionActiveTitleTextColor();
    colours.inactiveTitle = theme->GetCaptionInactiveTitleTextColor();
    colours.hot = theme->GetHotBackgroundColor();
    colours.pressed = theme->GetPressedBackgroundColor();
    colours.itemHighlight = theme->m_clrItemHighlight;
    colours.strongHighlight = theme->m_clrStrongHighlight;
    colours.lightHighlight = theme->m_clrLightHighlight;
    colours.closeHot = theme->GetCloseHotBackgroundColor();
    return colours;
}

struct ThemeCase {
    const char* name;
    ThemeColours (*install)();
    ThemeColours expected;
};

TEST(InterfaceThemes, EachThemeSelectsItsSchemeAndTakesTheMenuBarColoursForItsCaption)
{
    // Caption = the scheme's menu-bar light gradient; hot and pressed = caption x 231 / 255 and
    // x 211 / 255 per channel, rounded down; titles = the menu bar's normal and disabled text.
    const ThemeCase cases[] = {
        {"Blue",
         &InstallAndRead<CVisualManagerBlue>,
         {0, RGB(191, 219, 255), RGB(21, 66, 139), RGB(141, 141, 141), RGB(173, 198, 231), RGB(158, 181, 211),
          RGB(192, 219, 255), RGB(255, 230, 137), RGB(255, 246, 221), RGB(232, 17, 32)}},
        {"Silver",
         &InstallAndRead<CVisualManagerSilver>,
         {3, RGB(208, 212, 221), RGB(76, 83, 92), RGB(141, 141, 141), RGB(188, 192, 200), RGB(172, 175, 182),
          RGB(218, 221, 225), RGB(255, 230, 137), RGB(255, 246, 221), RGB(232, 17, 32)}},
        {"Aqua",
         &InstallAndRead<CVisualManagerAqua>,
         {2, RGB(235, 235, 235), RGB(0, 21, 110), RGB(159, 141, 154), RGB(212, 212, 212), RGB(194, 194, 194),
          RGB(196, 202, 217), RGB(190, 225, 255), RGB(229, 241, 251), RGB(232, 17, 32)}},
    };
    for (const ThemeCase& c : cases) {
        SCOPED_TRACE(c.name);
        uitest::ThemeThread thread;
        const ThemeColours got = thread.Run(c.install);
        EXPECT_EQ(got.style, c.expected.style);
        EXPECT_EQ(got.caption, c.expected.caption);
        EXPECT_EQ(got.activeTitle, c.expected.activeTitle);
        EXPECT_EQ(got.inactiveTitle, c.expected.inactiveTitle);
        EXPECT_EQ(got.hot, c.expected.hot);
        EXPECT_EQ(got.pressed, c.expected.pressed);
        EXPECT_EQ(got.itemHighlight, c.expected.itemHighlight);
        EXPECT_EQ(got.strongHighlight, c.expected.strongHighlight);
        EXPECT_EQ(got.lightHighlight, c.expected.lightHighlight);
        // What no theme changes keeps the flat theme's value.
        EXPECT_EQ(got.closeHot, c.expected.closeHot);
    }
}

TEST(InterfaceThemes, EachThemeIsMadeByName)
{
    for (const CRuntimeClass* theme : {&CVisualManagerBlue::kRuntimeClass, &CVisualManagerSilver::kRuntimeClass,
                                       &CVisualManagerAqua::kRuntimeClass}) {
        SCOPED_TRACE(theme->m_lpszClassName);
        const std::unique_ptr<CObject> made = CreateObjectAs<CObject>(theme);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetRuntimeClass(), theme);
        EXPECT_TRUE(made->IsKindOf(&CVisualManagerFlat::kRuntimeClass));
    }
}

// A module without the schemes: the selection stays as it was, so that the theme installed next
// draws with the style chosen before.
TEST(InterfaceThemes, SelectingFromAModuleWithoutTheSchemeKeepsTheStyleSelectedBefore)
{
    const HMODULE pictures = LoadLibraryExW(qvtest::BesideThisProgram(QV_UI_PICTURE_PACK).wstring().c_str(), nullptr,
                                            LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(pictures, nullptr);
    const HINSTANCE pack = AfxGetResourceHandle();
    uitest::ThemeThread thread;
    thread.Run([&] {
        ASSERT_TRUE(CVisualManagerAqua::SelectStyle());
        AfxSetResourceHandle(pictures);
        EXPECT_FALSE(CVisualManagerSilver::SelectStyle());
        EXPECT_FALSE(CVisualManagerBlue::SelectStyle());
        AfxSetResourceHandle(pack);
        EXPECT_EQ(CMFCVisualManagerOffice2007::GetStyle(), CMFCVisualManagerOffice2007::Office2007_Aqua);
        EXPECT_EQ(CMFCVisualManagerOffice2007::GetResourceHandle(), pack);
    });
    FreeLibrary(pictures);
}

// With the flat-blue set found, the toolbars and the customise button take shades of the
// caption (191, 219, 255): toolbar = (caption x 140 + bar face (213, 228, 242) x 115) / 255,
// customise = (caption x 220 + the scheme's customise dark (81, 118, 166) x 35) / 255.
TEST(InterfaceThemes, TheBlueThemeTintsItsToolbarsFromTheCaption)
{
    uitest::ThemeThread thread;
    const auto colours = thread.Run([] {
        EXPECT_TRUE(CVisualManagerBlue::SelectStyle());
        CMFCVisualManager::SetDefaultManager(&CVisualManagerBlue::kRuntimeClass);
        auto* blue = dynamic_cast<CVisualManagerBlue*>(CMFCVisualManager::GetInstance());
        return std::vector<COLORREF>{blue->GetToolbarGradientDarkColor(nullptr),
                                     blue->GetToolbarGradientLightColor(nullptr),
                                     blue->GetToolbarGradientVertDarkColor(nullptr),
                                     blue->GetToolbarGradientVertLightColor(nullptr),
                                     blue->GetToolbarBottomLineColor(nullptr),
                                     blue->GetCustomizeButtonGradientDarkColor(nullptr),
                                     blue->GetCustomizeButtonGradientLightColor(nullptr),
                                     static_cast<COLORREF>(blue->GetMenuBorderSizeValue())};
    });
    const COLORREF toolbar = RGB(200, 223, 249);
    const COLORREF customise = RGB(175, 205, 242);
    EXPECT_EQ(colours, (std::vector<COLORREF>{toolbar, toolbar, toolbar, toolbar, toolbar, customise, customise, 1}));
}

} // namespace
