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
#include "objectmodel/Slice_C.h"
#include "dicom/OnDemandLoadStatus.h"
#include "dicom/STUDY.h"
#include "imagedata/DICOM.h"
#include "tests/MessageQueue.h"
#include "tests/SentMessageCounter.h"
#include "tests/objectmodel/ValueUnitSettings.h"
#include "toolspanel/base/SubDialogIdentifiers.h"
#include "toolspanel/pages/WindowLevelPageRegistration.h"
#include "toolspanel/pages/WindowLevelTarget.h"
#include "toolspanel/panel/SubDialogMakers.h"
#include "views/menus/ValueFormatting.h"
#include "workspace/segments/CScopeManager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

namespace wl_tab_tests {

using wltest::GridSegment;
using wltest::P;
using wltest::UserPreset;
using wltest::WindowLevelPreset;
using wltest::WindowLevelShown;
using Range = CToolsWLTab::IntRange;

class WindowLevelTab : public wltest::WindowLevelTabScene {
protected:
    // The CT image with presets shown in the active view at the user's preset 40\400 and the
    // page made and refreshed for it; null when it could not be shown or the page made.
    WindowLevelShown* ShowCtAtUserPreset()
    {
        WindowLevelShown* ct = ShowCt();
        if (ct == nullptr)
            return nullptr;
        if (const ::testing::AssertionResult made = MakePage(); !made) {
            ADD_FAILURE() << made.message();
            return nullptr;
        }
        Apply(ct, UserPreset(400, 40));
        ActivateAndRefresh(ct);
        return ct;
    }
};

// The item of the function type choice for a preset's type.
int ItemOf(std::uint32_t shape)
{
    switch (shape) {
    case WindowLevelPreset::kShapeSigmoid:
        return 1;
    case WindowLevelPreset::kShapeExponential:
        return 2;
    case WindowLevelPreset::kShapeHistogram:
        return 3;
    case WindowLevelPreset::kShapeData:
        return 4;
    default:
        return 0;
    }
}

// The posts of `message` to the window waiting in the queue, taken out of it.
int TakePosted(HWND window, UINT message)
{
    int count = 0;
    MSG posted;
    while (PeekMessageW(&posted, window, message, message, PM_REMOVE))
        ++count;
    return count;
}

// The largest of the view's values for 16-bit stored values.
constexpr int kStoredMaximum = 65535;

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

// Nothing to adjust: no active view, a view without a current image, a view whose image failed
// to load.
TEST_F(WindowLevelTab, WithoutAUsableViewThePageShowsNothingToAdjust)
{
    WindowLevelShown* ct = ShowCt();
    WindowLevelShown* failed = ShowCt();
    ASSERT_TRUE(ct && failed);
    failed->shown.image->GetDicomObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Failed);
    ASSERT_EQ(failed->shown.image->GetOnDemandLoadStatus(), 3);
    m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(2), L"empty"));
    WindowLevelShown* empty = m_views.back().get();
    ASSERT_TRUE(MakePage());
    struct Case {
        const char* name;
        WindowLevelShown* shown;
    };
    for (const Case& c : {Case{"no view", nullptr}, Case{"a view without an image", empty},
                          Case{"an image that failed to load", failed}}) {
        WindowLevelShown* shown = c.shown;
        SCOPED_TRACE(c.name);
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

// The grey-scale strip acts on the active view while it shows an image, else on what its segment
// shows; without an active view on nothing.
TEST_F(WindowLevelTab, TheStripsTargetIsTheActiveViewThatShowsAnImage)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(1), L"empty"));
    WindowLevelShown* empty = m_views.back().get();
    EXPECT_EQ(toolspanel::GetWindowLevelTargetView(), nullptr);
    Activate(ct);
    EXPECT_EQ(toolspanel::GetWindowLevelTargetView(), static_cast<IFrameView*>(&ct->view));
    // An empty view whose segment has no view to show stands for itself.
    Activate(empty);
    EXPECT_EQ(toolspanel::GetWindowLevelTargetView(), static_cast<IFrameView*>(&empty->view));
    // A grey image without a colour map leaves the strip of a disabled page disabled.
    ASSERT_TRUE(MakePage());
    m_page->UpdateFromView();
    EXPECT_FALSE(IsEnabled(P::kIndicatorId));
    ActivateAndRefresh(ct);
    EXPECT_TRUE(IsEnabled(P::kIndicatorId));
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

// Each label is written once: a refresh that decides the same mode again leaves it alone.
TEST_F(WindowLevelTab, ARefreshWritesNoLabelOrTextThatStaysTheSame)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    ActivateAndRefresh(ct);
    const qvtest::SentMessageCounter label(Control(P::kWindowLabelId).GetSafeHwnd(), WM_SETTEXT);
    const qvtest::SentMessageCounter text(Control(P::kWindowTextId).GetSafeHwnd(), WM_SETTEXT);
    ASSERT_TRUE(label.IsSet() && text.IsSet());
    for (int i = 0; i < 3; ++i) {
        NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
        m_page->UpdateFromView();
    }
    EXPECT_EQ(label.Count(), 0);
    EXPECT_EQ(text.Count(), 0);
    Settings::SetModalityAdjustGrayScale("CT", "Min,Max");
    NotificationManagerHolder::Get().Send(NotificationCode::ModalityWindowLevelChanged);
    EXPECT_EQ(label.Count(), 1);
    EXPECT_EQ(TextOf(P::kWindowLabelId), Loaded(IDS_WL_DLG_LOW));
}

