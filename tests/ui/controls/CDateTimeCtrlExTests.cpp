// Skinned date-time pickers: the edit's frame inside a borderless picker's client area, kept
// through the picker's own painting, and in a bordered picker's non-client area, in each state
// of the shipped style; the plain outlines without the style; hot tracking over the client area
// alone; and the up-down child following the check box while the dialog still hears of changes.
#include "ui/controls/CDateTimeCtrlEx.h"

#include "platform/controls/DateTimePickerMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/mfc/dialogs/CDialog.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/WindowTree.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "tests/ui/controls/FrameColours.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "tests/ui/controls/StyleBytes.h"
#include "tests/ui/controls/TemplateDialog.h"
#include "ui/controls/SkinnedControlRendererCache.h"
#include "ui/controls/WindowClassName.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace pickertest {
namespace {

using styletest::Opaque;

constexpr int kPickerWidth = 140;
constexpr int kPickerHeight = 24;
// The shipped edge's state images are 5 x 5 with margins of 2: a pixel in the middle of an edge
// shows the strip pixel 2 along it. The up-down child covers the picker's right 15 pixels, so
// the probes keep to the left.
constexpr int kFrame = 5;

class PickerFrame : public skintest::SkinnedControlTest {
protected:
    // The brush the parent gives its controls, and the colour it paints itself in: a corner that
    // shows the brush was filled by the picker, not left to what lies under it.
    static constexpr COLORREF kParentColour = RGB(248, 236, 204);
    static constexpr COLORREF kUnderColour = RGB(20, 120, 40);

    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        m_parent->SetBackground(kParentColour);
        m_parent->erase = [this](HDC dc) {
            RECT client{};
            ::GetClientRect(m_parent->GetSafeHwnd(), &client);
            const platform::GdiHandle<HBRUSH> under(CreateSolidBrush(kUnderColour));
            ::FillRect(dc, &client, under.Get());
        };
    }
    void TearDown() override
    {
        if (m_picker && m_picker->GetSafeHwnd() != nullptr)
            m_picker->DestroyWindow();
        m_picker.reset();
        SkinnedControlTest::TearDown();
    }

    // A new picker made at (20, 20) with `style` and `exStyle`, shown and painted.
    HWND Picker(DWORD style, DWORD exStyle = 0)
    {
        if (m_picker && m_picker->GetSafeHwnd() != nullptr)
            m_picker->DestroyWindow();
        m_picker = std::make_unique<CDateTimeCtrlEx>();
        EXPECT_TRUE(m_picker->CreateEx(exStyle, L"SysDateTimePick32", L"", WS_CHILD | WS_VISIBLE | style, 20, 20,
                                       kPickerWidth, kPickerHeight, m_parent->GetSafeHwnd(),
                                       reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId))));
        Paint();
        return m_picker->GetSafeHwnd();
    }
    // The pixel at a point of the picker's window coordinates.
    COLORREF WindowPixel(int x, int y) const
    {
        RECT rect{};
        ::GetWindowRect(m_picker->GetSafeHwnd(), &rect);
        RECT top{};
        ::GetWindowRect(m_parent->GetSafeHwnd(), &top);
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(platform::ReadBackBufferPixel(m_parent->GetSafeHwnd(),
                                                  POINT{rect.left - top.left + x, rect.top - top.top + y}, colour));
        return colour;
    }
    // The shipped style as the picker asks for it: both backgrounds in the window colour.
    static CSkinnedControlRenderer* Style()
    {
        const COLORREF window = GetSysColor(COLOR_WINDOW);
        return GetSkinnedControlRenderer(L"EDIT_EDGE_METRO", {{WORD{1}, window}, {WORD{2}, window}});
    }
    // The edge pixels of a frame `height` high drawn by `pixel(x, y)` (window or client
    // coordinates) against the strip frame of `state`, and its left corners against the parent.
    void ExpectFrame(const std::function<COLORREF(int, int)>& pixel, int height, int state) const
    {
        CSkinnedControlRenderer* style = Style();
        ASSERT_NE(style, nullptr);
        const int frame = state * kFrame;
        struct Probe {
            const char* what;
            int x, y;   // where on the frame
            int sx, sy; // the strip pixel drawn there
        };
        const Probe probes[] = {
            {"top", 10, 0, 2, 0},
            {"left", 0, height / 2, 0, 2},
            {"bottom", 10, height - 1, 2, 4},
            {"top-left corner piece", 1, 0, 1, 0},
        };
        for (const Probe& probe : probes)
            EXPECT_EQ(pixel(probe.x, probe.y), Opaque(styletest::StripPixel(style, frame + probe.sx, probe.sy)))
                << probe.what;
        EXPECT_EQ(pixel(0, 0), kParentColour) << "the parent shows in the corner";
        EXPECT_EQ(pixel(0, height - 1), kParentColour) << "the parent shows in the corner";
    }

    std::unique_ptr<CDateTimeCtrlEx> m_picker;
};

}

