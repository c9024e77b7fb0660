// The ROI properties page over the current structure: it shows the structure's name, series,
// colour, volume, visibility, display mode with the fill's opacity, closure and resolution, and
// every edit goes to the structure at once, marks its study or its container modified and tells
// the listeners; without a current structure the page is empty and its edits do nothing.
#include "tests/toolspanel/pages/RoiPagesScene.h"

#include "platform/controls/ButtonMessages.h"
#include "platform/controls/ComboBoxMessages.h"
#include "platform/controls/TrackbarMessages.h"
#include "platform/controls/UpDownMessages.h"
#include "platform/mfc/controls/CSliderCtrl.h"
#include "platform/mfc/dialogs/CColorDialog.h"
#include "platform/window/CommonDialogAnswer.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/gdi/SystemColors.h"
#include "tests/WindowScreenshot.h"
#include "tests/ui/controls/ControlPixels.h"
#include "toolspanel/pages/CToolsRoiPropertiesTab.h"
#include "ui/controls/ArgbColor.h"
#include "ui/controls/CChoiceButton.h"
#include "ui/controls/CColorButton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace roi_properties_tests {

using P = CToolsRoiPropertiesTab;
using roitest::FakePtr;
using roitest::SeriesPtr;

// Counts the positions written into the opacity slider, in front of every procedure it has.
struct PositionWriteSpy {
    // The count and the saved procedure are static because a window procedure is a plain function
    // pointer with no object behind it, so the spy can sit on one slider at a time.
    static inline int writes = 0;
    static inline WNDPROC previous = nullptr;
    // The message is counted on its way in and then handed on unchanged, so the slider still moves
    // while it is being watched.
    static LRESULT Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == TBM_SETPOS)
            ++writes;
        return CallWindowProcW(previous, window, message, wParam, lParam);
    }
    // Each installation starts the count at zero and keeps the procedure it replaced, which both
    // the forwarding and Remove need.
    static void Install(HWND slider)
    {
        writes = 0;
        previous = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrW(slider, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&PositionWriteSpy::Procedure)));
    }
    static void Remove(HWND slider) { SetWindowLongPtrW(slider, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous)); }
};

// Tests set the fake structure's fields directly, then call Refresh or send the page the message a
// control would send, and check the structure, the controls and the three notification recorders.
// The series and study members stay empty until MakeCurrentStructure runs.
class RoiProperties : public roitest::RoiPageScene<CToolsRoiPropertiesTab> {
protected:
    ::testing::AssertionResult MakePage()
    {
        return MakePageIn(IDD_TOOLS_ROI_PROP_TAB, L"roi properties", SIZE{300, 400});
    }
    // A current structure of Doe^Peter's CT series, of an open study.
    FakePtr MakeCurrentStructure()
    {
        // The structure becomes current only after its study is attached. Its colour 0x112233 has
        // three different channels, so exchanged red and blue would show. Called before MakePage,
        // the new page already finds it; called afterwards, the test has to Refresh.
        m_series = DoeFiveSlices();
        FakePtr structure = m_structures.Add(m_series, L"Liver", 0x112233);
        m_study = OpenStudy(studytest::kRoot + "211.properties");
        structure->study = m_study;
        m_structures.current = structure;
        return structure;
    }
    // Reads through m_study, so it may be called only after MakeCurrentStructure.
    bool StudyMarked() { return m_study->IsModified(); }
    // Assigning a field of the fake tells nobody, so the page has to be made to read the structure
    // again.
    void Refresh() { m_page->UpdateFromView(); }

