// The intensity projection page over the main frame's projection parameters: the margin slider
// writes the frame's margin in tenths of a millimetre around its middle, the region list shows
// the structures of the projected series and writes the chosen one (or none, which also clears
// the inversion), the radios, the check box and the start button send the frame's commands and
// show what its update handlers answer, and the margin group is usable only with a region chosen
// on a volume the frame can project.
#include "tests/toolspanel/pages/MipPageScene.h"

#include "objectmodel/SeriesBase_C.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "tests/WindowScreenshot.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace mip_tab_tests {

using miptest::MipPageScene;
using miptest::P;
using miptest::SeriesPtr;

class MipTab : public MipPageScene {};

TEST(MipMargin, SliderPositionsAreTenthsOfAMillimetreAroundTheMiddle)
{
    struct Case {
        int position;
        float margin;
        const wchar_t* text;
    };
    const Case cases[] = {
        {0, -10.0f, L"-10.0"}, {100, 0.0f, L" 0.0"}, {200, 10.0f, L"10.0"},
        {101, 0.1f, L" 0.1"},  {99, -0.1f, L"-0.1"}, {137, 3.7f, L" 3.7"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_FLOAT_EQ(toolspanel::MipMarginAt(c.position), c.margin);
        EXPECT_EQ(toolspanel::FormatMipMargin(c.margin), c.text);
    }
    // Every position's margin leads back to it, so that a refresh never moves the thumb.
    for (int position = 0; position <= P::kMarginPositions; ++position)
        EXPECT_EQ(toolspanel::MipSliderPositionOf(toolspanel::MipMarginAt(position)), position) << position;
}

// The margin comes from the frame's parameters, which stored settings may fill: one beyond the
// slider's ends takes the nearer end, one that is no number the middle (no margin).
TEST(MipMargin, AMarginOffTheSliderTakesItsNearerEndAndNoNumberTheMiddle)
{
    const struct {
        float margin;
        int position;
    } cases[] = {
        {2.5f, 125},
        {-10.5f, 0},
        {10.05f, 200},
        {1e9f, 200},
        {-1e30f, 0},
        {std::numeric_limits<float>::infinity(), 100},
        {-std::numeric_limits<float>::infinity(), 100},
        {std::numeric_limits<float>::quiet_NaN(), 100},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.margin);
        EXPECT_EQ(toolspanel::MipSliderPositionOf(c.margin), c.position);
    }
}

TEST_F(MipTab, TheSliderWritesTheFramesMarginAndShowsIt)
{
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(Slider().GetRangeMin(), 0);
    EXPECT_EQ(Slider().GetRangeMax(), 200);
    EXPECT_EQ(Slider().GetPos(), 100);
    EXPECT_EQ(TextOf(P::kMarginTextId), L" 0.0");
    EXPECT_NE(Slider().GetStyle() & TBS_FIXEDLENGTH, 0u);
    const struct {
        int position;
        float margin;
        const wchar_t* text;
    } cases[] = {{0, -10.0f, L"-10.0"}, {200, 10.0f, L"10.0"}, {100, 0.0f, L" 0.0"}, {123, 2.3f, L" 2.3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        ScrollTo(c.position);
        EXPECT_FLOAT_EQ(Parameters().regionValue, c.margin);
        EXPECT_EQ(TextOf(P::kMarginTextId), c.text);
    }
    // The page shows the frame's margin whatever set it; one the slider cannot show puts its
    // thumb at the nearer end, or in the middle when it is no number.
    const struct {
        float margin;
        int position;
        const wchar_t* text;
    } stored[] = {{-4.5f, 55, L"-4.5"}, {25.0f, 200, L"25.0"}, {std::numeric_limits<float>::quiet_NaN(), 100, nullptr}};
    for (const auto& c : stored) {
        SCOPED_TRACE(c.margin);
        Parameters().regionValue = c.margin;
        m_page->UpdateFromView();
        EXPECT_EQ(Slider().GetPos(), c.position);
        if (c.text != nullptr) {
            EXPECT_EQ(TextOf(P::kMarginTextId), c.text);
        }
    }
}

TEST_F(MipTab, TheRegionListHoldsTheSeriesStructuresInTheirOrderWithTheirColours)
{
    const SeriesPtr series = DoeFiveSlices();
    ASSERT_EQ(series->GetImageList()->size(), 5u);
    // Given out of order: the structure order puts the lower rank first.
    m_structures.Add(series, L"Liver", 0x112233, 0, 2);
    const auto heart = m_structures.Add(series, L"Heart", 0xFF0000, 0, 1);
    ASSERT_TRUE(MakePage());
    Show(series);

    // Each with the label of its series: the modality, a space and the series' running index.
    ASSERT_EQ(Roi().GetCount(), 3);
    EXPECT_EQ(Roi().GetLBText(0), L"None");
    EXPECT_EQ(Roi().GetItemData(0), 0u);
    // The running index is the lowest one free, and a series entered by an earlier test may still
    // hold one (its images keep it, and it keeps them): the label names the series' own.
    const std::wstring index = std::to_wstring(series->GetRunningIndex());
    EXPECT_EQ(Roi().GetLBText(1), L"Heart (CT #" + index + L")");
    EXPECT_EQ(Roi().GetLBText(2), L"Liver (CT #" + index + L")");
    EXPECT_EQ(Roi().GetItemData(1), reinterpret_cast<DWORD_PTR>(heart.get()));
    struct Colour {
        int index;
        COLORREF expected;
    };
    for (const Colour& c : {Colour{1, RGB(0xFF, 0, 0)}, Colour{2, RGB(0x11, 0x22, 0x33)}}) {
        COLORREF colour = 0;
        ASSERT_TRUE(Roi().GetItemColor(c.index, colour));
        EXPECT_EQ(colour, c.expected) << c.index;
    }
    EXPECT_EQ(Roi().GetCurSel(), 0);
    EXPECT_TRUE(IsEnabled(P::IDC_CMB_ROI));
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "mip-page.png");
}