TEST_F(PickerFrame, ABorderlessPickerKeepsAOnePixelFrameInsideItsClientArea)
{
    const HWND picker = Picker(0);
    RECT client{};
    ::GetClientRect(picker, &client);
    ASSERT_EQ(client.right, kPickerWidth) << "no border";
    const auto clientPixel = [&](int x, int y) { return Pixel(picker, POINT{x, y}); };
    ExpectFrame(clientPixel, kPickerHeight, 0);
    const COLORREF inside = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(Pixel(picker, {1, kPickerHeight / 2}), inside) << "one pixel wide: the picker's own background";
    EXPECT_EQ(Pixel(picker, {10, 1}), inside);

    // The picker's painting of its whole client area, asked for again, leaves the frame.
    ::InvalidateRect(picker, nullptr, TRUE);
    ::UpdateWindow(picker);
    ExpectFrame(clientPixel, kPickerHeight, 0);
    EXPECT_EQ(Pixel(picker, {1, kPickerHeight / 2}), inside);
    Save("picker-borderless.png");
}

TEST_F(PickerFrame, EachStateDrawsItsStripFrameAroundABorderedPicker)
{
    struct Case {
        const char* what;
        bool hot;
        bool focused;
        bool disabled;
        int state;
    };
    const Case cases[] = {
        {"normal", false, false, false, 0}, {"hot", true, false, false, 1},
        {"focused", false, true, false, 2}, {"focused beats hot", true, true, false, 2},
        {"disabled", true, true, true, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const HWND picker = Picker(0, WS_EX_CLIENTEDGE);
        RECT client{};
        ::GetClientRect(picker, &client);
        ASSERT_EQ(client.right, kPickerWidth - 4) << "a 2-pixel client edge";
        if (c.hot)
            MoveTo(picker, {30, 8});
        if (c.focused)
            ::SetFocus(picker);
        if (c.disabled)
            ::EnableWindow(picker, FALSE);
        ::RedrawWindow(picker, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        EXPECT_EQ(m_picker->IsHot(), c.hot);
        EXPECT_EQ(m_picker->FrameState(), c.state);
        ExpectFrame([&](int x, int y) { return WindowPixel(x, y); }, kPickerHeight, c.state);
        if (c.state == 2 && !c.hot)
            Save("picker-bordered-focused.png");
        m_picker->DestroyWindow();
        ::SetFocus(m_parent->GetSafeHwnd());
        MoveTo(m_parent->GetSafeHwnd(), {390, 290});
    }
}

TEST_F(PickerFrame, TheDarkLookDrawsTheBlackAndWhiteEdge)
{
    m_parent->dark = true;
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    CSkinnedControlRenderer* dark =
        GetSkinnedControlRenderer(L"EDIT_EDGE_METRO_BW", {{WORD{1}, window}, {WORD{2}, window}});
    ASSERT_NE(dark, nullptr);
    const COLORREF top = Opaque(styletest::StripPixel(dark, 2, 0));
    ASSERT_NE(top, Opaque(styletest::StripPixel(Style(), 2, 0)));
    Picker(0, WS_EX_CLIENTEDGE);
    EXPECT_EQ(WindowPixel(10, 0), top);
    EXPECT_EQ(WindowPixel(0, 0), kParentColour) << "the corner";
}

TEST_F(PickerFrame, WithoutTheStyleThePlainOutlineShowsTheState)
{
    // A surface colour of this test alone: the renderer cache holds no style for it.
    m_parent->surface = RGB(201, 202, 203);
    const styletest::CurrentModule noStyles({});
    const HWND picker = Picker(0, WS_EX_CLIENTEDGE);
    const COLORREF window = GetSysColor(COLOR_WINDOW);
    EXPECT_EQ(WindowPixel(10, 0), uitest::kPlainNormalOutline);
    EXPECT_EQ(WindowPixel(10, 1), window) << "the ring inside the outline";
    ::SetFocus(picker);
    EXPECT_EQ(WindowPixel(0, kPickerHeight / 2), uitest::kPlainFocusedOutline);
    ::EnableWindow(picker, FALSE);
    ::RedrawWindow(picker, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(WindowPixel(10, kPickerHeight - 1), uitest::kPlainDisabledOutline);
}

TEST_F(PickerFrame, OnlyTheClientAreaMakesThePickerHot)
{
    const HWND picker = Picker(0, WS_EX_CLIENTEDGE);
    struct Step {
        const char* what;
        POINT window; // where the pointer goes, in the picker's window coordinates
        bool hot;
    };
    const Step steps[] = {
        {"over the left border", {0, kPickerHeight / 2}, false},
        {"over the top border", {30, 1}, false},
        {"into the client area", {30, kPickerHeight / 2}, true},
        {"back onto the border", {1, kPickerHeight / 2}, false},
        {"in again", {40, kPickerHeight / 2}, true},
        {"away over the parent", {kPickerWidth + 30, kPickerHeight / 2}, false},
    };
    RECT rect{};
    ::GetWindowRect(picker, &rect);
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        uitest::DeliverMouse(platform::InputKind::MouseMove,
                             POINT{rect.left + step.window.x, rect.top + step.window.y});
        qvtest::DrainQueue();
        EXPECT_EQ(m_picker->IsHot(), step.hot);
        Paint();
        ExpectFrame([&](int x, int y) { return WindowPixel(x, y); }, kPickerHeight, step.hot ? 1 : 0);
    }
}

TEST_F(PickerFrame, AWindowMadeAgainStartsNeitherHotNorFocused)
{
    // As a dialog's member picker is across two showings of the dialog: one object, a new window.
    const HWND picker = Picker(0, WS_EX_CLIENTEDGE);
    RECT rect{};
    ::GetWindowRect(picker, &rect);
    uitest::DeliverMouse(platform::InputKind::MouseMove, POINT{rect.left + 30, rect.top + kPickerHeight / 2});
    qvtest::DrainQueue();
    ::SetFocus(picker);
    ASSERT_TRUE(m_picker->IsHot());
    ASSERT_TRUE(m_picker->IsFocused());

    ASSERT_TRUE(m_picker->DestroyWindow());
    ASSERT_TRUE(m_picker->CreateEx(WS_EX_CLIENTEDGE, L"SysDateTimePick32", L"", WS_CHILD | WS_VISIBLE, 20, 20,
                                   kPickerWidth, kPickerHeight, m_parent->GetSafeHwnd(),
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(kChildId))));
    EXPECT_FALSE(m_picker->IsHot());
    EXPECT_FALSE(m_picker->IsFocused());
    Paint();
    ExpectFrame([&](int x, int y) { return WindowPixel(x, y); }, kPickerHeight, 0);
}

namespace {

constexpr WORD kPickerId = 120;

// A dialog that handles the picker's change notification itself.
class ChangeDialog : public CDialog {
public:
    QV_DECLARE_MESSAGE_MAP()

    void OnDateTimeChange(NMHDR* header, LRESULT* result)
    {
        changes.push_back(reinterpret_cast<const NMDATETIMECHANGE*>(header)->dwFlags);
        *result = 0;
    }
    std::vector<DWORD> changes;
};

const MessageMap* ChangeDialog::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        NotifyEntry<static_cast<int>(DTN_DATETIMECHANGE), kPickerId, &ChangeDialog::OnDateTimeChange>(),
    };
    static constexpr MessageMap map{&CDialog::GetThisMessageMap, entries};
    return &map;
}

