// The value ratio's window as the thread's value ratio opens it over two rectangles on image
// views of pydicom's CT_small: the percentage it shows and copies, the statistic chosen with its
// choice button and stored, Ctrl+C only while its frame is active, the close box that ends the
// ratio (the regions' label boxes drawn as before it began), its system menu, its context menu,
// its size, its font and its receiver map.
#include "app/core/CQuenryApp.h"
#include "app/notify/CNotificationManager.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "measurements/manager/CMeasurementManager.h"
#include "measurements/manager/CMeasurementValueRatioWnd.h"
#include "measurements/manager/ThreadValueRatio.h"
#include "measurements/manager/ValueRatioWindowMaker.h"
#include "measurements/objects/RegionValueKeys.h"
#include "platform/display/DisplayHeadless.h"
#include "platform/display/DisplayHost.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdi/SystemCursors.h"
#include "platform/resources/ImageResources.h"
#include "platform/window/WindowClass.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "platform/window/ClipboardFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "settings/DisplayServices.h"
#include "settings/DynamicTextFonts.h"
#include "settings/DynamicTexts.h"
#include "settings/GeneralTextSettings.h"
#include "settings/MammographyDisplaySettings.h"
#include "settings/Profile.h"
#include "tests/MenuScript.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/app/ReceiverMapTable.h"
#include "frames/neighbours/WorkingAreas.h"
#include "tests/frames/fakes/FakeWorkingArea.h"
#include "tests/measurements/manager/RegisteredMeasurements.h"
#include "tests/measurements/valueratio/ValueRatioScene.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/dialogs/FlatDialogFixture.h"
#include "tests/workspace/ThreadFrame.h"
#include "ui/controls/CSkinnedControlColors.h"
#include "ui/controls/ControlColorQueries.h"
#include "views/drawers/ResourceText.h"
#include "workspace/panes/CMultipleViewPane.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace valueratiownd_tests {

using valueratiotest::ImagePtr;
using valueratiotest::Region;
using valueratiotest::RegionPtr;

constexpr double kMissing = kMissingMeasurementValue;

// The clipboard's Unicode text; "(none)" when it holds none.
std::wstring ClipboardText()
{
    // An empty result is turned into a text none of these tests expects, so an empty clipboard
    // shows up in the comparison instead of ending the test.
    return platform::TakeClipboardText(nullptr).value_or(L"(none)");
}

// The tests put a marker such as "before" here, so that a copy that should not happen can be told
// from one that did: the marker is still there afterwards. The assertion inside ends this helper,
// not the calling test, which goes on with the failure recorded.
void PutOnClipboard(const std::wstring& text)
{
    ASSERT_TRUE(platform::PutClipboardText(nullptr, text));
}

using flatdialogtest::PointParameter;

// Expected names are loaded from the string resources, so the comparisons follow the resource
// texts instead of repeating them.
std::wstring StatisticName(UINT text)
{
    return views::resourcetext::LoadString(text);
}

// Fixture for a ratio that belongs to the thread and therefore outlives a single test. What a test
// changes in it and in the stored statistic is undone in TearDown. Tests open the window through
// Open and feed it values with the scene's Announce.
class ValueRatioWindow : public valueratiotest::TwoRegionsScene {
public:
    void SetUp() override
    {
        // Read before anything else runs, as Open overwrites this setting and TearDown has to put
        // the user's value back.
        m_storedStatistic = Settings::GetValueRatio();
        TwoRegionsScene::SetUp();
        PutOnClipboard(L"before");
    }
    void TearDown() override
    {
        // The ratio is stopped first, while the scene's views and the window maker still exist:
        // the fixture's members are destroyed after TearDown. The statistic is restored only once
        // no ratio window is open, and the messages left in the queue are handled here so that
        // they don't reach the next test.
        measurements::GetThreadValueRatio().Stop();
        Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(m_storedStatistic);
        qvtest::DrainQueue();
    }

    // The thread's ratio over A and B, its window open at (300, 200), with the statistic stored
    // first.
    CMeasurementValueRatioWnd* Open(int storedStatistic)
    {
        // The statistic has to be stored before the regions are picked, because the window takes
        // its starting statistic from the setting when it opens. Stored afterwards, it would not
        // select what the test asked for.
        Settings::SetMeasurementsSettingsAllValueRatioDlgValueRatio(storedStatistic);
        Pick(Ratio(), Region(a, first), Region(b, second));
        // The cast gives null when no window was opened or it is of another class, which is why
        // callers assert the result before using it. The pointer is borrowed: stopping the ratio
        // or closing the window ends its use.
        return dynamic_cast<CMeasurementValueRatioWnd*>(Ratio().GetWindow());
    }

    // Gives the same object on each call within the thread, so a test that opens a second window
    // must stop the ratio first.
    static CMeasurementValueRatio& Ratio() { return measurements::GetThreadValueRatio(); }

    // Declared before the override that is built from it. Members are destroyed in reverse order,
    // so the override ends while the maker still exists.
    measurements::ValueRatioWindowMaker maker;
    app::ServiceOverride<measurements::ValueRatioWindowFactory> makerOverride =
        measurements::OverrideValueRatioWindowFactory(maker);

private:
    int m_storedStatistic = 3;
};