TEST_F(MipTab, AChosenRegionIsTheFramesAndNoneClearsItsFlags)
{
    const SeriesPtr series = DoeFiveSlices();
    const auto liver = m_structures.Add(series, L"Liver", 0x00FF00);
    ASSERT_TRUE(MakePage());
    Show(series);
    ASSERT_EQ(Roi().GetCount(), 2);

    Choose(1);
    EXPECT_EQ(Parameters().region, liver);
    EXPECT_EQ(Parameters().hasRegion, 1);
    // With a region the inversion is the frame's to allow: its check follows the frame's flag.
    EXPECT_TRUE(IsEnabled(P::IDC_CHK_INVERT));
    Click(P::IDC_CHK_INVERT);
    EXPECT_EQ(Parameters().regionFlag, 1);
    EXPECT_TRUE(IsChecked(P::IDC_CHK_INVERT));

    Choose(0);
    EXPECT_EQ(Parameters().region, nullptr);
    EXPECT_EQ(Parameters().hasRegion, 0);
    EXPECT_EQ(Parameters().regionFlag, 0);
    EXPECT_FALSE(IsEnabled(P::IDC_CHK_INVERT));
    EXPECT_FALSE(IsChecked(P::IDC_CHK_INVERT));
}

TEST_F(MipTab, AStoredRegionSelectsItsEntryAndOneNoLongerListedSelectsNone)
{
    const SeriesPtr series = DoeFiveSlices();
    m_structures.Add(series, L"Liver", 0x00FF00, 0, 1);
    const auto kidney = m_structures.Add(series, L"Kidney", 0x0000FF, 0, 2);
    ASSERT_TRUE(MakePage());
    Show(series);
    Parameters().region = kidney;
    Parameters().hasRegion = 1;
    m_page->UpdateFromView();
    EXPECT_EQ(Roi().GetCurSel(), 2);

    // The structure went from its series: the list no longer holds it.
    m_structures.bySeries[series.get()].pop_back();
    NotificationManagerHolder::Get().Send(NotificationCode::StructureDeleted);
    EXPECT_EQ(Roi().GetCount(), 2);
    EXPECT_EQ(Roi().GetCurSel(), 0);
    // A series without structures, and no series at all, leave only the disabled None entry.
    for (const SeriesPtr& shown : {CtSmall(), SeriesPtr()}) {
        Show(shown);
        EXPECT_EQ(Roi().GetCount(), 1);
        EXPECT_EQ(Roi().GetCurSel(), 0);
        EXPECT_FALSE(IsEnabled(P::IDC_CMB_ROI));
    }
}