class PickerDialog : public qvtest::HeadlessDialogTest {
protected:
    void SetUp() override
    {
        HeadlessDialogTest::SetUp();
        using Builder = qvtest::DialogTemplateBuilder;
        Builder builder(WS_POPUP | WS_VISIBLE, 10, 10, 200, 80, L"Date", 8, L"MS Shell Dlg");
        builder.Add({L"SysDateTimePick32", L"", kPickerId, DTS_SHOWNONE | WS_BORDER | WS_TABSTOP, 6, 6, 100, 14});
        ASSERT_NO_FATAL_FAILURE(uitest::OpenTemplateDialog(m_dialog, builder, kPickerId, m_picker));
    }
    void TearDown() override
    {
        uitest::CloseTemplateDialog(m_dialog);
        HeadlessDialogTest::TearDown();
    }
    // Clicks the picker's check box, which lies at its client area's left, halfway down.
    void ClickCheckBox()
    {
        RECT client{};
        ::GetClientRect(m_picker.GetSafeHwnd(), &client);
        POINT box{8, client.bottom / 2};
        ::ClientToScreen(m_picker.GetSafeHwnd(), &box);
        // Clicks far apart in time, so that none becomes a double click.
        m_time += 2000;
        uitest::DeliverMouse(platform::InputKind::ButtonDown, box, m_time);
        uitest::DeliverMouse(platform::InputKind::ButtonUp, box, m_time + 10);
        qvtest::PumpDialogInput();
    }
    HWND UpDown() const
    {
        const HWND child = ::GetWindow(m_picker.GetSafeHwnd(), GW_CHILD);
        EXPECT_NE(child, nullptr);
        EXPECT_TRUE(child != nullptr && IsWindowOfClass(child, L"msctls_updown32"));
        return child;
    }