TEST_F(ValueRatioWindow, OpensAsAToolWindowOwnedByThePaneAtTheCursor)
{
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionMaximumKey);
    ASSERT_NE(window, nullptr);
    const HWND handle = window->GetSafeHwnd();
    ASSERT_NE(::IsWindow(handle), FALSE);
    EXPECT_NE(::IsWindowVisible(handle), FALSE);
    // Two kinds of owner are checked in this test. This one is the MFC owner, the ratio itself;
    // the owner the window system knows, further down, is the pane that holds B's view.
    EXPECT_EQ(window->GetOwner(), &Ratio());
    EXPECT_FALSE(window->IsInMammography());
    EXPECT_NE(window->GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    EXPECT_EQ(window->GetStyle() & WS_SYSMENU, static_cast<DWORD>(WS_SYSMENU));
    wchar_t className[256] = {};
    ASSERT_GT(::GetClassNameW(handle, className, 256), 0);
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof(windowClass);
    ASSERT_NE(::GetClassInfoExW(nullptr, className, &windowClass), FALSE);
    EXPECT_NE(windowClass.style & CS_SAVEBITS, 0u);
    EXPECT_EQ(windowClass.hCursor, ::LoadCursorW(nullptr, IDC_ARROW));
    ASSERT_NE(second->GetPane(), nullptr);
    // The system keeps an owned window above its owner and destroys it along with it, so this link
    // ties the ratio's window to B's pane.
    EXPECT_EQ(::GetWindow(handle, GW_OWNER), second->GetPane()->GetSafeHwnd());
    std::wstring caption;
    window->GetWindowText(caption);
    EXPECT_EQ(caption, StatisticName(IDS_VALUE_RATIO) + L" A/B");
    CRect placed;
    window->GetWindowRect(&placed);
    // The flat frame grows around the client area the window was made with.
    EXPECT_NEAR(placed.left, 300, 4);
    EXPECT_NEAR(placed.top, 200, 4);
    EXPECT_EQ(window->GetChoiceButton().GetDlgCtrlID(), 61320);
    EXPECT_EQ(window->GetValueLabel().GetDlgCtrlID(), 0xFFFF);
}

TEST_F(ValueRatioWindow, ShowsThePercentagePaddedAndCopiesItWithoutThePadding)
{
    // The number takes at least five places: 1 / 20 is 5.00 percent, four characters, and gets one
    // space in front, while 123.456 / 10 is 1234.56 percent and needs none. The copied text drops
    // that space. An area of 0 in B can't be divided by, so question marks stand for the number
    // and are copied as they are.
    const struct {
        const char* what;
        double a;
        double b;
        const wchar_t* shown;
        const wchar_t* copied;
    } rows[] = {
        {"a ratio of 0.05", 1.0, 20.0, L" 5.00 %", L"5.00 %"},
        {"a ratio of 12.3456", 123.456, 10.0, L"1234.56 %", L"1234.56 %"},
        {"an area of 0 in B gives no ratio", 2.0, 0.0, L"??? %", L"??? %"},
    };
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionAreaKey);
    ASSERT_NE(window, nullptr);
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // The same window serves all rows, so each pair of values must replace the text of the row
        // before. Between the two announcements the window holds A's new value with B's old one;
        // the text is read only after both.
        Announce(a, first, {{measurements::kRegionAreaKey, row.a}});
        Announce(b, second, {{measurements::kRegionAreaKey, row.b}});
        EXPECT_EQ(window->GetValueText(), row.shown);
        std::wstring label;
        window->GetValueLabel().GetWindowText(label);
        EXPECT_EQ(label, row.shown);
        // The marker is put back in each row, so that the text found afterwards comes from this
        // row's copy.
        PutOnClipboard(L"before");
        window->CopyValue();
        EXPECT_EQ(ClipboardText(), row.copied);
    }
}

TEST_F(ValueRatioWindow, ANewValueRepaintsTheViewsOfBothRegions)
{
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionAreaKey);
    ASSERT_NE(window, nullptr);
    Announce(a, first, {{measurements::kRegionAreaKey, 1.0}});
    // Opening the window and giving A its first value may leave paint messages waiting. They are
    // handled before the views are validated, so that an update region found later comes from B's
    // new value.
    qvtest::DrainQueue();
    for (CImageView* view : {first, second})
        ASSERT_NE(::ValidateRect(view->GetSafeHwnd(), nullptr), FALSE);
    // Only B's value changes, yet both views must be repainted, since the ratio appears at both
    // regions. 1 / 4 gives 25.00 percent, which fills the five places and has no space in front.
    Announce(b, second, {{measurements::kRegionAreaKey, 4.0}});
    ASSERT_EQ(window->GetValueText(), L"25.00 %");
    RECT update{};
    // A nonzero result means the update region isn't empty, so the view still waits for a repaint.
    // The queue must not be drained between the announcement and this check, or the painting would
    // have emptied the region.
    EXPECT_NE(::GetUpdateRect(first->GetSafeHwnd(), &update, FALSE), FALSE) << "A's view";
    EXPECT_NE(::GetUpdateRect(second->GetSafeHwnd(), &update, FALSE), FALSE) << "B's view";

    // The same text again repaints nothing.
    for (CImageView* view : {first, second})
        ASSERT_NE(::ValidateRect(view->GetSafeHwnd(), nullptr), FALSE);
    // The values are unchanged, so the text comes out as "25.00 %" again and the update region
    // stays empty. Repainting on each call instead would redraw the views without need.
    window->UpdateValue();
    EXPECT_EQ(::GetUpdateRect(first->GetSafeHwnd(), &update, FALSE), FALSE);
}