TEST_F(MipTab, TheStructuresAndStudyChangesRefreshTheList)
{
    const SeriesPtr series = DoeFiveSlices();
    ASSERT_TRUE(MakePage());
    Show(series);
    ASSERT_EQ(Roi().GetCount(), 1);
    const NotificationCode codes[] = {
        NotificationCode::StudyContentChanged,      NotificationCode::CorrelationsChanged,
        NotificationCode::StructureContoursChanged, NotificationCode::StructurePropertiesChanged,
        NotificationCode::StructureDeleted,         NotificationCode::StructureAdded,
    };
    int structures = 0;
    for (const NotificationCode code : codes) {
        SCOPED_TRACE(static_cast<int>(code));
        ++structures;
        m_structures.Add(series, L"Structure " + std::to_wstring(structures), 0x808080, 0, structures);
        NotificationManagerHolder::Get().Send(code);
        EXPECT_EQ(Roi().GetCount(), 1 + structures);
        EXPECT_TRUE(IsEnabled(P::IDC_CMB_ROI));
    }
}

TEST_F(MipTab, TheMarginGroupNeedsAChosenRegionOnAVolumeTheFrameCanProject)
{
    struct Case {
        const char* name;
        bool fiveSlices; // else CT_small alone
        bool chosen;
        bool enabled;
    };
    const Case cases[] = {
        {"five slices with a region", true, true, true},
        {"five slices without a region", true, false, false},
        {"one single-frame slice with a region", false, true, false},
    };
    ASSERT_TRUE(MakePage());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SeriesPtr series = c.fiveSlices ? DoeFiveSlices() : CtSmall();
        m_structures.Add(series, L"Lesion", 0xFFFF00);
        Show(series);
        Choose(c.chosen ? 1 : 0);
        EXPECT_EQ(RegionGroupStates(), std::vector<bool>(4, c.enabled));
        // The projection commands follow the frame's answer for the volume alone.
        EXPECT_EQ(IsEnabled(P::IDC_RDB_MAXMIP), c.fiveSlices);
        EXPECT_EQ(IsEnabled(P::IDC_BTN_APPLY), c.fiveSlices);
    }
}

TEST_F(MipTab, TheRadiosSendTheFramesModeCommandsAndShowItsMode)
{
    ASSERT_TRUE(MakePage());
    Show(DoeFiveSlices());
    EXPECT_TRUE(IsChecked(P::IDC_RDB_MAXMIP));
    EXPECT_FALSE(IsChecked(P::IDC_RDB_MINMIP));
    Click(P::IDC_RDB_MINMIP);
    EXPECT_EQ(Parameters().projectionMode, 1);
    EXPECT_TRUE(IsChecked(P::IDC_RDB_MINMIP));
    EXPECT_FALSE(IsChecked(P::IDC_RDB_MAXMIP));
    Click(P::IDC_RDB_MAXMIP);
    EXPECT_EQ(Parameters().projectionMode, 0);
    EXPECT_TRUE(IsChecked(P::IDC_RDB_MAXMIP));

    // Without a volume to project the frame disables them, and a click sends nothing.
    Show(CtSmall());
    EXPECT_FALSE(IsEnabled(P::IDC_RDB_MINMIP));
    Click(P::IDC_RDB_MINMIP);
    EXPECT_EQ(Parameters().projectionMode, 0);
}

// The margin as a user sets it: a click on the thumb takes the slider, the arrow key steps it by
// one position and Home takes it to its start.
TEST_F(MipTab, TheKeysStepTheMarginByTenthsOfAMillimetre)
{
    const SeriesPtr series = DoeFiveSlices();
    m_structures.Add(series, L"Lesion", 0xFFFF00);
    ASSERT_TRUE(MakePage());
    Show(series);
    Choose(1);
    ASSERT_TRUE(IsEnabled(P::IDC_SLD_MARGIN));
    CRect thumb;
    Slider().GetThumbRect(&thumb);
    CPoint middle = thumb.CenterPoint();
    Slider().ClientToScreen(&middle);
    qvtest::ClickOnScreen(middle);
    ASSERT_EQ(Slider().GetPos(), 100) << "a click on the thumb moves nothing";
    const struct {
        UINT key;
        const wchar_t* text;
        float margin;
    } steps[] = {{VK_RIGHT, L" 0.1", 0.1f}, {VK_LEFT, L" 0.0", 0.0f}, {VK_HOME, L"-10.0", -10.0f}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.key);
        qvtest::PressKey(step.key);
        EXPECT_EQ(TextOf(P::kMarginTextId), step.text);
        EXPECT_FLOAT_EQ(Parameters().regionValue, step.margin);
    }
}
}