    CChoiceButton& Choice(int id) { return static_cast<CChoiceButton&>(Control(id)); }
    CSliderCtrl& Opacity() { return static_cast<CSliderCtrl&>(Control(P::IDC_OPACITY)); }
    // The user's choice of item `index`, as the choice button reports it.
    void Choose(int id, int index)
    {
        // The selection is set before the command goes out, so a handler that asks the button for
        // its selection finds the new one. The command goes straight to the page, so it arrives
        // even when the button is disabled.
        Choice(id).SetCurSel(index);
        m_page->SendMessage(WM_COMMAND, static_cast<WPARAM>(MAKELONG(id, CBN_SELCHANGE)),
                            reinterpret_cast<LPARAM>(Control(id).GetSafeHwnd()));
    }
    // BM_CLICK is sent, not posted, so the page's handler has finished when Click returns,
    // including a modal dialog it opens.
    void Click(int id) { Control(id).SendMessage(BM_CLICK); }
    // The slider moved to `position` and the scroll code sent, as the track bar reports it.
    void Slide(int position, UINT code)
    {
        // The track bar holds the position within its range, so 5 becomes 10 and 95 becomes 90.
        // The message carries 0 as its position, so the expected values can come only from the
        // slider itself.
        Opacity().SetPos(position);
        m_page->SendMessage(WM_HSCROLL, MAKELONG(code, 0), reinterpret_cast<LPARAM>(Opacity().GetSafeHwnd()));
    }
    // One step of the resolution spin with `delta`, as the spin reports it; the page's answer.
    LRESULT Spin(int delta)
    {
        // Only the header and the step are filled in; the current position stays 0. A nonzero
        // answer to UDN_DELTAPOS forbids the up-down control to change its own position.
        NMUPDOWN record{};
        record.hdr.hwndFrom = Control(P::IDC_SPIN_PRECISION).GetSafeHwnd();
        record.hdr.idFrom = P::IDC_SPIN_PRECISION;
        record.hdr.code = static_cast<UINT>(UDN_DELTAPOS);
        record.iDelta = delta;
        return m_page->SendMessage(WM_NOTIFY, P::IDC_SPIN_PRECISION, reinterpret_cast<LPARAM>(&record));
    }
    // Screen coordinates, so the rectangles of different controls can be compared and united
    // directly.
    CRect WindowRectOf(int id)
    {
        CRect rect;
        Control(id).GetWindowRect(&rect);
        return rect;
    }
    // Reads the control's own style bit. IsWindowVisible would also ask for every parent to be
    // shown and so depend on the host window.
    bool IsShown(int id) { return (Control(id).GetStyle() & WS_VISIBLE) != 0; }
    // The slider and its three labels are read together, because the tests expect all four to be
    // enabled or disabled as one.
    std::vector<bool> OpacityStates()
    {
        return {IsEnabled(P::IDC_OPACITY), IsEnabled(P::IDC_OPACITY_MIN), IsEnabled(P::IDC_STATIC_OPACITY),
                IsEnabled(P::IDC_OPACITY_MAX)};
    }
    static UINT_PTR Address(const FakePtr& structure) { return reinterpret_cast<UINT_PTR>(structure.get()); }

    SeriesPtr m_series;
    roitest::StudyPtr m_study;
    // Each recorder gathers what arrives during the whole test, so a test that counts per step
    // clears `received` before the step.
    framestest::NotificationRecorder<NotificationCode::StructurePropertiesChanged> m_properties;
    framestest::NotificationRecorder<NotificationCode::StructureContoursChanged> m_contours;
    framestest::NotificationRecorder<NotificationCode::StructureSelectionChanged> m_visibility;
};

TEST(RoiPropertiesValues, OpacityPositionsAndTransparencyBytesMeetHalfWay)
{
    // The byte is the position's share of 255, rounded: 50 percent is 127.5 and gives 128, 10
    // percent is 25.5 and gives 26, 25 percent is 63.75 and gives 64.
    const struct {
        int position;
        int byte;
    } cases[] = {{50, 128}, {10, 26}, {90, 230}, {25, 64}, {0, 0}, {100, 255}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        EXPECT_EQ(toolspanel::TransparencyByteOf(c.position), c.byte);
        // The way back rounds as well: 128 is 50.2 percent and gives 50. Rounding to a byte shifts
        // a position by at most half a byte, about 0.2 percent, too little to reach the
        // neighbouring position.
        EXPECT_EQ(toolspanel::OpacityPositionOf(c.byte), c.position);
    }
    // Every slider position comes back from its own byte, so that a refresh never moves the thumb
    // the user left.
    for (int position = P::kOpacityMin; position <= P::kOpacityMax; ++position)
        EXPECT_EQ(toolspanel::OpacityPositionOf(toolspanel::TransparencyByteOf(position)), position) << position;
}