TEST_F(ValueRatioWindow, ChoosingTheMeanShowsItStoresItAndTheNextWindowStartsWithIt)
{
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionAreaKey);
    ASSERT_NE(window, nullptr);
    // The mean of 0 HU in A is chosen on purpose: divided as it stands it would give 0 percent.
    // Counted from air at -1000 HU, the means are 0 + 1000 and 1000 + 1000, and 1000 / 2000 gives
    // the 50.00 percent expected below.
    Announce(a, first, {{measurements::kRegionAreaKey, 1.0}, {measurements::kRegionMeanKey, 0.0}});
    Announce(b, second, {{measurements::kRegionAreaKey, 20.0}, {measurements::kRegionMeanKey, 1000.0}});
    ASSERT_EQ(window->GetValueText(), L" 5.00 %");

    // The arrow keys walk the button's items as the user would, from the size to the mean.
    CValueRatioChoiceButton& button = window->GetChoiceButton();
    for (int step = 0; step < 4; ++step)
        button.SendMessage(WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(button.GetCurSel(), measurements::kRegionMeanKey);
    EXPECT_EQ(window->GetStatistic(), measurements::kRegionMeanKey);
    // CT_small is in HU: the means are 1000 and 2000 above air.
    EXPECT_EQ(window->GetValueText(), L"50.00 %");
    // The choice is checked in both its forms: the word kept in the profile and the number the
    // settings make of it.
    EXPECT_EQ(Profile::ReadString(L"Measurements settings\\All\\ValueRatioDlg", L"ValueRatio"), L"MEAN_VALUE");
    EXPECT_EQ(Settings::GetValueRatio(), 4);

    // The second window is opened by picking the regions directly. Open would store a statistic of
    // its own first, and the test could no longer tell whether the user's choice had been kept.
    Ratio().Stop();
    Pick(Ratio(), Region(a, first), Region(b, second));
    auto* next = dynamic_cast<CMeasurementValueRatioWnd*>(Ratio().GetWindow());
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->GetStatistic(), measurements::kRegionMeanKey);
    EXPECT_EQ(next->GetChoiceButton().GetCurSel(), measurements::kRegionMeanKey);
}

// Returns a zeroed description when there is no font, with the failure recorded. Non-fatal checks
// are needed here because a fatal one can't be used in a function that returns a value.
LOGFONTW DescriptionOf(HFONT font)
{
    LOGFONTW description{};
    EXPECT_NE(font, nullptr);
    if (font != nullptr) {
        EXPECT_EQ(::GetObjectW(font, sizeof(description), &description), static_cast<int>(sizeof(description)));
    }
    return description;
}

TEST_F(ValueRatioWindow, TheChoiceButtonKeepsTheWindowsFontAfterEachChoice)
{
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionAreaKey);
    ASSERT_NE(window, nullptr);
    // The description is copied before the first choice, so later comparisons are made with the
    // font as it was then, not with whatever the window may hold by that time.
    const LOGFONTW given = DescriptionOf(window->GetFont());
    CValueRatioChoiceButton& button = window->GetChoiceButton();
    // Three choices in a row, of which the last undoes the second: the selection ends one item
    // below the area, on the perimeter. The font is checked after each, since a single change of
    // selection could be enough to lose it.
    for (const UINT key : {VK_DOWN, VK_DOWN, VK_UP}) {
        button.SendMessage(WM_KEYDOWN, key, 0);
        SCOPED_TRACE(button.GetCurSel());
        const LOGFONTW used = DescriptionOf(button.GetFontInUse());
        EXPECT_EQ(used.lfHeight, given.lfHeight);
        // The views end at the terminating zero, so whatever lies behind it in the fixed-size name
        // arrays plays no part in the comparison.
        EXPECT_TRUE(std::u16string_view(used.lfFaceName) == std::u16string_view(given.lfFaceName));
    }
    EXPECT_EQ(button.GetCurSel(), measurements::kRegionPerimeterKey);
}