    ChangeDialog m_dialog;
    CDateTimeCtrlEx m_picker;
    DWORD m_time = 100;
};

}

TEST_F(PickerDialog, TheCheckBoxDisablesAndEnablesTheUpDownWhileTheDialogHearsEachChange)
{
    const HWND upDown = UpDown();
    ASSERT_TRUE(::IsWindowEnabled(upDown));
    struct Step {
        const char* what;
        DWORD flags;
        bool upDownEnabled;
    };
    const Step steps[] = {
        {"cleared: no date", static_cast<DWORD>(GDT_NONE), false},
        {"checked: a date again", static_cast<DWORD>(GDT_VALID), true},
        {"cleared once more", static_cast<DWORD>(GDT_NONE), false},
    };
    std::size_t heard = 0;
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        ClickCheckBox();
        ASSERT_EQ(m_dialog.changes.size(), ++heard) << "the dialog hears of it";
        EXPECT_EQ(m_dialog.changes.back(), step.flags);
        EXPECT_EQ(::IsWindowEnabled(upDown) != FALSE, step.upDownEnabled);
    }
}

TEST_F(PickerDialog, ADateChangeLeavesAnEnabledUpDownAlone)
{
    const HWND upDown = UpDown();
    ::SetFocus(m_picker.GetSafeHwnd());
    qvtest::PumpDialogInput();
    qvtest::PressKey(VK_UP);
    ASSERT_EQ(m_dialog.changes.size(), 1u);
    EXPECT_EQ(m_dialog.changes.back(), static_cast<DWORD>(GDT_VALID));
    EXPECT_TRUE(::IsWindowEnabled(upDown));
}

}