// The view's values are CT_small's stored values in their unsigned form, 0 to 65535, whose level
// range is that and whose window range is 1 to 65536; one slider position is 6.5535 of them. The
// preset 40\400 stands at level 40 + 1024 + 32768 = 33832.
TEST_F(WindowLevelTab, InWindowAndLevelTheSlidersStandAtThePresetAndEachStepWritesItBack)
{
    WindowLevelShown* ct = ShowCtAtUserPreset();
    ASSERT_TRUE(ct);
    ASSERT_EQ(m_page->GetDisplayMode(), P::kModeWindowLevel);
    EXPECT_EQ(m_page->GetLevelRange(), (Range{0, kStoredMaximum}));
    EXPECT_EQ(m_page->GetWindowRange(), (Range{1, kStoredMaximum + 1}));
    EXPECT_EQ(Position(P::kWindowSliderId), 60);  // (400 - 1) / 6.5535
    EXPECT_EQ(Position(P::kLevelSliderId), 5162); // 33832 / 6.5535
    EXPECT_EQ(TextOf(P::kWindowTextId), ct->view.FormatPixelValue(400, true, 2, false, false));
    EXPECT_EQ(TextOf(P::kLevelTextId), ct->view.FormatPixelValue(40, false, 2, false, false));

    struct Case {
        const char* name;
        double width, centre; // the view's preset before the step
        int slider;
        UINT code;
        int thumb;
        double newWidth, newCentre;
        int newPosition;
    };
    const Case cases[] = {
        {"a wider window", 400, 40, P::kWindowSliderId, SB_LINERIGHT, 0, 401, 40, 60},
        {"a page narrower", 400, 40, P::kWindowSliderId, SB_PAGELEFT, 0, 395, 40, 59},
        {"a lower level", 400, 40, P::kLevelSliderId, SB_LINELEFT, 0, 400, 39, 5161},
        {"the thumb in the middle", 400, 40, P::kWindowSliderId, SB_THUMBTRACK, 5000, 32768.5, 40, 5000},
        {"the level thumb at the start", 400, 40, P::kLevelSliderId, SB_THUMBPOSITION, 0, 400, -33792, 0},
        {"a thumb beyond the end is held at it", 400, 40, P::kWindowSliderId, SB_THUMBTRACK, 60000, 65536, 40, 10000},
        {"no narrower than one value by a line", 1, 40, P::kWindowSliderId, SB_LINELEFT, 0, 1, 40, -1},
        {"a page stops at one value", 3, 40, P::kWindowSliderId, SB_PAGELEFT, 0, 1, 40, -1},
        {"a page at one value does nothing", 1, 40, P::kWindowSliderId, SB_PAGELEFT, 0, 1, 40, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(ct, UserPreset(c.width, c.centre));
        m_page->UpdateFromView();
        const int before = Position(c.slider);
        Scroll(c.slider, c.code, c.thumb);
        EXPECT_DOUBLE_EQ(PresetOf(ct).width, c.newWidth);
        EXPECT_DOUBLE_EQ(PresetOf(ct).centre, c.newCentre);
        EXPECT_EQ(Position(c.slider), c.newPosition < 0 ? before : c.newPosition);
        if (c.slider == P::kWindowSliderId) {
            EXPECT_EQ(TextOf(P::kWindowTextId), ct->view.FormatPixelValue(c.newWidth, true, 2, false, false));
        }
        // The page's presets are the user's own.
        if (c.newPosition >= 0) {
            EXPECT_EQ(PresetOf(ct).kind, WindowLevelPreset::kKindUser);
        }
    }
}

// In bounds the two sliders share the value range 0 to 65535: the preset 40\400 stands from
// 33632 to 34032.
TEST_F(WindowLevelTab, InBoundsNeitherBoundComesWithinOneOrFiveOfTheOther)
{
    Settings::SetModalityAdjustGrayScale("CT", "Min,Max");
    WindowLevelShown* ct = ShowCtAtUserPreset();
    ASSERT_TRUE(ct);
    ASSERT_EQ(m_page->GetDisplayMode(), P::kModeBounds);
    EXPECT_EQ(Position(P::kWindowSliderId), 5131); // 33632 / 6.5535
    EXPECT_EQ(Position(P::kLevelSliderId), 5192);  // 34032 / 6.5535
    EXPECT_EQ(TextOf(P::kWindowTextId), ct->view.FormatValue(-160, 4, false, false));
    EXPECT_EQ(TextOf(P::kLevelTextId), ct->view.FormatValue(240, 4, false, false));

    struct Case {
        const char* name;
        double width, centre;
        int slider;
        UINT code;
        int thumb;
        double newWidth, newCentre;
    };
    const Case cases[] = {
        {"the lower bound up a line", 400, 40, P::kWindowSliderId, SB_LINERIGHT, 0, 399, 40.5},
        {"the upper bound down a page", 400, 40, P::kLevelSliderId, SB_PAGELEFT, 0, 395, 37.5},
        {"the lower bound one below the upper stays", 1, 40, P::kWindowSliderId, SB_LINERIGHT, 0, 1, 40},
        {"the upper bound five above the lower stays", 5, 40, P::kLevelSliderId, SB_PAGELEFT, 0, 5, 40},
        {"the upper bound may go up from there", 1, 40, P::kLevelSliderId, SB_LINERIGHT, 0, 2, 40.5},
        {"the lower thumb is held below the upper", 400, 40, P::kWindowSliderId, SB_THUMBTRACK, 10000, 1, 239.5},
        {"the upper thumb is held above the lower", 400, 40, P::kLevelSliderId, SB_THUMBTRACK, 0, 1, -159.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(ct, UserPreset(c.width, c.centre));
        m_page->UpdateFromView();
        Scroll(c.slider, c.code, c.thumb);
        EXPECT_DOUBLE_EQ(PresetOf(ct).width, c.newWidth);
        EXPECT_DOUBLE_EQ(PresetOf(ct).centre, c.newCentre);
    }
    // The held thumb stands where its value is: 34031.
    Apply(ct, UserPreset(400, 40));
    m_page->UpdateFromView();
    Scroll(P::kWindowSliderId, SB_THUMBTRACK, 10000);
    EXPECT_EQ(Position(P::kWindowSliderId), 5192);
}

// The image's own table maps contrast and brightness from -1 to 1 onto the whole slider.
TEST_F(WindowLevelTab, ContrastAndBrightnessRunOverTheWholeSliderAndContrastStopsAtOne)
{
    WindowLevelShown* ct = ShowCtWithVoiLut();
    ASSERT_TRUE(ct);
    WindowLevelPreset table;
    ASSERT_TRUE(dynamic_cast<Slice_C&>(*ct->shown.image).GetWindowLevelPreset(1, table));
    ASSERT_TRUE(MakePage());
    Apply(ct, table);
    ActivateAndRefresh(ct);
    ASSERT_EQ(m_page->GetDisplayMode(), P::kModeContrast);
    EXPECT_EQ(m_page->GetLevelRange(), (Range{-10000, 10000}));
    EXPECT_EQ(Position(P::kWindowSliderId), 5000);
    EXPECT_EQ(Position(P::kLevelSliderId), 5000);
    EXPECT_EQ(TextOf(P::kWindowTextId), L"+0.00%");
    EXPECT_EQ(TextOf(P::kLevelTextId), L"+0.00%");

    struct Case {
        const char* name;
        double width, centre;
        int slider;
        UINT code;
        int thumb;
        double newWidth, newCentre;
        int newPosition;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"more contrast stops at 1", 1, 0, P::kWindowSliderId, SB_LINERIGHT, 0, 1, 0, 10000, L"+100.00%"},
        {"a page less contrast", 0.5, 0, P::kWindowSliderId, SB_PAGELEFT, 0, 0.49, 0, 7450, L"+49.00%"},
        {"brightness beyond 1, the thumb at the end", 0, 1, P::kLevelSliderId, SB_PAGERIGHT, 0, 0, 1.01, 10000,
         L"+101.00%"},
        {"the contrast thumb at the end", 0, 0, P::kWindowSliderId, SB_THUMBTRACK, 10000, 1, 0, 10000, L"+100.00%"},
        {"the brightness thumb at a quarter", 0, 0, P::kLevelSliderId, SB_THUMBTRACK, 2500, 0, -0.5, 2500, L"-50.00%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WindowLevelPreset start = table;
        start.width = c.width;
        start.centre = c.centre;
        Apply(ct, start);
        m_page->UpdateFromView();
        Scroll(c.slider, c.code, c.thumb);
        EXPECT_NEAR(PresetOf(ct).width, c.newWidth, 1e-9);
        EXPECT_NEAR(PresetOf(ct).centre, c.newCentre, 1e-9);
        EXPECT_EQ(Position(c.slider), c.newPosition);
        EXPECT_EQ(TextOf(c.slider == P::kWindowSliderId ? P::kWindowTextId : P::kLevelTextId), c.text);
    }
}

// A PET image whose values can be shown as SUV: 0.05 a Bq/ml.
TEST_F(WindowLevelTab, APetImageShowsItsBoundsAsSuv)
{
    const valueunittest::ValueUnitSettings units(true, true);
    WindowLevelShown* pet = ShowPet();
    ASSERT_TRUE(pet);
    ASSERT_TRUE(MakePage());
    Apply(pet, UserPreset(100, 50));
    ActivateAndRefresh(pet);
    ASSERT_EQ(m_page->GetDisplayMode(), P::kModeBounds);
    EXPECT_EQ(TextOf(P::kWindowTextId), L"0.00 SUV");
    EXPECT_EQ(TextOf(P::kLevelTextId), L"5.00 SUV");
    // In window and level the window itself is converted.
    Settings::SetModalityAdjustGrayScale("PT", "WL");
    NotificationManagerHolder::Get().Send(NotificationCode::ModalityWindowLevelChanged);
    EXPECT_EQ(TextOf(P::kWindowTextId), L"5.00 SUV");
    EXPECT_EQ(TextOf(P::kLevelTextId), L"2.50 SUV");
}

// Percent of the series' modality values, -896 to 1167: a lower bound that the two decimals
// cannot tell from 0 shows 0, without a sign.
TEST_F(WindowLevelTab, PercentBoundsAreSharesOfTheValueRange)
{
    Settings::SetModalityAdjustGrayScale("CT", "%");
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    struct Case {
        const char* name;
        double width, centre;
        const wchar_t* lower;
        const wchar_t* upper;
    };
    const Case cases[] = {
        {"inside the range", 400, 40, L"35.68 %", L"55.07 %"},
        {"a residue below the range", 2, -895.0001, L" 0.00 %", L" 0.10 %"},
        {"the whole range", 2063, 135.5, L" 0.00 %", L"100.00 %"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Apply(ct, UserPreset(c.width, c.centre));
        ActivateAndRefresh(ct);
        ASSERT_TRUE(m_page->IsPercentShown());
        EXPECT_TRUE(m_page->IsRangeInPresetUnits());
        EXPECT_EQ(m_page->GetValueRange(), (CToolsWLTab::ValueRange{-896, 1167}));
        EXPECT_EQ(TextOf(P::kWindowTextId), c.lower);
        EXPECT_EQ(TextOf(P::kLevelTextId), c.upper);
    }
    // A reprojection of the same modality after it keeps its range in the view's units: its
    // sliders stand by the values the view shows, not by the preset's.
    WindowLevelShown* reprojection = ShowCt();
    ASSERT_TRUE(reprojection);
    reprojection->view.reprojection = true;
    reprojection->view.reprojectionMaximum = 1000;
    Apply(reprojection, UserPreset(400, 40));
    ActivateAndRefresh(reprojection);
    EXPECT_FALSE(m_page->IsRangeInPresetUnits());
    EXPECT_EQ(m_page->GetLevelRange(), (Range{0, 1000}));
    const double level = reprojection->view.FromDisplayCentre(40);
    EXPECT_NEAR(Position(P::kLevelSliderId), std::clamp(level * 10, 0.0, 10000.0), 1);
}

// Ranges without width: a reprojection without a radiograph yet (its largest value 0) makes the
// level range 0 to 0 and the window range 1 to 1; its sliders stand at the start, their steps
// still change the preset and the thumb gives the range's one value. A uniform image in percent
// shows both bounds as 0.
TEST_F(WindowLevelTab, RangesWithoutWidthKeepTheSlidersAtTheStartAndTheirStepsWorking)
{
    WindowLevelShown* empty = ShowCt();
    ASSERT_TRUE(empty);
    empty->view.reprojection = true;
    empty->view.reprojectionMaximum = 0;
    ASSERT_TRUE(MakePage());
    Apply(empty, UserPreset(100, 40));
    ActivateAndRefresh(empty);
    EXPECT_EQ(m_page->GetLevelRange(), (Range{0, 0}));
    EXPECT_EQ(m_page->GetWindowRange(), (Range{1, 1}));
    EXPECT_EQ(Position(P::kWindowSliderId), 0);
    EXPECT_EQ(Position(P::kLevelSliderId), 0);
    Scroll(P::kWindowSliderId, SB_LINERIGHT);
    Scroll(P::kLevelSliderId, SB_PAGERIGHT);
    EXPECT_DOUBLE_EQ(PresetOf(empty).width, 101);
    EXPECT_DOUBLE_EQ(PresetOf(empty).centre, 45);
    EXPECT_EQ(Position(P::kWindowSliderId), 0);
    EXPECT_EQ(Position(P::kLevelSliderId), 0);
    Scroll(P::kWindowSliderId, SB_THUMBTRACK, 7000);
    EXPECT_DOUBLE_EQ(PresetOf(empty).width, 1);

    Settings::SetModalityAdjustGrayScale("CT", "%");
    WindowLevelShown* flat = Show(UniformCt(), "CT");
    ASSERT_TRUE(flat);
    Apply(flat, UserPreset(100, -24));
    Activate(flat);
    NotificationManagerHolder::Get().Send(NotificationCode::ActiveViewChanged);
    ASSERT_TRUE(m_page->IsPercentShown());
    EXPECT_EQ(m_page->GetValueRange(), (CToolsWLTab::ValueRange{-24, -24}));
    EXPECT_EQ(TextOf(P::kWindowTextId), L" 0.00 %");
    EXPECT_EQ(TextOf(P::kLevelTextId), L" 0.00 %");
}

// A preset that is not finite (files can hold one) stands at 0 without texts and is never
// handed on.
TEST_F(WindowLevelTab, APresetThatIsNotFiniteStandsAtTheStartAndIsNotWrittenBack)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    Apply(ct, UserPreset(std::numeric_limits<double>::quiet_NaN(), 40));
    ActivateAndRefresh(ct);
    ASSERT_TRUE(std::isnan(PresetOf(ct).width)) << "the view keeps what it was given";
    EXPECT_EQ(Position(P::kWindowSliderId), 0);
    EXPECT_EQ(TextOf(P::kWindowTextId), L"");
    for (const UINT code : {SB_LINERIGHT, SB_PAGELEFT, SB_THUMBTRACK, SB_ENDSCROLL}) {
        SCOPED_TRACE(code);
        Scroll(P::kLevelSliderId, code, 300);
        EXPECT_TRUE(std::isnan(PresetOf(ct).width));
        EXPECT_DOUBLE_EQ(PresetOf(ct).centre, 40);
    }
}

// --- The function type ----------------------------------------------------------------------

class WindowLevelFunctionTypes : public WindowLevelTab {
protected:
    // The user's choice of an item: the choice tells the page.
    void Choose(int item)
    {
        Choice().SetCurSel(item);
        m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(P::kFunctionTypeId, 1)),
                            reinterpret_cast<LPARAM>(Choice().GetSafeHwnd()));
    }
    CChoiceButton& Choice() { return static_cast<CChoiceButton&>(Control(P::kFunctionTypeId)); }
};