TEST_F(ValueRatioWindow, AStoredStatisticItDoesNotOfferOpensOnTheMaximumInTheWindowAndTheLabelBoxes)
{
    managertest::RegisteredMeasurements registered;
    ASSERT_NE(registered.manager, nullptr);
    // Stored values 7 and 6 are not among the button's items and fall back to the maximum; 5 and 0
    // are, and open as stored. The last two rows show that the fallback does not touch a statistic
    // the window does offer.
    const struct {
        const char* what;
        int stored;
        int shown;
        UINT name;
    } rows[] = {
        {"SLAB", 7, measurements::kRegionMaximumKey, IDS_VALUERATIO_MAX},
        {"VALUE", 6, measurements::kRegionMaximumKey, IDS_VALUERATIO_MAX},
        {"STD_DEV", 5, measurements::kRegionDeviationKey, IDS_VALUERATIO_STDDEV},
        {"SIZE", 0, measurements::kRegionAreaKey, IDS_VALUERATIO_SIZE},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CMeasurementValueRatioWnd* window = Open(row.stored);
        ASSERT_NE(window, nullptr);
        // The fallback applies to what is shown, not to the setting: after opening on the maximum
        // with 7 stored, the setting still reads 7. Only a choice by the user stores a new one.
        EXPECT_EQ(Settings::GetValueRatio(), row.stored);
        EXPECT_EQ(window->GetStatistic(), row.shown);
        // The button reads the statistic's name with a colon.
        std::wstring text;
        window->GetChoiceButton().GetWindowText(text);
        EXPECT_EQ(text, StatisticName(row.name) + L":");
        // The regions' label boxes name the same statistic with the same value.
        ASSERT_NE(window->GetValueText(), L"??? %");
        // The manager builds its text apart from the window, so both must apply the same fallback.
        // The assertion before this makes sure that a real percentage is compared and not two
        // texts of question marks.
        EXPECT_EQ(registered.manager->FormatValueRatioText(),
                  L"A/B: " + StatisticName(row.name) + L": " + window->GetValueText());
        // Ends this row's window, so that the next Open makes a new one that reads the next stored
        // statistic.
        Ratio().Stop();
    }
}

// A value ratio window as it is made with the "FlatWindow" setting off: with the system's frame.
class SystemFramedWindow : public CMeasurementValueRatioWnd {
public:
    using CMeasurementValueRatioWnd::CMeasurementValueRatioWnd;

protected:
    // Answers the same whatever the setting says, so the test gets a system frame without changing
    // the user's settings.
    void ApplyFlatSettings() override { SetFlatWanted(false); }
};

// The parameter is true for the flat frame and false for the system's. The rule for Ctrl+C has to
// hold for both, as the window must know from either frame whether its caption is active.
class ValueRatioWindowKeys : public ValueRatioWindow, public ::testing::WithParamInterface<bool> {};

TEST_P(ValueRatioWindowKeys, CtrlCCopiesOnlyWhileTheWindowsFrameIsActive)
{
    const bool flat = GetParam();
    CMeasurementValueRatioWnd* opened = Open(measurements::kRegionAreaKey);
    ASSERT_NE(opened, nullptr);
    Announce(a, first, {{measurements::kRegionAreaKey, 1.0}});
    Announce(b, second, {{measurements::kRegionAreaKey, 20.0}});
    // Constructed for both parameters but given a window only for the system frame. With the flat
    // frame it stays without a handle, and the opened window is the one tested.
    SystemFramedWindow systemFramed(&Ratio(), false);
    CMeasurementValueRatioWnd* window = opened;
    if (!flat) {
        // The opened window stays inactive and leaves the keys to the other.
        opened->SendMessage(WM_NCACTIVATE, FALSE, 0);
        ASSERT_TRUE(systemFramed.CreateEx(WS_EX_TOOLWINDOW, nullptr, L"Value ratio",
                                          WS_CAPTION | WS_SYSMENU | WS_VISIBLE, 300, 200, 150, 60, nullptr, nullptr));
        window = &systemFramed;
    }
    ASSERT_EQ(window->IsFlatFrame(), flat);
    const struct {
        const char* what;
        bool active;
        bool control;
        UINT_PTR key;
        INT_PTR answer;
        const wchar_t* clipboard;
    } rows[] = {
        {"active, Ctrl+C", true, true, 'C', 0, L"5.00 %"},
        {"inactive, Ctrl+C", false, true, 'C', 1, L"before"},
        {"active, C alone", true, false, 'C', 1, L"before"},
        {"active, Ctrl+V", true, true, 'V', 1, L"before"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PutOnClipboard(L"before");
        // The message is sent straight to the window, which sets its caption state without moving
        // the real activation. The assertion after it makes sure the state was taken over before
        // the key is tried.
        window->SendMessage(WM_NCACTIVATE, row.active ? TRUE : FALSE, 0);
        ASSERT_EQ(window->IsCaptionActive(), row.active);
        if (row.control)
            qvtest::DeliverKey(platform::InputKind::KeyDown, VK_LCONTROL);
        // GetKeyState has its high bit set while a key is down, which makes the result negative.
        // This confirms that the delivered left Ctrl counts as Ctrl before the window is asked
        // about it.
        ASSERT_EQ(::GetKeyState(VK_CONTROL) < 0, row.control);
        // An answer of 1 from every receiver lets the key go on to the next one.
        EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::KeyPressed, row.key, 0), row.answer);
        // Ctrl is released in the same row. Left down, it would turn the row with C alone into
        // another Ctrl+C.
        if (row.control)
            qvtest::DeliverKey(platform::InputKind::KeyUp, VK_LCONTROL);
        EXPECT_EQ(ClipboardText(), row.clipboard);
    }
}

INSTANTIATE_TEST_SUITE_P(ValueRatioWindowFrames, ValueRatioWindowKeys, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& flat) {
                             return flat.param ? "FlatFrame" : "SystemFrame";
                         });

