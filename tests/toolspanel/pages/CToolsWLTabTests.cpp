// The window/level page over real image views: without a usable view it shows nothing to adjust;
// the modality's settings and the preset's function type choose how the two sliders read; the
// sliders stand where the view's preset puts them and each step writes a whole preset back, to
// the active view alone while the thumb is dragged and to the view's scope at the end; the
// function type choice moves between the curves and the image's own table; notifications and
// the images of a loading selection refresh the page. The panel makes the page under WL.
#include "tests/toolspanel/pages/WindowLevelTabScene.h"

#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "objectmodel/Image.h"
#include "tests/MessageQueue.h"
#include "tests/objectmodel/ValueUnitSettings.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/WindowLevelPageRegistration.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "views/menus/ValueFormatting.h"
#include "frames/generic/ViewModes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace wl_tab_tests {

using wltest::P;
using wltest::UserPreset;
using wltest::WindowLevelPreset;
using wltest::WindowLevelShown;
using Range = CToolsWLTab::IntRange;

class WindowLevelTab : public wltest::WindowLevelTabScene {};

// The stored values of CT_small and its rescale intercept.
constexpr int kCtMinimum = 128;
constexpr int kCtMaximum = 2191;
constexpr double kCtIntercept = -1024;

TEST_F(WindowLevelTab, ThePanelMakesThePageUnderItsIdentifier)
{
    toolspanel::RegisterWindowLevelPage();
    const toolspanel::SubDialogMaker maker = toolspanel::FindSubDialogMaker(toolspanel::kWlSubDialog);
    ASSERT_TRUE(maker);
    const std::unique_ptr<CToolsRollUpSubDialog> made = maker(toolspanel::kWlSubDialog);
    ASSERT_NE(dynamic_cast<CToolsWLTab*>(made.get()), nullptr);
    EXPECT_EQ(made->GetName(), "WL");
    EXPECT_EQ(made->GetIdentifier(), 0x10001);
    EXPECT_EQ(made->GetTemplateId(), static_cast<UINT>(IDD_TOOLS_WL_TAB));
    toolspanel::UnregisterSubDialogMaker(toolspanel::kWlSubDialog);
}

TEST_F(WindowLevelTab, InitialisingSetsTheSliderRangesTheFirstFunctionTypeAndTheIcon)
{
    ASSERT_TRUE(MakePage());
    int minimum = 0, maximum = 0;
    Slider(P::kWindowSliderId).GetScrollRange(&minimum, &maximum);
    EXPECT_EQ((Range{minimum, maximum}), (Range{0, 10000}));
    Slider(P::kLevelSliderId).GetScrollRange(&minimum, &maximum);
    EXPECT_EQ((Range{minimum, maximum}), (Range{0, 10000}));
    Slider(P::kShapeSliderId).GetScrollRange(&minimum, &maximum);
    EXPECT_EQ((Range{minimum, maximum}), (Range{-100, 100}));
    auto& choice = static_cast<CChoiceButton&>(Control(P::kFunctionTypeId));
    ASSERT_EQ(choice.GetCount(), 1);
    EXPECT_EQ(choice.GetLBText(0), Loaded(IDS_GRAYWIN_LINEAR));
    EXPECT_EQ(choice.GetItemData(0), 0u);
    EXPECT_NE(m_page->SendMessage(WM_GETICON, ICON_BIG), 0);
}