TEST_F(WindowLevelFunctionTypes, LeavingTheImagesTableTakesItsFirstOtherPresetWithAFullShape)
{
    WindowLevelShown* ct = ShowCtWithVoiLut();
    ASSERT_TRUE(ct);
    auto& slice = dynamic_cast<Slice_C&>(*ct->shown.image);
    WindowLevelPreset own, table;
    ASSERT_TRUE(slice.GetWindowLevelPreset(0, own));
    ASSERT_TRUE(slice.GetWindowLevelPreset(1, table));
    ASSERT_NE(own.shape, WindowLevelPreset::kShapeData);
    ASSERT_TRUE(own.name.empty());
    ASSERT_TRUE(MakePage());

    // Data to Sigmoid: the first other preset's window with shape 100.
    Apply(ct, table);
    ActivateAndRefresh(ct);
    EXPECT_EQ(Choice().GetCount(), 5);
    EXPECT_EQ(Choice().GetCurSel(), 4);
    EXPECT_EQ(Choice().GetLBText(4), Loaded(IDS_GRAYWIN_DATA));
    Choose(1);
    EXPECT_EQ(PresetOf(ct).shape, WindowLevelPreset::kShapeSigmoid);
    EXPECT_DOUBLE_EQ(PresetOf(ct).width, own.width);
    EXPECT_DOUBLE_EQ(PresetOf(ct).centre, own.centre);
    EXPECT_EQ(PresetOf(ct).shapeValue, 100);
    EXPECT_EQ(m_page->GetDisplayMode(), P::kModeWindowLevel);
    EXPECT_TRUE(IsEnabled(P::kShapeSliderId));
    EXPECT_TRUE(Control(P::kShapeTextId).IsWindowVisible());
    EXPECT_EQ(TextOf(P::kShapeTextId), L"+100");

    // Back to the table, then its own type: the preset itself, named by its index.
    Choose(4);
    EXPECT_EQ(PresetOf(ct).shape, WindowLevelPreset::kShapeData);
    EXPECT_EQ(m_page->GetDisplayMode(), P::kModeContrast);
    Choose(ItemOf(own.shape));
    EXPECT_EQ(PresetOf(ct).name, "\t0");
    EXPECT_EQ(PresetOf(ct).shape, own.shape);
    EXPECT_DOUBLE_EQ(PresetOf(ct).width, own.width);
}

