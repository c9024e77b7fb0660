// The measurement sub-dialog's two ratio tools: offered only in a pre-release build with the
// experimental measurements switched on; otherwise their buttons are hidden and the sub-dialog
// ends their two rows higher, its last visible row as far from its bottom as the last row was.
#include "platform/mfc/core/CRect.h"
#include "settings/Profile.h"
#include "settings/SettingsCache.h"
#include "tests/toolspanel/pages/MeasurementPagesScene.h"
#include "toolspanel/pages/CToolsMeasurementsTab.h"

#include <gtest/gtest.h>

#include <string>

namespace measurements_tab_tests {

using Tab = CToolsMeasurementsTab;

// The template's size in dialog units.
constexpr int kTemplateWidth = 120;
constexpr int kTemplateHeight = 134;

class MeasurementsTab : public msrtest::MeasurementPagesScene {};

CRect ScreenRectOf(CWnd& window)
{
    CRect rect;
    window.GetWindowRect(&rect);
    return rect;
}

TEST_F(MeasurementsTab, TheRatioButtonsShowOnlyInAPreReleaseBuildWithTheExperimentalSwitch)
{
    struct Case {
        bool preRelease;
        int stored;
        bool shown;
    };
    const Case cases[] = {{false, 1, false}, {true, 0, false}, {true, 2, false}, {true, 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.stored) + (c.preRelease ? " pre-release" : " release"));
        Profile::WriteRegistryInt(L"Experimental", L"Measurement", c.stored);
        framestest::TheTestApplication().preRelease = c.preRelease;
        Settings::ResetCache();
        Tab* page = MakePage<Tab>();
        ASSERT_NE(page, nullptr);
        CWnd& ellipse = page->Button(Tab::IDC_BTN_ELLIPSE_RATIO);
        CWnd& rectangle = page->Button(Tab::IDC_BTN_RECTANGLE_RATIO);
        EXPECT_EQ((ellipse.GetStyle() & WS_VISIBLE) != 0, c.shown);
        EXPECT_EQ((rectangle.GetStyle() & WS_VISIBLE) != 0, c.shown);

        CRect full(0, 0, kTemplateWidth, kTemplateHeight);
        page->MapDialogRect(&full);
        const CRect e = ScreenRectOf(ellipse);
        const CRect r = ScreenRectOf(rectangle);
        const CRect window = ScreenRectOf(*page);
        const int removed = c.shown ? 0 : e.Height() + (r.top - e.bottom) + (r.bottom - e.bottom);
        EXPECT_EQ(window.Height(), full.Height() - removed);
        EXPECT_EQ(window.Width(), full.Width()) << "the width stays";
        const CRect last =
            ScreenRectOf(page->Button(c.shown ? Tab::IDC_BTN_RECTANGLE_RATIO : Tab::IDC_BTN_VALUE_RATIO));
        EXPECT_EQ(window.bottom - last.bottom, full.Height() - (r.bottom - window.top))
            << "the last visible row keeps the margin below it";
        page->DestroyWindow();
    }
    Profile::DeleteValue(L"Experimental", L"Measurement");
    Settings::ResetCache();
}

}