TEST_F(ValueRatioWindow, TheContextMenusCopyItemCopiesTheValue)
{
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionAreaKey);
    ASSERT_NE(window, nullptr);
    Announce(a, first, {{measurements::kRegionAreaKey, 1.0}});
    Announce(b, second, {{measurements::kRegionAreaKey, 20.0}});
    const struct {
        const char* what;
        // The keys pressed in the open menu: Down moves to the first item and Enter chooses it,
        // while Escape closes the menu without a choice and must leave the marker on the
        // clipboard.
        std::vector<UINT> keys;
        const wchar_t* clipboard;
    } rows[] = {
        {"copy chosen", {VK_DOWN, VK_RETURN}, L"5.00 %"},
        {"cancelled", {VK_ESCAPE}, L"before"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        PutOnClipboard(L"before");
        std::vector<qvtest::MenuStep> steps;
        for (const UINT key : row.keys)
            steps.emplace_back([key](HWND) { qvtest::InjectKey(key); });
        // The script must be in place before the message is sent: the menu runs its own message
        // loop inside that call, so the test can't press keys itself until the menu has closed.
        qvtest::MenuScript script(steps);
        CRect placed;
        window->GetWindowRect(&placed);
        // The position in this message is in screen coordinates, hence the point is counted from
        // the window's rectangle on the screen.
        window->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(window->GetSafeHwnd()),
                            PointParameter(placed.left + 20, placed.top + 40));
        EXPECT_FALSE(script.UsedUp());
        EXPECT_EQ(ClipboardText(), row.clipboard);
    }
}

TEST_F(ValueRatioWindow, ItsSystemMenuHoldsOnlyMoveAndClose)
{
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionAreaKey);
    ASSERT_NE(window, nullptr);
    // FALSE asks for the window's own copy of the menu as it now is. TRUE would reset it to the
    // standard menu and undo the very change being tested.
    const HMENU menu = ::GetSystemMenu(window->GetSafeHwnd(), FALSE);
    ASSERT_NE(menu, nullptr);
    std::vector<UINT> commands;
    for (int index = 0; index < ::GetMenuItemCount(menu); ++index) {
        // A separator has the id 0 and is passed over, so the check is about commands and their
        // order, not about lines between them. An item that opens a submenu would give -1 and fail
        // the comparison.
        const UINT id = ::GetMenuItemID(menu, index);
        if (id != 0)
            commands.push_back(id);
    }
    EXPECT_EQ(commands, (std::vector<UINT>{SC_MOVE, SC_CLOSE}));
}

// The width of the text as the window measures it, with its font on the value label.
int TextWidth(CMeasurementValueRatioWnd& window, const std::wstring& text)
{
    // DT_CALCRECT measures without drawing, so the label's picture is not touched. The font has to
    // be selected first, as a new device context would measure with its default font, and the
    // previous one is put back before the context is released.
    CClientDC dc(&window.GetValueLabel());
    const HGDIOBJ previous = dc.SelectObject(static_cast<HGDIOBJ>(window.GetFont()));
    RECT rect{0, 0, 0, 0};
    ::DrawTextW(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &rect,
                DT_CALCRECT | DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER | DT_CENTER);
    dc.SelectObject(previous);
    return rect.right - rect.left;
}

TEST_F(ValueRatioWindow, IsAtLeastTheCaptionsMinimumWidthAndFitsItsTexts)
{
    // The first row has a short text, so the caption's minimum decides the width; in the second,
    // the name and the value together need more than that. Each row opens its own window, so that
    // no width is carried over from the other.
    const struct {
        const char* what;
        int statistic;
        double a;
        double b;
        bool atMinimum;
    } rows[] = {
        {"a short name without a ratio is narrower than the caption", measurements::kRegionAreaKey, 2.0, 0.0, true},
        {"a long name with a long value is wider", measurements::kRegionDeviationKey, 1234567.0, 0.01, false},
    };
    // The cast drops the fraction: a scale of 1.25 gives 7.5 and so a margin of 7. The window's
    // positions are compared exactly, so the rounding here has to match its own.
    const int margin = static_cast<int>(6.0 * Settings::GetDisplayScale());
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        CMeasurementValueRatioWnd* window = Open(row.statistic);
        ASSERT_NE(window, nullptr);
        Announce(a, first, {{row.statistic, row.a}});
        Announce(b, second, {{row.statistic, row.b}});
        // As the measured values' change is announced to the thread.
        EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::MeasuredValuesChanged, 0, 0), 1);
        const int minimum = window->GetCaptionMinWidth();
        ASSERT_GT(minimum, 0);
        CRect placed;
        window->GetWindowRect(&placed);
        CRect client;
        window->GetClientRect(&client);
        CRect button;
        window->GetChoiceButton().GetWindowRect(&button);
        // GetWindowRect gives screen coordinates. Both children are converted to the window's
        // client area, where the margins are counted.
        window->ScreenToClient(&button);
        CRect value;
        window->GetValueLabel().GetWindowRect(&value);
        window->ScreenToClient(&value);
        EXPECT_EQ(button.TopLeft(), CPoint(margin, margin));
        // The value begins where the button ends, with no gap, and reaches to the right margin.
        // Any spare width therefore goes to the value and not to the button.
        EXPECT_EQ(value.left, button.right);
        EXPECT_EQ(value.right, client.right - margin);
        EXPECT_LE(button.bottom, client.bottom);
        const int textWidth = TextWidth(*window, window->GetValueText());
        if (row.atMinimum) {
            EXPECT_EQ(window->GetValueText(), L"??? %");
            EXPECT_EQ(placed.Width(), minimum);
            EXPECT_GT(value.Width(), textWidth) << "the value takes the room the caption needs";
        } else {
            EXPECT_GT(placed.Width(), minimum);
            // Above the minimum the window is made to measure, so the label is exactly as wide as
            // its text. A wider one would mean that the window is larger than its texts need.
            EXPECT_EQ(value.Width(), textWidth);
        }
        Ratio().Stop();
    }
}