TEST_F(WindowLevelFunctionTypes, TheShapeIsFullWhenACurveBeginsAndKeptBetweenCurves)
{
    WindowLevelShown* ct = ShowCtAtUserPreset();
    ASSERT_TRUE(ct);
    ASSERT_EQ(Choice().GetCount(), 4);
    EXPECT_FALSE(IsEnabled(P::kShapeSliderId));
    EXPECT_FALSE(Control(P::kShapeTextId).IsWindowVisible());
    Choose(1);
    EXPECT_EQ(PresetOf(ct).shape, WindowLevelPreset::kShapeSigmoid);
    EXPECT_EQ(PresetOf(ct).shapeValue, 100);
    // The shape slider moves the curve's parameter.
    Scroll(P::kShapeSliderId, SB_PAGELEFT);
    EXPECT_EQ(PresetOf(ct).shapeValue, 95);
    EXPECT_EQ(TextOf(P::kShapeTextId), L"+95");
    Choose(2);
    EXPECT_EQ(PresetOf(ct).shape, WindowLevelPreset::kShapeExponential);
    EXPECT_EQ(PresetOf(ct).shapeValue, 95);
    EXPECT_DOUBLE_EQ(PresetOf(ct).width, 400);
    // No selection means linear.
    Choice().SetCurSel(-1);
    m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(P::kFunctionTypeId, 1)), 0);
    EXPECT_EQ(PresetOf(ct).shape, WindowLevelPreset::kShapeLinear);
}