TEST(RoiPropertiesValues, AResolutionStepIsATenthOfTheValueWithinOneToFifteen)
{
    // A positive delta makes the value smaller: 15.0 less a tenth is 13.5, while 2.0 with delta -1
    // grows to 2.2. The limits apply after the step: 14.5 would become 15.95 and stops at 15.0,
    // 1.05 would become 0.945 and stops at 1.0. Delta 0 only applies the limits.
    const struct {
        double resolution;
        int delta;
        double stepped;
    } cases[] = {
        {15.0, 1, 13.5}, {1.0, -1, 1.1}, {2.0, 1, 1.8},    {2.0, -1, 2.2},  {14.5, -1, 15.0},
        {1.05, 1, 1.0},  {1.0, 1, 1.0},  {15.0, -1, 15.0}, {20.0, 0, 15.0}, {0.5, 0, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.resolution) + " " + std::to_string(c.delta));
        EXPECT_DOUBLE_EQ(toolspanel::SteppedResolution(c.resolution, c.delta), c.stepped);
    }
}

TEST_F(RoiProperties, WithoutACurrentStructureEverythingIsEmptyAndNoEditActs)
{
    ASSERT_TRUE(MakePage());
    for (int id : {P::IDC_COMBO_DRAW_MODE, P::IDC_COMBO_CLOSURE, P::IDC_COLORBUT, P::IDC_ROI_NAME, P::IDC_VISIBLE,
                   P::IDC_OPACITY, P::IDC_BTN_AUTO_VOXELSIZE, P::IDC_PRECISION, P::IDC_STATIC_VOXELS}) {
        EXPECT_FALSE(IsEnabled(id)) << id;
    }
    // -1 is the selection of a list in which nothing is chosen.
    EXPECT_EQ(Choice(P::IDC_COMBO_DRAW_MODE).GetCurSel(), -1);
    EXPECT_EQ(Choice(P::IDC_COMBO_CLOSURE).GetCurSel(), -1);
    EXPECT_EQ(TextOf(P::IDC_ROI_NAME), L"");
    EXPECT_EQ(TextOf(P::IDC_STATIC_VOL_VALUE), L"");
    EXPECT_EQ(TextOf(P::IDC_PRECISION), L"");
    EXPECT_FALSE(IsShown(P::IDC_SPIN_PRECISION));

    // These edits reach the page although it has nothing to edit, so its handlers have to check
    // for a current structure themselves. The spin is still answered with 1, which keeps its
    // position where it is.
    Click(P::IDC_VISIBLE);
    Choose(P::IDC_COMBO_CLOSURE, 0);
    Slide(50, TB_ENDTRACK);
    EXPECT_EQ(Spin(1), 1);
    EXPECT_TRUE(m_properties.received.empty());
    EXPECT_TRUE(m_contours.received.empty());
    EXPECT_TRUE(m_visibility.received.empty());

    // A structure that goes leaves the page empty again.
    const FakePtr structure = MakeCurrentStructure();
    // The page was made before the structure became current, so it shows the structure only after
    // this refresh.
    Refresh();
    EXPECT_TRUE(IsEnabled(P::IDC_COMBO_DRAW_MODE));
    EXPECT_EQ(TextOf(P::IDC_ROI_NAME), L"Liver");
    m_structures.current = nullptr;
    Refresh();
    EXPECT_FALSE(IsEnabled(P::IDC_COMBO_DRAW_MODE));
    EXPECT_EQ(TextOf(P::IDC_ROI_NAME), L"");
    EXPECT_EQ(TextOf(P::IDC_ROI_SERIES), L"");
    EXPECT_FALSE(IsChecked(P::IDC_VISIBLE));
    // Filling and emptying the controls is not an edit: if the page took its own writing into them
    // for the user's, the study would be marked here.
    EXPECT_FALSE(StudyMarked());
}