TEST_F(ValueRatioWindow, TheChoiceButtonIsPlainTextUnlessHot)
{
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionMeanKey);
    ASSERT_NE(window, nullptr);
    // Null when the display in use is not the headless one; the pixels can't be read back then,
    // and the test is skipped rather than failed.
    auto display = std::dynamic_pointer_cast<platform::DisplayHeadless>(platform::GetDisplayHost());
    if (!display)
        GTEST_SKIP() << "the pixels are read back from the headless display";
    CValueRatioChoiceButton& button = window->GetChoiceButton();
    std::wstring text;
    button.GetWindowText(text);
    EXPECT_EQ(text, StatisticName(IDS_VALUERATIO_MEAN) + L":");

    // The button's left edge, half-way down, in the window's coordinates: a frame line when the
    // button shows as one.
    CRect placed;
    button.GetWindowRect(&placed);
    CRect window_;
    window->GetWindowRect(&window_);
    // Both points are counted from the window's outer top left corner, frame included, by
    // subtracting its screen position. Client coordinates would be off by the frame's width.
    const POINT edge{placed.left - window_.left, (placed.top + placed.bottom) / 2 - window_.top};
    const POINT corner{placed.left - window_.left + 1, placed.top - window_.top + 1};
    // Redraws the window and its children at once before reading, so a change of state just made
    // is in the pixel. The colour starts as CLR_INVALID, so a failed read can't pass for a drawn
    // colour.
    const auto pixel = [&](POINT at) {
        window->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
        COLORREF read = CLR_INVALID;
        EXPECT_TRUE(display->ReadWindowPixel(window->GetSafeHwnd(), at, read));
        return read;
    };
    // The plain face lies on the window's own background: no box around the name.
    const COLORREF background = GetControlBackgroundColor(window);
    EXPECT_EQ(pixel(edge), background) << "no frame";
    EXPECT_EQ(pixel(corner), background) << "no face";
    EXPECT_EQ(pixel(POINT{edge.x - 1, edge.y}), background) << "the window beside the button";
    // The name is written in the normal text colour.
    const COLORREF textColour = GetControlStateColor(&button, 1, kNoControlColor, kNoControlColor);
    // The search below looks for this colour, and if it equalled the background it would succeed
    // on an empty button.
    ASSERT_NE(textColour, background);
    // Called for its redraw alone. The search then reads the pixels directly, as redrawing the
    // window for each one would repeat the same picture many times.
    pixel(edge);
    bool written = false;
    for (int y = placed.top; y < placed.bottom && !written; ++y) {
        for (int x = placed.left; x < placed.right && !written; ++x) {
            COLORREF read = CLR_INVALID;
            ASSERT_TRUE(
                display->ReadWindowPixel(window->GetSafeHwnd(), POINT{x - window_.left, y - window_.top}, read));
            // One pixel of exactly the text colour is enough to end the search. Pixels blended
            // with the background at the edges of the letters don't count.
            written = read == textColour;
        }
    }
    EXPECT_TRUE(written) << "the name's pixels";
    std::string error;
    EXPECT_TRUE(display->SaveWindowScreenshot(window->GetSafeHwnd(),
                                              qvtest::BesideThisProgram("value-ratio-window.png"), error))
        << error;

    // The mouse over the button makes it hot: it shows its face.
    button.SendMessage(WM_MOUSEMOVE, 0, PointParameter(5, 5));
    const COLORREF hotEdge = pixel(edge);
    const COLORREF hotCorner = pixel(corner);
    // The standard look's hot button: a blue outline round a light face.
    EXPECT_EQ(hotEdge, RGB(0, 120, 215)) << std::hex << hotEdge;
    EXPECT_NE(hotCorner, background) << std::hex << hotCorner;
    EXPECT_TRUE(display->SaveWindowScreenshot(window->GetSafeHwnd(),
                                              qvtest::BesideThisProgram("value-ratio-window-hot.png"), error))
        << error;
}

// The view text fonts of the settings, given back when the test ends.
class StoredTextFonts {
public:
    // Both fonts are read before a test can change either, and the copies stay unchanged until the
    // destructor writes them back.
    StoredTextFonts()
    {
        Settings::GetDynamicTextFont(&m_font);
        Settings::GetDynamicTextMammographyFont(&m_mammography);
    }
    ~StoredTextFonts()
    {
        Settings::SetDynamicTextFont(m_font);
        Settings::SetDynamicTextMammographyFont(&m_mammography);
    }
    // A copy would write the fonts back a second time when it ends, possibly while the test still
    // relies on its own, so copying is ruled out.
    StoredTextFonts(const StoredTextFonts&) = delete;
    StoredTextFonts& operator=(const StoredTextFonts&) = delete;