// The fifth item stays while the page has not seen the view's new image: choosing "Data" for an
// image without a table changes nothing.
TEST_F(WindowLevelFunctionTypes, ChoosingDataForAnImageWithoutATableChangesNothing)
{
    WindowLevelShown* ct = ShowCtWithVoiLut();
    ASSERT_TRUE(ct);
    const utility::intrusive_ptr<odm::Image> plain = framestest::EnterImage(m_store, CtWithPresets(), ct->shown.series);
    ASSERT_TRUE(plain);
    ASSERT_TRUE(MakePage());
    Apply(ct, UserPreset(400, 40));
    ActivateAndRefresh(ct);
    ASSERT_EQ(Choice().GetCount(), 5);
    ct->view.ShowObject(views::ImagePosition{plain, -1, -1}, 0, false, false);
    ASSERT_EQ(ct->view.GetCurrentImage(), plain);
    Apply(ct, UserPreset(400, 40));
    Choose(4);
    EXPECT_EQ(PresetOf(ct).shape, WindowLevelPreset::kShapeLinear);
    EXPECT_DOUBLE_EQ(PresetOf(ct).width, 400);
    m_page->UpdateFromView();
    EXPECT_EQ(Choice().GetCount(), 4);
}

TEST_F(WindowLevelFunctionTypes, A3DViewOffersOneItemWithoutShapeAndAReprojectionCoversItsLargestValue)
{
    wltest::VolumeDataViews volumes;
    const auto inPlace = OverrideThreeDViewServices(volumes);
    WindowLevelShown* volume = ShowCt();
    ASSERT_TRUE(volume);
    volume->view.threeD = true;
    ASSERT_TRUE(MakePage());
    Apply(volume, UserPreset(400, 40, WindowLevelPreset::kShapeSigmoid, 50));
    ActivateAndRefresh(volume);
    EXPECT_EQ(Choice().GetCount(), 1);
    EXPECT_EQ(Choice().GetCurSel(), 0);
    EXPECT_FALSE(IsEnabled(P::kFunctionTypeId));
    EXPECT_FALSE(IsEnabled(P::kShapeSliderId));
    EXPECT_FALSE(Control(P::kShapeTextId).IsWindowVisible());
    EXPECT_TRUE(IsEnabled(P::kWindowSliderId));
    // Without volume data nothing is chosen, and nothing is to adjust.
    volumes.hasData = false;
    m_page->UpdateFromView();
    EXPECT_FALSE(IsEnabled(P::kWindowSliderId));

    WindowLevelShown* reprojection = ShowCt();
    ASSERT_TRUE(reprojection);
    reprojection->view.reprojection = true;
    reprojection->view.reprojectionMaximum = 1000;
    ActivateAndRefresh(reprojection);
    EXPECT_EQ(m_page->GetLevelRange(), (Range{0, 1000}));
    EXPECT_EQ(m_page->GetWindowRange(), (Range{1, 1001}));
    EXPECT_EQ(m_page->GetValueRange(), (CToolsWLTab::ValueRange{0, 1000}));
}

// --- Notifications, the scope and the watched selection -------------------------------------