TEST_F(RoiProperties, TheStructureShowsItsNameSeriesColourAndVolume)
{
    const FakePtr structure = MakeCurrentStructure();
    // The ampersand has to come back single; a page that doubled it to keep it from being read as
    // a mnemonic would fail the text check below.
    structure->name = L"Liver & Spleen";
    structure->volume = 12.345;
    structure->transparency = 0xFF; // the top byte is no part of the colour
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(TextOf(P::IDC_ROI_NAME), L"Liver & Spleen");
    EXPECT_EQ(TextOf(P::IDC_ROI_SERIES), m_series->GetListText(true));
    // Rules out that the line above passes merely because the series' own list text is the
    // placeholder for a missing series.
    EXPECT_NE(TextOf(P::IDC_ROI_SERIES), L"???");
    // The structure stores red in the high byte, 0x112233, while a COLORREF keeps red in the low
    // one, so the expected value is 0x332211 as a number.
    EXPECT_EQ(m_page->GetColorValue(), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(static_cast<CColorButton&>(Control(P::IDC_COLORBUT)).GetColor(), RGB(0x11, 0x22, 0x33));
    EXPECT_EQ(TextOf(P::IDC_STATIC_VOL_VALUE), L"12.3");
    EXPECT_TRUE(IsChecked(P::IDC_VISIBLE));

    // Negative volumes are states, not sizes: -1 shows as 0.0, -2 as Impossible and -3 as question
    // marks. Other values are rounded to one decimal, 1234.56 to 1234.6.
    const struct {
        double volume;
        std::wstring text;
    } volumes[] = {{-1.0, L"0.0"}, {-2.0, L"Impossible"}, {-3.0, L"???"}, {0.0, L"0.0"}, {1234.56, L"1234.6"}};
    for (const auto& c : volumes) {
        SCOPED_TRACE(c.volume);
        structure->volume = c.volume;
        Refresh();
        EXPECT_EQ(TextOf(P::IDC_STATIC_VOL_VALUE), c.text);
    }

    structure->series = nullptr;
    Refresh();
    EXPECT_EQ(TextOf(P::IDC_ROI_SERIES), L"???");
    // RDW_UPDATENOW paints before the call returns, so the picture taken next shows the last
    // refresh.
    m_host.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    qvtest::SaveWhenAsked(m_page->GetSafeHwnd(), "roi-properties-page.png");
}

TEST_F(RoiProperties, TheDisplayModeDecidesWhetherTheOpacityCountsAndIsChosenByItsData)
{
    const FakePtr structure = MakeCurrentStructure();
    ASSERT_TRUE(MakePage());
    const struct {
        int mode;
        const wchar_t* text;
        bool opacity;
    } cases[] = {
        {0, L"Stripes", false},
        {1, L"Solid", false},
        {2, L"Transparent", true},
        {3, L"Transparent with stripes", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        structure->displayMode = c.mode;
        Refresh();
        // The text of the selected item is compared, not its index, because the list's order
        // differs from the numbers of the modes.
        const int selected = Choice(P::IDC_COMBO_DRAW_MODE).GetCurSel();
        EXPECT_EQ(Choice(P::IDC_COMBO_DRAW_MODE).GetLBText(selected), c.text);
        EXPECT_EQ(OpacityStates(), std::vector<bool>(4, c.opacity));
    }

    // The items in their order; choosing one gives the structure its mode.
    const std::vector<int> listed{1, 2, 0, 3};
    // The loop above leaves mode 3, so the choices lead from 3 to 1, 2, 0 and back to 3, and every
    // one is a real change. The recorder and the study's mark are reset each time, so each choice
    // has to set them itself.
    for (int index = 0; index < 4; ++index) {
        SCOPED_TRACE(index);
        m_properties.received.clear();
        m_study->SetModified(false);
        Choose(P::IDC_COMBO_DRAW_MODE, index);
        EXPECT_EQ(structure->displayMode, listed[static_cast<std::size_t>(index)]);
        EXPECT_TRUE(StudyMarked());
        // An ASSERT, because the next line reads the first element and must not run on an empty
        // list.
        ASSERT_EQ(m_properties.received.size(), 1u);
        EXPECT_EQ(m_properties.received[0].first, Address(structure));
    }
    // The page heard its own notification and shows the opacity for the mode chosen last (3).
    EXPECT_EQ(OpacityStates(), std::vector<bool>(4, true));
}

TEST_F(RoiProperties, TheOpacityIsAppliedWhenTheSliderIsReleased)
{
    const FakePtr structure = MakeCurrentStructure();
    // Mode 2 is one of the two modes in which the opacity controls are enabled.
    structure->displayMode = 2;
    ASSERT_TRUE(MakePage());
    EXPECT_EQ(Opacity().GetRangeMin(), 10);
    EXPECT_EQ(Opacity().GetRangeMax(), 90);
    // The fake's byte 0x40 is 64, and 64 of 255 is 25.1 percent, shown as 25.
    EXPECT_EQ(Opacity().GetPos(), 25) << "byte 0x40";

    // Dragging changes nothing yet.
    Slide(60, TB_THUMBTRACK);
    EXPECT_TRUE(m_structures.transparencies.empty());
    EXPECT_TRUE(m_properties.received.empty());

    const struct {
        int position;
        int shown;
        std::uint8_t byte;
    } cases[] = {{50, 50, 128}, {5, 10, 26}, {95, 90, 230}};
    // The structure handler gets the opacity as a fraction and the structure ends up with the
    // byte: position 50 gives 0.5 and 128. Positions outside the range arrive already limited, so
    // 5 is applied as 10, that is 0.1 and 26.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.position);
        m_structures.transparencies.clear();
        m_properties.received.clear();
        // The container's marks add up over the cases, so each one is measured against the count
        // before its own release.
        const int marks = structure->containerMarks;
        Slide(c.position, TB_ENDTRACK);
        ASSERT_EQ(m_structures.transparencies.size(), 1u);
        EXPECT_DOUBLE_EQ(m_structures.transparencies[0], c.shown / 100.0);
        EXPECT_EQ(structure->transparency, c.byte);
        EXPECT_EQ(structure->containerMarks, marks + 1);
        ASSERT_EQ(m_properties.received.size(), 1u);
        EXPECT_EQ(m_properties.received[0].first, Address(structure));
        EXPECT_EQ(Opacity().GetPos(), c.shown);
    }
    EXPECT_FALSE(StudyMarked()) << "the opacity marks the container, not the study";

    // A stored byte the position already stands for leaves the thumb where the user put it,
    // unwritten; a byte of another position moves it there.
    Slide(50, TB_THUMBPOSITION);
    structure->transparency = 128;
    const HWND slider = Opacity().GetSafeHwnd();
    // Installed only after the Slide above, because that helper's SetPos writes a position too and
    // would be counted.
    PositionWriteSpy::Install(slider);
    Refresh();
    EXPECT_EQ(PositionWriteSpy::writes, 0);
    EXPECT_EQ(Opacity().GetPos(), 50);
    // 200 of 255 is 78.4 percent, so the thumb has to go from 50 to 78, with a single write.
    structure->transparency = 200;
    Refresh();
    EXPECT_EQ(PositionWriteSpy::writes, 1);
    // Taken out before the page goes, so the slider runs its own procedure again for the rest of
    // its life.
    PositionWriteSpy::Remove(slider);
    EXPECT_EQ(Opacity().GetPos(), 78);
}

// The template's slider has automatic ticks: one every ten percent from 10 to 90. The skinned
// slider paints no ticks of its own, so the track bar's own painting is asked for and the tick
// columns are counted in the row below the thumb.
TEST_F(RoiProperties, TheOpacitySliderHasATickEveryTenPercent)
{
    MakeCurrentStructure();
    ASSERT_TRUE(MakePage());
    CSliderCtrl& slider = Opacity();
    EXPECT_NE(slider.GetStyle() & TBS_AUTOTICKS, 0u);
    // The whole client area has to be invalid first, since WM_PAINT draws only inside the update
    // region.
    slider.Invalidate(TRUE);
    // DefWindowProc goes to the track bar's original procedure directly and so passes by the
    // skinned painting.
    slider.DefWindowProc(WM_PAINT, 0, 0);
    RECT thumb{};
    slider.SendMessage(TBM_GETTHUMBRECT, 0, reinterpret_cast<LPARAM>(&thumb));
    CRect client;
    slider.GetClientRect(&client);
    int ticks = 0;
    bool inked = false;
    for (int x = 0; x < client.Width(); ++x) {
        const bool ink = uitest::ClientPixel(m_host.GetSafeHwnd(), slider.GetSafeHwnd(), POINT{x, thumb.bottom + 2}) ==
                         GetSysColor(COLOR_BTNTEXT);
        // Only the change from background to ink counts, so a tick several pixels wide is still
        // one tick.
        if (ink && !inked)
            ++ticks;
        inked = ink;
    }
    // From 10 to 90 in steps of ten, both ends included, makes nine.
    EXPECT_EQ(ticks, 9);
}

TEST_F(RoiProperties, TheClosureShowsTheStructuresAndAChoiceGivesItOne)
{
    const FakePtr structure = MakeCurrentStructure();
    ASSERT_TRUE(MakePage());
    const wchar_t* texts[] = {L"Open", L"Closed", L"Open at the top", L"Open at the bottom"};
    // Here, unlike in the display mode list, the item's index is the structure's value.
    for (int closure = 0; closure < 4; ++closure) {
        SCOPED_TRACE(closure);
        structure->closure = closure;
        Refresh();
        const int selected = Choice(P::IDC_COMBO_CLOSURE).GetCurSel();
        EXPECT_EQ(selected, closure);
        EXPECT_EQ(Choice(P::IDC_COMBO_CLOSURE).GetLBText(selected), texts[closure]);
    }
    // The loop left closure 3, so choosing 2 is a real change. The single notification expected
    // below also proves that the four refreshes sent none.
    Choose(P::IDC_COMBO_CLOSURE, 2);
    EXPECT_EQ(structure->closure, 2);
    EXPECT_TRUE(StudyMarked());
    ASSERT_EQ(m_properties.received.size(), 1u);
    EXPECT_EQ(m_properties.received[0].first, Address(structure));
}

TEST_F(RoiProperties, TheVisibleBoxTogglesTheStructureAndFollowsItsFlag)
{
    const FakePtr structure = MakeCurrentStructure();
    ASSERT_TRUE(MakePage());
    EXPECT_TRUE(IsChecked(P::IDC_VISIBLE));
    Click(P::IDC_VISIBLE);
    EXPECT_FALSE(structure->visible);
    EXPECT_FALSE(IsChecked(P::IDC_VISIBLE));
    EXPECT_TRUE(StudyMarked());
    ASSERT_EQ(m_visibility.received.size(), 1u);
    EXPECT_EQ(m_visibility.received[0].first, 0u) << "without arguments";
    Click(P::IDC_VISIBLE);
    EXPECT_TRUE(structure->visible);
    EXPECT_TRUE(IsChecked(P::IDC_VISIBLE));

    // Another window switching the structure: notification 97 brings the box along.
    structure->visible = false;
    // The assignment above leaves the box as it was; the notification alone makes the page read
    // the flag again, as no Refresh follows.
    NotificationManagerHolder::Get().Send(NotificationCode::StructureSelectionChanged);
    EXPECT_FALSE(IsChecked(P::IDC_VISIBLE));
}

TEST_F(RoiProperties, TheColourDialogStartsAtTheStructuresColourAndOkStoresTheChosenOne)
{
    const FakePtr structure = MakeCurrentStructure();
    ASSERT_TRUE(MakePage());
    // The user picks a basic colour with red, green and blue all different, so that a swap that
    // went wrong shows.
    const int pick = roitest::BasicColourOfDistinctChannels();
    // A negative index would mean that no suitable colour was found, and the table must not be
    // read with it.
    ASSERT_GE(pick, 0);
    const COLORREF picked = CColorDialog::BasicColours()[static_cast<std::size_t>(pick)];
    // Turns the COLORREF into the structure's order, red in bits 16 to 23: RGB(0x11, 0x22, 0x33)
    // would become 0x112233.
    const std::uint32_t pickedRgb =
        (std::uint32_t{GetRValue(picked)} << 16) | (std::uint32_t{GetGValue(picked)} << 8) | GetBValue(picked);
    struct Case {
        const char* what;
        bool ok;
        std::uint32_t stored;
    };
    // The cancelled case has to come first: it leaves colour, study and recorder untouched, so the
    // second dialog starts at 0x112233 again and the counts need no reset in between.
    const Case cases[] = {{"cancelled", false, 0x112233}, {"a basic colour chosen", true, pickedRgb}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COLORREF initial = 0;
        DWORD flags = 0;
        // The answerer has to be in place before the click, because the dialog runs modally inside
        // it and the click returns only once the dialog is closed.
        platform::RegisterCommonDialogAnswerer([&](platform::CommonDialogSession& session) {
            initial = session.Colour();
            flags = session.Flags();
            if (!c.ok) {
                session.PressCancel();
                return;
            }
            EXPECT_TRUE(session.ChooseBasicColour(pick));
            EXPECT_TRUE(session.PressOK());
        });
        Click(P::IDC_COLORBUT);
        // The answerer refers to variables of this loop pass, so it is replaced by an empty one
        // before they go out of scope.
        platform::RegisterCommonDialogAnswerer({});
        EXPECT_EQ(initial, RGB(0x11, 0x22, 0x33));
        EXPECT_EQ(flags & (CC_SOLIDCOLOR | CC_ANYCOLOR), static_cast<DWORD>(CC_SOLIDCOLOR | CC_ANYCOLOR));
        EXPECT_EQ(structure->color, c.stored);
        EXPECT_EQ(m_page->GetColorValue(), ColorOfArgb(c.stored));
        EXPECT_EQ(StudyMarked(), c.ok);
        ASSERT_EQ(m_properties.received.size(), c.ok ? 1u : 0u);
        if (c.ok) {
            EXPECT_EQ(m_properties.received[0].first, Address(structure));
        }
    }
    EXPECT_EQ(static_cast<CColorButton&>(Control(P::IDC_COLORBUT)).GetColor(), picked);
}

TEST_F(RoiProperties, TheSpinStepsTheResolutionByATenthAndRecomputesAStructureWithContours)
{
    const FakePtr structure = MakeCurrentStructure();
    structure->resolutionMode = 1;
    ASSERT_TRUE(MakePage());
    // `changes` tells whether the value after the limits differs from the one before. 1.0 stepped
    // down stays 1.0, so nothing happens, while 20.0 becomes 18.0, is limited to 15.0 and counts
    // as a change.
    const struct {
        double resolution;
        int delta;
        bool contours;
        double stepped;
        const wchar_t* text;
        bool changes;
    } cases[] = {
        {15.0, 1, true, 13.5, L"13.5", true},   {1.0, -1, true, 1.1, L"1.1", true},
        {2.0, 1, false, 1.8, L"1.8", true},     {1.0, 1, true, 1.0, L"1.0", false},
        {15.0, -1, true, 15.0, L"15.0", false}, {20.0, 1, true, 15.0, L"15.0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.resolution) + " " + std::to_string(c.delta));
        structure->resolution = c.resolution;
        structure->hasContours = c.contours;
        structure->recomputations = 0;
        structure->containerMarks = 0;
        m_contours.received.clear();
        Refresh();
        // The answer is 1 even when the value stays at a limit.
        EXPECT_EQ(Spin(c.delta), 1) << "the spin's own position stays";
        EXPECT_DOUBLE_EQ(structure->resolution, c.stepped);
        EXPECT_EQ(TextOf(P::IDC_PRECISION), c.text);
        EXPECT_EQ(structure->containerMarks, c.changes ? 1 : 0);
        EXPECT_EQ(m_contours.received.size(), c.changes ? 1u : 0u);
        // Recomputing needs both a changed value and contours: the step from 2.0 to 1.8 without
        // contours marks the container and notifies, but recomputes nothing.
        EXPECT_EQ(structure->recomputations, c.changes && c.contours ? 1 : 0);
    }
    // A step recomputes a structure with contours, whose volume is then being computed, or
    // cannot be had without a series; the page shows it at once.
    const struct {
        bool series;
        const wchar_t* volume;
    } recomputed[] = {{true, L"Impossible"}, {false, L"???"}};
    for (const auto& c : recomputed) {
        SCOPED_TRACE(c.series);
        structure->series = c.series ? m_series : nullptr;
        structure->resolution = 2.0;
        structure->hasContours = true;
        structure->volume = 12.0;
        Refresh();
        // The old volume is seen on the page first, so the text after the step cannot be left over
        // from the case before. No Refresh follows the step; the page has to update itself.
        EXPECT_EQ(TextOf(P::IDC_STATIC_VOL_VALUE), L"12.0");
        Spin(1);
        EXPECT_EQ(TextOf(P::IDC_STATIC_VOL_VALUE), c.volume);
    }
    structure->series = m_series;

    // A value from the structure outside the range shows as it is.
    structure->resolution = 0.25;
    Refresh();
    EXPECT_EQ(TextOf(P::IDC_PRECISION), L"0.2");
}

TEST_F(RoiProperties, SwitchingToAutomaticRecomputesOnlyWhenTheValueChanges)
{
    const FakePtr structure = MakeCurrentStructure();
    ASSERT_TRUE(MakePage());
    struct Case {
        const char* what;
        int mode;
        double automatic;
        bool contours;
        int newMode;
        double resolution;
        int recomputations;
    };
    // The modes are 1 for manual, 2 for automatic and 0 for no resolution, which a click leaves at
    // 0. Each case starts at 2.0: going automatic takes the automatic value, 3.5 in the first
    // case, while going back to manual keeps 2.0 and ignores the 9.0.
    const Case cases[] = {
        {"manual to a different automatic value", 1, 3.5, true, 2, 3.5, 1},
        {"manual to the same automatic value", 1, 2.0, true, 2, 2.0, 0},
        {"a different value without contours", 1, 4.0, false, 2, 4.0, 0},
        {"automatic to manual keeps the value", 2, 9.0, true, 1, 2.0, 0},
        {"no resolution", 0, 3.0, true, 0, 2.0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        structure->resolutionMode = c.mode;
        structure->resolution = 2.0;
        structure->automaticResolution = c.automatic;
        structure->hasContours = c.contours;
        structure->recomputations = 0;
        structure->seriesLookupResets = 0;
        m_study->SetModified(false);
        m_contours.received.clear();
        Refresh();
        Click(P::IDC_BTN_AUTO_VOXELSIZE);
        EXPECT_EQ(structure->resolutionMode, c.newMode);
        EXPECT_DOUBLE_EQ(structure->resolution, c.resolution);
        EXPECT_EQ(structure->recomputations, c.recomputations);
        // The lookup reset, the study's mark and the contours notification come with every click,
        // even if the value stays the same; a spin step without a change, by contrast, sends
        // nothing.
        EXPECT_EQ(structure->seriesLookupResets, 1);
        EXPECT_TRUE(StudyMarked());
        ASSERT_EQ(m_contours.received.size(), 1u);
        EXPECT_EQ(m_contours.received[0].first, Address(structure));
        EXPECT_EQ(IsChecked(P::IDC_BTN_AUTO_VOXELSIZE), c.newMode == 2);
        // Only mode 0 disables the edit; in automatic mode it stays enabled although the spin is
        // hidden.
        EXPECT_EQ(IsEnabled(P::IDC_PRECISION), c.newMode != 0);
    }
}

TEST_F(RoiProperties, InAutomaticModeTheEditTakesTheSpinsPlaceAndGivesItBackInManual)
{
    const FakePtr structure = MakeCurrentStructure();
    structure->resolutionMode = 1;
    ASSERT_TRUE(MakePage());
    // Both places are taken in manual mode, before the page moves anything, and serve as the
    // reference for all the checks below.
    const CRect manualEdit = WindowRectOf(P::IDC_PRECISION);
    const CRect spin = WindowRectOf(P::IDC_SPIN_PRECISION);
    ASSERT_TRUE(IsShown(P::IDC_SPIN_PRECISION));
    EXPECT_EQ(manualEdit.right, spin.left) << "the spin stands right beside its edit";

    structure->resolutionMode = 2;
    Refresh();
    EXPECT_FALSE(IsShown(P::IDC_SPIN_PRECISION));
    CRect both;
    // Edit and spin touch, so their union is the edit widened to the spin's right edge.
    both.UnionRect(&manualEdit, &spin);
    EXPECT_EQ(WindowRectOf(P::IDC_PRECISION), both);
    // Refreshing again changes nothing more.
    Refresh();
    // A page that widened the edit from its present place at each refresh would have grown it a
    // second time here.
    EXPECT_EQ(WindowRectOf(P::IDC_PRECISION), both);

    structure->resolutionMode = 1;
    Refresh();
    EXPECT_TRUE(IsShown(P::IDC_SPIN_PRECISION));
    // The edit has to return to exactly its first place, with nothing left over from the widening.
    EXPECT_EQ(WindowRectOf(P::IDC_PRECISION), manualEdit);
    EXPECT_EQ(WindowRectOf(P::IDC_SPIN_PRECISION), spin);
}

}