    void SetFontHeight(LONG height) const
    {
        // Starts from the font as first read, not from the last one set, so calls don't build on
        // each other and nothing but the height differs from the user's font.
        LOGFONTW font = m_font;
        font.lfHeight = height;
        EXPECT_TRUE(Settings::SetDynamicTextFont(font));
    }
    void SetMammographyFontHeight(LONG height) const
    {
        LOGFONTW font = m_mammography;
        font.lfHeight = height;
        Settings::SetDynamicTextMammographyFont(&font);
    }

private:
    LOGFONTW m_font{};
    LOGFONTW m_mammography{};
};

// The test thread's frame while it lives: one whose working area is a window `height` pixels high.
class FrameWithWorkingArea {
public:
    explicit FrameWithWorkingArea(int height)
    {
        // The order matters: the area gets its window first, then the services that give out this
        // area are installed, and only then do the frame and its registration for the thread
        // follow, so that the area can already be found when they exist.
        area.windowed = true;
        EXPECT_TRUE(area.CreateAreaWindow(L"Working area", WS_POPUP, RECT{0, 0, 200, height}, nullptr, 0));
        SetWorkingAreaServices(std::make_unique<framestest::OneWorkingAreaServices>(area));
        m_frame = std::make_unique<workspacetest::KindFrame>(frames::kMainFrameKind);
        m_threadFrame = std::make_unique<workspacetest::ThreadFrame>(m_frame.get());
    }
    ~FrameWithWorkingArea()
    {
        // Undone in the reverse order. The thread's registration holds a plain pointer to the
        // frame and must go before it, and the services refer to the area, so they are removed
        // before its window is destroyed.
        m_threadFrame.reset();
        m_frame.reset();
        SetWorkingAreaServices(nullptr);
        area.DestroyWindow();
    }
    FrameWithWorkingArea(const FrameWithWorkingArea&) = delete;
    FrameWithWorkingArea& operator=(const FrameWithWorkingArea&) = delete;

    framestest::FakeWorkingArea area;

private:
    std::unique_ptr<workspacetest::KindFrame> m_frame;
    std::unique_ptr<workspacetest::ThreadFrame> m_threadFrame;
};

// The interface font's height at the display scale: the smallest the window writes in.
LONG InterfaceFloor()
{
    LOGFONTW interfaceFont{};
    EXPECT_NE(GetGlobalData().fontRegular.GetLogFont(&interfaceFont), 0);
    // The sign is kept: a negative height means character height, a positive one cell height. The
    // fraction is dropped toward zero, so -12 at a scale of 1.3 becomes -15.
    return static_cast<LONG>(interfaceFont.lfHeight * Settings::GetDisplayScale());
}

LONG LabelFontHeight(CMeasurementValueRatioWnd& window)
{
    // Asks the label which font it was given, so a font that changed in the window but was not
    // passed on to its child is noticed.
    return DescriptionOf(reinterpret_cast<HFONT>(window.GetValueLabel().SendMessage(WM_GETFONT))).lfHeight;
}

TEST_F(ValueRatioWindow, WritesInTheViewTextFontOrTheScaledMammographyFontNeverBelowTheInterfaceFont)
{
    const StoredTextFonts fonts;
    const LONG floor = InterfaceFloor();
    ASSERT_NE(floor, 0);
    // Built from the size without its sign, so it lies above the interface font at any display
    // scale and can be used as a positive and as a negative height.
    const LONG above = std::abs(floor) + 20;
    // Heights are compared by size: 2 and -2 both give way to the floor, which brings its own
    // sign. For mammography the stored number counts tenths of a line, and 88 pixels of working
    // area make one pixel of line: 1000 gives 11, so 25 becomes 2.5 x 11 = 27.5, cut to 27, and
    // -40 becomes 4 x 11 = 44. With 2640 the line is 30; 3 tenths is raised to one half, giving
    // 15.
    const struct {
        const char* what;
        bool mammography;
        int areaHeight;
        LONG stored;
        LONG shown;
    } rows[] = {
        {"a cell height below the floor", false, 0, 2, floor},
        {"a character height below the floor", false, 0, -2, floor},
        {"a cell height above the floor", false, 0, above, above},
        {"a character height above the floor keeps its sign", false, 0, -above, -above},
        // 1000 div 88 is 11 lines: 2.5 x 11, where 1000 / 88 would give 28.
        {"mammography, whole lines of the working area", true, 1000, 25, 27},
        {"mammography, a character height counts by its size", true, 1000, -40, 44},
        {"mammography, at least half a line", true, 2640, -3, 15},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        // Stays null in the rows that don't depend on a working area. It is declared before the
        // window, so the window is destroyed first and has its frame for as long as it lives.
        std::unique_ptr<FrameWithWorkingArea> frame;
        if (row.areaHeight > 0) {
            frame = std::make_unique<FrameWithWorkingArea>(row.areaHeight);
            CRect area;
            frame->area.GetClientRect(&area);
            ASSERT_EQ(area.Height(), row.areaHeight);
        }
        if (row.mammography)
            fonts.SetMammographyFontHeight(row.stored);
        else
            fonts.SetFontHeight(row.stored);
        // Made directly and not through Open, because whether it is for mammography is given to
        // the constructor. The row's font has been stored by now, since the window takes it up
        // when it is created.
        CMeasurementValueRatioWnd window(&Ratio(), row.mammography);
        ASSERT_TRUE(window.CreateEx(WS_EX_TOOLWINDOW, nullptr, L"Value ratio", WS_CAPTION | WS_SYSMENU | WS_VISIBLE,
                                    300, 200, 150, 60, nullptr, nullptr));
        EXPECT_EQ(DescriptionOf(window.GetFont()).lfHeight, row.shown);
        EXPECT_EQ(LabelFontHeight(window), row.shown);
        EXPECT_EQ(DescriptionOf(window.GetChoiceButton().GetFontInUse()).lfHeight, row.shown);
    }
}