TEST_F(WindowLevelTab, NotificationsRefreshThePageOnlyForWhatItShows)
{
    WindowLevelShown* ct = ShowCt();
    WindowLevelShown* other = ShowMr();
    ASSERT_TRUE(ct && other);
    ASSERT_TRUE(MakePage());
    ActivateAndRefresh(ct);
    ASSERT_EQ(m_page->GetDisplayMode(), P::kModeWindowLevel);
    auto& notifications = NotificationManagerHolder::Get();
    const auto viewValue = reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&ct->view));
    const auto otherValue = reinterpret_cast<UINT_PTR>(static_cast<CBaseView*>(&other->view));
    struct Case {
        const char* name;
        NotificationCode code;
        UINT_PTR first, second;
        bool refreshes;
    };
    const Case cases[] = {
        {"a display change of the active view", NotificationCode::ViewModeChanged, otherValue, viewValue, true},
        {"one without a sender", NotificationCode::ViewModeChanged, 0, viewValue, false},
        {"one the page sent", NotificationCode::ViewModeChanged, reinterpret_cast<UINT_PTR>(m_page.get()), viewValue,
         false},
        {"one of another view", NotificationCode::ViewModeChanged, viewValue, otherValue, false},
        {"a preset applied", NotificationCode::WindowLevelPresetChanged, 0, 0, true},
        {"the value units", NotificationCode::MeasurementUnitsChanged, 0, 0, true},
        {"a 3D view's display", NotificationCode::VolumeRenderingChanged, 0, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const int before = m_page->GetSliderSynchronisations();
        notifications.Send(c.code, c.first, c.second);
        EXPECT_EQ(m_page->GetSliderSynchronisations() - before, c.refreshes ? 1 : 0);
    }
    // The active view, the modality settings and a view's inversion decide the mode anew.
    Settings::SetModalityAdjustGrayScale("CT", "Min,Max");
    notifications.Send(NotificationCode::ActiveViewChanged);
    EXPECT_EQ(m_page->GetDisplayMode(), P::kModeBounds);
    Settings::SetModalityAdjustGrayScale("CT", "WL");
    notifications.Send(NotificationCode::ModalityWindowLevelChanged);
    EXPECT_EQ(m_page->GetDisplayMode(), P::kModeWindowLevel);
    Settings::SetModalityAdjustGrayScale("CT", "Min,Max");
    // Only the selected view of its pane counts.
    ASSERT_FALSE(ct->view.IsSelectedInPane());
    notifications.Send(NotificationCode::ViewWindowLevelChanged, viewValue);
    EXPECT_EQ(m_page->GetDisplayMode(), P::kModeWindowLevel);
    ct->view.selectedInPane = true;
    notifications.Send(NotificationCode::ViewWindowLevelChanged, viewValue);
    EXPECT_EQ(m_page->GetDisplayMode(), P::kModeBounds);
    // Hidden, the page hears nothing: neither a preset applied nor the selected view's change.
    m_page->ShowWindow(SW_HIDE);
    Settings::SetModalityAdjustGrayScale("CT", "WL");
    const int hidden = m_page->GetSliderSynchronisations();
    notifications.Send(NotificationCode::WindowLevelPresetChanged);
    notifications.Send(NotificationCode::ViewWindowLevelChanged, viewValue);
    EXPECT_EQ(m_page->GetSliderSynchronisations(), hidden);
    EXPECT_EQ(m_page->GetDisplayMode(), P::kModeBounds);
}

// While the thumb is dragged the preset goes to the active view alone; the end of the drag hands
// it to the view's scope and reads the sliders once.
TEST_F(WindowLevelTab, WhileDraggingOnlyTheActiveViewChangesAndTheEndGoesToTheScope)
{
    using Asked = wltest::WindowLevelView::Asked;
    WindowLevelShown* ct = ShowCtAtUserPreset();
    ASSERT_TRUE(ct);
    ct->view.asked.clear();
    const int before = m_page->GetSliderSynchronisations();
    Scroll(P::kWindowSliderId, SB_THUMBTRACK, 5000);
    Scroll(P::kWindowSliderId, SB_THUMBTRACK, 6000);
    EXPECT_EQ(m_page->GetSliderSynchronisations(), before);
    EXPECT_EQ(ct->view.asked, (std::vector<Asked>{{32768.5, false}, {39322, false}}));
    Scroll(P::kWindowSliderId, SB_ENDSCROLL);
    // Every request of the end is to the scope (the view's own path to it records one more).
    ASSERT_GE(ct->view.asked.size(), 3u);
    for (std::size_t i = 2; i < ct->view.asked.size(); ++i)
        EXPECT_EQ(ct->view.asked[i], (Asked{39322, true}));
    EXPECT_DOUBLE_EQ(PresetOf(ct).width, 39322);
    EXPECT_EQ(PresetOf(ct).kind, WindowLevelPreset::kKindUser);
    EXPECT_EQ(m_page->GetSliderSynchronisations(), before + 1);
    EXPECT_EQ(Position(P::kWindowSliderId), 6000);
}