// Nothing to adjust: no active view, a view without a current image.
TEST_F(WindowLevelTab, WithoutAUsableViewThePageShowsNothingToAdjust)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(1), L"empty"));
    WindowLevelShown* empty = m_views.back().get();
    ASSERT_TRUE(MakePage());
    for (WindowLevelShown* shown : {static_cast<WindowLevelShown*>(nullptr), empty}) {
        SCOPED_TRACE(shown == nullptr ? "no view" : "a view without an image");
        // A shown CT first, so that every text and range has something to lose.
        ActivateAndRefresh(ct);
        ASSERT_FALSE(TextOf(P::kWindowTextId).empty());
        ActivateAndRefresh(shown);
        EXPECT_EQ(TextOf(P::kWindowTextId), L"");
        EXPECT_EQ(TextOf(P::kLevelTextId), L"");
        EXPECT_EQ(TextOf(P::kShapeTextId), L"");
        EXPECT_EQ(m_page->GetLevelRange(), (Range{0, 255}));
        EXPECT_EQ(m_page->GetWindowRange(), (Range{0, 256}));
        EXPECT_EQ(m_page->GetIndicatorPreset().width, 256);
        EXPECT_EQ(m_page->GetIndicatorPreset().centre, 128);
        EXPECT_EQ(static_cast<CChoiceButton&>(Control(P::kFunctionTypeId)).GetCurSel(), 0);
        EXPECT_EQ(m_page->GetDisplayMode(), P::kModeUndecided);
        EXPECT_EQ(m_page->GetView(), nullptr);
        for (const int id : {P::kWindowSliderId, P::kLevelSliderId, P::kPresetsId, P::kInvertId,
                             P::kFunctionTypeId, P::kShapeSliderId})
            EXPECT_FALSE(IsEnabled(id)) << id;
    }
}

// The display mode and the labels, by the modality's settings and the preset's type.
TEST_F(WindowLevelTab, TheDisplayModeFollowsTheModalitySettingsAndTheFunctionType)
{
    struct Case {
        const char* name;
        const char* adjust; // the CT settings' AdjustGrayScale; null: as it comes
        bool data;          // the view shows the image's own VOI LUT
        int mode;
        bool percent;
        UINT windowLabel, levelLabel;
    };
    const Case cases[] = {
        {"window and level", nullptr, false, P::kModeWindowLevel, false, IDS_WL_DLG_WINDOW, IDS_WL_DLG_LEVEL},
        {"bounds", "Min,Max", false, P::kModeBounds, false, IDS_WL_DLG_LOW, IDS_WL_DLG_UP},
        {"percent bounds", "%", false, P::kModeBounds, true, IDS_WL_DLG_LOW, IDS_WL_DLG_UP},
        {"the image's table", "Min,Max", true, P::kModeContrast, true, IDS_WL_DLG_CONTRAST, IDS_WL_DLG_BRIGHTNESS},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        toolstest::ClearSettings();
        if (c.adjust != nullptr)
            Settings::SetModalityAdjustGrayScale("CT", c.adjust);
        WindowLevelShown* ct = ShowCtWithVoiLut();
        ASSERT_TRUE(ct);
        if (c.data) {
            WindowLevelPreset table;
            ASSERT_TRUE(dynamic_cast<Slice_C&>(*ct->shown.image).GetWindowLevelPreset(1, table));
            ASSERT_EQ(table.shape, WindowLevelPreset::kShapeData);
            Apply(ct, table);
            ASSERT_EQ(PresetOf(ct).shape, WindowLevelPreset::kShapeData);
        }
        if (!MakePage())
            FAIL();
        ActivateAndRefresh(ct);
        EXPECT_EQ(m_page->GetDisplayMode(), c.mode);
        EXPECT_EQ(m_page->IsPercentShown(), c.percent);
        EXPECT_EQ(TextOf(P::kWindowLabelId), Loaded(c.windowLabel));
        EXPECT_EQ(TextOf(P::kLevelLabelId), Loaded(c.levelLabel));
        m_page->DestroyWindow();
    }
}
}
namespace wl_tab_tests {
TEST_F(WindowLevelTab, DebugProbe)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    ActivateAndRefresh(ct);
    printf("invert %d view %p ref %d mode %d status %d loadstatus %d action %d\n", IsEnabled(P::kInvertId), (void*)m_page->GetView(), (bool)m_page->GetReferenceImage(), m_page->GetDisplayMode(), ct->shown.image->GetOnDemandLoadStatus(), ct->view.GetLoadStatus(), ct->view.IsActionAvailable(frames::VM_GRAY));
    printf("queried %d\n", m_page->QueryMainFrameCommandUI(ID_INVERT_VIEW, &Control(P::kInvertId)));
}
}