TEST_F(ValueRatioWindow, ANewViewTextFontReachesBothChildrenAndTheSize)
{
    const StoredTextFonts fonts;
    const LONG floor = std::abs(InterfaceFloor());
    // Both heights used here lie above the interface font. A height below it would be replaced by
    // the floor, and the change to the larger font could not be checked by its exact value.
    fonts.SetFontHeight(-(floor + 2));
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionMeanKey);
    ASSERT_NE(window, nullptr);
    CRect before;
    window->GetWindowRect(&before);

    fonts.SetFontHeight(-(floor + 30));
    EXPECT_EQ(NotificationManagerHolder::Get().Send(NotificationCode::ViewTextsChanged, 0, 0), 1);
    EXPECT_EQ(LabelFontHeight(*window), -(floor + 30));
    EXPECT_EQ(DescriptionOf(window->GetChoiceButton().GetFontInUse()).lfHeight, -(floor + 30));
    CRect after;
    window->GetWindowRect(&after);
    EXPECT_GT(after.Height(), before.Height());
    EXPECT_GT(after.Width(), before.Width());
}

TEST_F(ValueRatioWindow, ItsReceiverMapEqualsItsRow)
{
    // No window is created and no owner given: the map can be read from the object alone.
    CMeasurementValueRatioWnd window(nullptr, false);
    qvtest::ExpectOwnNotificationCodes("CMeasurementValueRatioWnd", window.GetNotificationMap());
}

// The label boxes of the regions, drawn with the manager's measurements, show the ratio while it
// runs; once the window's close box ended it they are drawn as before.
class ValueRatioWindowLabels : public ValueRatioWindow {
protected:
    // Both regions drawn on their views over grey, side by side in one surface.
    std::vector<COLORREF> DrawRegions()
    {
        mfctest::SurfaceDC surface(2 * kCellSize, kCellSize, RGB(64, 64, 64));
        registered.manager->DrawMeasurements(surface.dc, first);
        // Moving the origin by one cell puts the second view's drawing beside the first instead of
        // over it. It is set back afterwards, so the context is left as it was found.
        surface.dc.SetViewportOrg(kCellSize, 0);
        registered.manager->DrawMeasurements(surface.dc, second);
        surface.dc.SetViewportOrg(0, 0);
        std::vector<COLORREF> pixels;
        // One entry for each pixel, row by row from the top, so two drawings can be compared as
        // plain vectors and a difference of a single pixel is enough to tell them apart.
        pixels.reserve(2 * kCellSize * kCellSize);
        for (int y = 0; y < kCellSize; ++y)
            for (int x = 0; x < 2 * kCellSize; ++x)
                pixels.push_back(surface.surface.At(x, y));
        return pixels;
    }

    // As a member it lives until after TearDown, so the manager is still there when the ratio is
    // stopped.
    managertest::RegisteredMeasurements registered;
};

TEST_F(ValueRatioWindowLabels, ClosingTheWindowStopsTheRatioAndTheLabelBoxesLoseItsText)
{
    ASSERT_NE(registered.manager, nullptr);
    registered.manager->AddMeasurement(a);
    registered.manager->AddMeasurement(b);
    const std::vector<COLORREF> before = DrawRegions();
    // Makes sure that something was drawn on the grey. With two empty pictures, the comparison
    // after closing would succeed without showing anything.
    ASSERT_NE(before, std::vector<COLORREF>(before.size(), RGB(64, 64, 64))) << "the regions are drawn";
    CMeasurementValueRatioWnd* window = Open(measurements::kRegionAreaKey);
    ASSERT_NE(window, nullptr);
    // Kept apart from the window object, which must not be used once the close box has ended the
    // ratio. The handle can still be asked about then.
    const HWND handle = window->GetSafeHwnd();
    const std::vector<COLORREF> during = DrawRegions();
    EXPECT_NE(during, before) << "the boxes show A, B and the ratio";

    // The message is sent and not posted, so the ratio has ended by the time the call returns and
    // the checks can follow at once.
    window->SendMessage(WM_CLOSE, 0, 0);
    EXPECT_FALSE(::IsWindow(handle));
    EXPECT_EQ(Ratio().GetWindow(), nullptr);
    // Closing has to clear both regions and both views, not just the window. A region left behind
    // would keep its letter and the ratio in its label box, which the last drawing would show.
    EXPECT_FALSE(Ratio().GetRegionA().measurement);
    EXPECT_FALSE(Ratio().GetRegionB().measurement);
    EXPECT_EQ(Ratio().GetRegionA().view, nullptr);
    EXPECT_EQ(Ratio().GetRegionB().view, nullptr);
    EXPECT_TRUE(DrawRegions() == before) << "the boxes as before the ratio";
}

}