// A percent range that the selection cannot give yet (one of its images has no pixel data): the
// page takes the shown image's stored values and watches the selection; the event of an image
// of it posts one refresh, that of another series none, and hiding the page ends the watch.
TEST_F(WindowLevelTab, APercentRangeNotKnownYetWatchesTheSelectionUntilItsImagesLoad)
{
    Settings::SetModalityAdjustGrayScale("CT", "%");
    const auto study = m_open.container.OpenStudy(
        [] {
            STUDY record;
            record.studyInstanceUID = "1.2.826.0.1.3680043.10.543.58.2";
            return record;
        }(),
        false);
    ASSERT_TRUE(study);
    m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(0), L"loading"));
    WindowLevelShown* ct = m_views.back().get();
    ct->shown.series = odm::SeriesBase_C::Create(study);
    ct->shown.series->SetModality("CT");
    ct->shown.image = framestest::EnterImage(m_store, CtWithPresets(), ct->shown.series);
    const utility::intrusive_ptr<odm::Image> held = framestest::EnterImage(m_store, CtWithPresets(), ct->shown.series);
    ASSERT_TRUE(ct->shown.image && held);
    ct->view.ShowObject(views::ImagePosition{ct->shown.image, -1, -1}, 0, false, false);
    const utility::intrusive_ptr<ImageData::DICOM> heldSource = held->GetFrameSource();
    held->SetFrameSource(nullptr);
    ct->shown.image->GetDicomObject()->SetOnDemandLoadStatus(LocalStudies::OnDemandLoadStatus::Waiting);
    ASSERT_EQ(ct->shown.image->GetOnDemandLoadStatus(), 1);
    WindowLevelShown* other = ShowMr();
    ASSERT_TRUE(other);

    ASSERT_TRUE(MakePage());
    Apply(ct, UserPreset(400, 40));
    ActivateAndRefresh(ct);
    ASSERT_TRUE(m_page->IsPercentShown());
    EXPECT_TRUE(m_page->IsWatching());
    EXPECT_EQ(m_page->GetWatchSubscriptions(), 2) << "the series' load status and the study's new images";
    const ImageData::DICOM& shownSource = *ct->shown.image->GetFrameSource();
    EXPECT_EQ(m_page->GetValueRange(), (CToolsWLTab::ValueRange{static_cast<double>(shownSource.GetStoredMinimum()),
                                                                static_cast<double>(shownSource.GetStoredMaximum())}));

    // Another series' image posts nothing.
    other->shown.series->OnDemandLoadStatusChanged.Emit(other->shown.image);
    EXPECT_EQ(TakePosted(m_page->GetSafeHwnd(), P::kImageEventMessage), 0);
    // The held image comes in: one refresh, which reads the series' modality values.
    held->SetFrameSource(heldSource);
    ct->shown.series->OnDemandLoadStatusChanged.Emit(held);
    EXPECT_EQ(TakePosted(m_page->GetSafeHwnd(), P::kImageEventMessage), 1);
    m_page->SendMessage(P::kImageEventMessage);
    EXPECT_EQ(m_page->GetValueRange(), (CToolsWLTab::ValueRange{-896, 1167}));

    // Hidden, the page watches nothing; shown again it subscribes anew for a watched selection.
    ActivateAndRefresh(ct);
    held->SetFrameSource(nullptr);
    ActivateAndRefresh(ct);
    ASSERT_TRUE(m_page->IsWatching());
    const int subscriptions = m_page->GetWatchSubscriptions();
    m_page->ShowWindow(SW_HIDE);
    EXPECT_FALSE(m_page->IsWatching());
    ct->shown.series->OnDemandLoadStatusChanged.Emit(held);
    EXPECT_EQ(TakePosted(m_page->GetSafeHwnd(), P::kImageEventMessage), 0);
    m_page->ShowWindow(SW_SHOW);
    EXPECT_TRUE(m_page->IsWatching());
    EXPECT_EQ(m_page->GetWatchSubscriptions(), subscriptions + 2);
    // Both events are heard again: the study's new image of the selection posts a refresh too.
    ct->shown.series->OnDemandLoadStatusChanged.Emit(held);
    EXPECT_EQ(TakePosted(m_page->GetSafeHwnd(), P::kImageEventMessage), 1);
    auto* heldSlice = dynamic_cast<Slice_C*>(held.get());
    ASSERT_NE(heldSlice, nullptr);
    study->NewImageAdded.Emit(utility::intrusive_ptr<Slice_C>(heldSlice));
    EXPECT_EQ(TakePosted(m_page->GetSafeHwnd(), P::kImageEventMessage), 1);
    held->SetFrameSource(heldSource);
}

// The page's view may be gone, or another made active, before the page hears of it: a slider
// or a function type then acts on no view but refreshes the page from the active one.
TEST_F(WindowLevelTab, TheControlsActOnlyOnTheViewThatIsStillActive)
{
    WindowLevelShown* ct = ShowCt();
    WindowLevelShown* other = ShowCt();
    ASSERT_TRUE(ct && other);
    ASSERT_TRUE(MakePage());
    Apply(ct, UserPreset(400, 40));
    Apply(other, UserPreset(2000, 400));
    ActivateAndRefresh(ct);
    ASSERT_EQ(m_page->GetView(), &ct->view);

    Activate(other);
    Scroll(P::kWindowSliderId, SB_LINERIGHT);
    EXPECT_DOUBLE_EQ(PresetOf(ct).width, 400) << "the view that is no longer active";
    EXPECT_DOUBLE_EQ(PresetOf(other).width, 2000) << "a view the page did not show yet";
    EXPECT_EQ(m_page->GetView(), &other->view);
    EXPECT_EQ(TextOf(P::kWindowTextId), other->view.FormatPixelValue(2000, true, 2, false, false));

    // The view destroyed: nothing follows the page's old pointer (the sanitiser sees it).
    Activate(nullptr);
    m_views.clear();
    Scroll(P::kWindowSliderId, SB_PAGERIGHT);
    m_page->SendMessage(WM_COMMAND, MAKELONG(P::kFunctionTypeId, 1),
                        reinterpret_cast<LPARAM>(Control(P::kFunctionTypeId).GetSafeHwnd()));
    EXPECT_EQ(m_page->GetView(), nullptr);
    EXPECT_EQ(TextOf(P::kWindowTextId), L"");
}

// A preset beyond a slider's end stands the thumb at the end once; refreshes after it move
// nothing.
TEST_F(WindowLevelTab, APresetBeyondTheSliderPlacesTheThumbAtItsEndOnce)
{
    WindowLevelShown* ct = ShowCt();
    ASSERT_TRUE(ct);
    ASSERT_TRUE(MakePage());
    Apply(ct, UserPreset(400000, -400000));
    ActivateAndRefresh(ct);
    EXPECT_EQ(Position(P::kWindowSliderId), 10000);
    EXPECT_EQ(Position(P::kLevelSliderId), 0);
    const qvtest::SentMessageCounter window(Control(P::kWindowSliderId).GetSafeHwnd(), SBM_SETPOS);
    const qvtest::SentMessageCounter level(Control(P::kLevelSliderId).GetSafeHwnd(), SBM_SETPOS);
    ASSERT_TRUE(window.IsSet() && level.IsSet());
    for (int i = 0; i < 3; ++i)
        m_page->UpdateFromView();
    EXPECT_EQ(window.Count(), 0);
    EXPECT_EQ(level.Count(), 0);
}

// Two views of one segment under the frame's own scope manager (segment scope, window/level
// covered): while the thumb is dragged only the active view changes; its end hands the preset to
// the scope, after which the sliders are read again.
TEST_F(WindowLevelTab, ADragChangesOnlyTheActiveViewAndItsEndTheWholeSegment)
{
    using Asked = wltest::WindowLevelView::Asked;
    WindowLevelShown* active =
        cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(0), L"active", CtWithPresets(), "CT");
    WindowLevelShown* beside =
        cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(1), L"beside", CtWithPresets(), "CT");
    ASSERT_TRUE(active && beside);
    beside->pane.SetSegment(&active->segment);
    active->segment.Place(active->view, {0, 0});
    active->segment.Place(beside->view, {0, 1});
    active->segment.SetGrid({1, 2});
    struct Detach {
        WindowLevelShown* shown;
        ~Detach() { shown->pane.SetSegment(nullptr); }
    } detach{beside};
    ASSERT_EQ(beside->view.GetSegment(), &active->segment);
    active->view.UseFrame(m_frame);
    beside->view.UseFrame(m_frame);
    ASSERT_TRUE(active->view.HasScope());
    CScopeManager* scope = active->view.GetScopeManager();
    ASSERT_NE(scope, nullptr);
    ASSERT_TRUE(scope->IsWindowLevelEnabled());
    ASSERT_EQ(scope->GetScopeType(), ScopeType::Segment);

    active->segment.SetImageSelection(odm::SeriesSubset(active->shown.series), false, active->shown.image, {0, 0},
                                      nullptr, false, 0, 0, false);
    ASSERT_TRUE(MakePage());
    Apply(active, UserPreset(400, 40));
    Apply(beside, UserPreset(400, 40));
    ActivateAndRefresh(active);
    active->view.asked.clear();
    beside->view.asked.clear();
    Scroll(P::kWindowSliderId, SB_THUMBTRACK, 5000);
    Scroll(P::kWindowSliderId, SB_THUMBTRACK, 6000);
    EXPECT_DOUBLE_EQ(PresetOf(active).width, 39322);
    EXPECT_EQ(active->view.asked, (std::vector<Asked>{{32768.5, false}, {39322, false}}));
    EXPECT_DOUBLE_EQ(PresetOf(beside).width, 400) << "the other view while the thumb is dragged";
    EXPECT_TRUE(beside->view.asked.empty());

    const int before = m_page->GetSliderSynchronisations();
    Scroll(P::kWindowSliderId, SB_ENDSCROLL);
    const auto& asked = active->view.asked;
    EXPECT_NE(std::find(asked.begin() + 2, asked.end(), Asked{39322, true}), asked.end())
        << "the end goes to the scope";
    EXPECT_DOUBLE_EQ(PresetOf(active).width, 39322);
    EXPECT_GT(m_page->GetSliderSynchronisations(), before);
    EXPECT_DOUBLE_EQ(PresetOf(beside).width, PresetOf(active).width);
    EXPECT_DOUBLE_EQ(PresetOf(beside).centre, PresetOf(active).centre);
    EXPECT_EQ(Position(P::kWindowSliderId), 6000);
}

// An empty active view stands for its segment: the segment's first view at or after the grid
// position that shows an image. A view the segment does not offer (an empty one, one beside its
// grid) is passed over.
TEST_F(WindowLevelTab, AnEmptyActiveViewTakesItsSegmentsFirstViewWithAnImage)
{
    m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(0), L"empty"));
    WindowLevelShown* empty = m_views.back().get();
    m_views.push_back(std::make_unique<WindowLevelShown>(cinetest::ViewPlace(1), L"also empty"));
    WindowLevelShown* alsoEmpty = m_views.back().get();
    WindowLevelShown* ct =
        cinetest::AddShownView(m_views, m_store, cinetest::ViewPlace(2), L"ct", CtWithPresets(), "CT");
    ASSERT_TRUE(ct);
    GridSegment& segment = empty->segment;
    for (WindowLevelShown* shown : {alsoEmpty, ct})
        shown->pane.SetSegment(&segment);
    struct Detach {
        std::vector<WindowLevelShown*> shown;
        ~Detach()
        {
            for (WindowLevelShown* s : shown)
                s->pane.SetSegment(nullptr);
        }
    } detach{{alsoEmpty, ct}};
    segment.Place(empty->view, {0, 0});
    segment.Place(alsoEmpty->view, {0, 1});
    segment.SetGrid({1, 3});
    Activate(empty);

    struct Case {
        const char* name;
        PackedPosition place; // of the image view
        IFrameView* target;
    };
    const Case cases[] = {
        {"the image view beside the grid is not offered", {2, 0}, &empty->view},
        {"the image view inside the grid, after the empty ones", {0, 2}, &ct->view},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        segment.Place(ct->view, c.place);
        EXPECT_EQ(toolspanel::GetWindowLevelTargetView(), c.target);
    }
}
}
