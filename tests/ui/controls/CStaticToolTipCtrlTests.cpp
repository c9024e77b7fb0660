// The in-place tip over a clipped control: how it is made, how its text is kept (cut to 255,
// updated only when it changes, watched by a spy subclass on the tip's window) and where it
// lays its label when it shows.
#include "ui/controls/CStaticToolTipCtrl.h"

#include "app/core/ProgramTooltips.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiObjects.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "platform/gdi/TextMetric.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/HeadlessScreen.h"
#include "tests/MessageQueue.h"
#include "ui/controls/CSubclassWnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace statictiptests {
namespace {

// A tooltip control knows a tool by its window and id together. Creating the tip, adding the tool,
// tracking it and reading its text must therefore all use this same id with m_target.
constexpr UINT_PTR kTool = 3;

// Counts the text updates that reach the tip's window.
class CUpdateSpy : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == TTM_UPDATETIPTEXTW)
            ++updates;
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    int updates = 0;
};

// The height of one line of the tip's label font, from the font's own metrics.
int LineHeight(HWND tip)
{
    // A window answers WM_GETFONT with null when it uses the system's default font, so a stock
    // font stands in for measuring. The previous font is selected back before the DC is released.
    auto font = reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0));
    if (font == nullptr)
        font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
    const HDC dc = GetDC(tip);
    const HGDIOBJ previous = SelectObject(dc, font);
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    SelectObject(dc, previous);
    ReleaseDC(tip, dc);
    return metrics.tmHeight;
}

std::wstring WindowText(HWND window)
{
    // The count passed includes the terminating null, so at most 1023 characters are read. The
    // string is then cut to the number actually copied, which is 0 for an empty text.
    std::wstring text(1024, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), 1024)));
    return text;
}

// A target control 200 pixels wide at (100, 100) with its tip.
class StaticTip : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        Make(30);
    }
    void TearDown() override
    {
        Unmake();
        qvtest::UseStandardHeadlessDisplay();
    }

    // A failed ASSERT leaves only this helper and not the test that called it. In SetUp gtest then
    // skips the test body, but a test calling Make itself carries on to its next line.
    void Make(int targetHeight)
    {
        ASSERT_TRUE(m_target.CreateEx(0, nullptr, L"target", WS_POPUP | WS_VISIBLE, 100, 100, 200, targetHeight,
                                      nullptr, nullptr));
        m_tip = CStaticToolTipCtrl::CreateForControl(&m_target, kTool);
        ASSERT_NE(m_tip, nullptr);
        ASSERT_NE(m_tip->GetSafeHwnd(), nullptr);
    }
    // Works on a half-made pair, on a tip whose window is already gone, and when called twice. The
    // tip goes first because the target is its owner, and Windows destroys owned windows together
    // with their owner. Draining the queue keeps messages left from this pair away from the next
    // one.
    void Unmake()
    {
        if (m_tip != nullptr && m_tip->GetSafeHwnd() != nullptr)
            m_tip->DestroyWindow();
        m_tip.reset();
        if (m_target.GetSafeHwnd() != nullptr)
            m_target.DestroyWindow();
        qvtest::DrainQueue();
    }

    void AddTool(LPCWSTR text, RECT rect)
    {
        ASSERT_TRUE(m_tip->AddTool(&m_target, text, &rect, kTool));
        m_tip->Activate(TRUE);
    }
    // Shows the tip as its user does for a clipped text: tracked at the target.
    void Show()
    {
        // Only the window and the id are needed to name the tool; the other members stay zero.
        // TTM_TRACKACTIVATE shows the tip at once, without a pointer or a delay.
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_target.GetSafeHwnd();
        tool.uId = kTool;
        m_tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    }
    std::wstring ToolText()
    {
        std::wstring text;
        m_tip->GetText(text, &m_target, kTool);
        return text;
    }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
    CWnd m_target;
    std::unique_ptr<CStaticToolTipCtrl> m_tip;
};

TEST_F(StaticTip, IsAnAlwaysTipWithoutPrefixesThatThePointerPassesThrough)
{
    const HWND tip = m_tip->GetSafeHwnd();
    // Both bits are masked and compared together, so a tip with only one of the two styles fails.
    EXPECT_EQ(GetWindowLongPtrW(tip, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_NOPREFIX), TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_NE(GetWindowLongPtrW(tip, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(tip, GWLP_HWNDPARENT)), m_target.GetSafeHwnd());
    const CMFCToolTipInfo expected = ProgramTooltipInfo();
    EXPECT_EQ(m_tip->GetParams().m_nMaxDescrWidth, expected.m_nMaxDescrWidth);
    // The description width and the balloon flag are compared with the program's own tooltip
    // settings, but this theme flag is expected to be TRUE in itself.
    EXPECT_EQ(m_tip->GetParams().m_bVislManagerTheme, TRUE);
    EXPECT_EQ(m_tip->GetParams().m_bBalloonTooltip, expected.m_bBalloonTooltip);
    EXPECT_FALSE(m_tip->IsPlaced());
}

TEST_F(StaticTip, KeepsAtMost255CharactersAndSendsOnlyChanges)
{
    AddTool(L"short", RECT{0, 0, 200, 30});
    CUpdateSpy spy;
    // The spy goes on after the tool is added, so the count starts at 0 and covers only what
    // UpdateToolText sends.
    ASSERT_TRUE(spy.Attach(m_tip->GetSafeHwnd()));

    const std::wstring longText(300, L'x');
    struct Step {
        const char* name;
        std::wstring text;
        std::size_t shownLength;
        int updates; // so far
    };
    const Step steps[] = {
        {"a 300-character text is cut to 255", longText, 255, 1},
        {"the same text again sends nothing", longText, 255, 1},
        {"its first 255 characters are the same text", longText.substr(0, 255), 255, 1},
        {"a new text is sent", L"other", 5, 2},
        {"exactly 255 characters stay whole", std::wstring(255, L'y'), 255, 3},
    };
    // The counts are running totals: 1, 1, 1, 2, 3. The third step shows that the comparison uses
    // the cut text, since 255 characters match what was kept of the 300. Comparing the uncut text
    // would send an update at the second step too.
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        CStaticToolTipCtrl::UpdateToolText(m_tip.get(), step.text);
        EXPECT_EQ(ToolText().size(), step.shownLength);
        EXPECT_EQ(spy.updates, step.updates);
    }
    // The last step left a text of y's, so this one is a real change. Showing the tip then proves
    // that the cut text also reaches the window and not just the tool's record.
    CStaticToolTipCtrl::UpdateToolText(m_tip.get(), longText);
    Show();
    EXPECT_EQ(WindowText(m_tip->GetSafeHwnd()), std::wstring(255, L'x'));
}

TEST_F(StaticTip, ChangesNothingWithoutTipWindowOrTool)
{
    CStaticToolTipCtrl::UpdateToolText(nullptr, L"text");

    CUpdateSpy spy;
    ASSERT_TRUE(spy.Attach(m_tip->GetSafeHwnd()));
    // No tool registered yet.
    CStaticToolTipCtrl::UpdateToolText(m_tip.get(), L"text");
    EXPECT_EQ(spy.updates, 0);
    EXPECT_EQ(m_tip->GetToolCount(), 0);

    AddTool(L"kept", RECT{0, 0, 200, 30});
    // The object outlives its window here, so the call below finds a tip without a handle. Unmake
    // checks for this state too.
    m_tip->DestroyWindow();
    CStaticToolTipCtrl::UpdateToolText(m_tip.get(), L"text");
    EXPECT_EQ(spy.updates, 0);
}

TEST_F(StaticTip, LaysItsLabelOverTheTargetsText)
{
    const int label = LineHeight(m_tip->GetSafeHwnd());
    // The last case has a reference only 6 pixels high, and it tests a label reaching above the
    // target only if the label is taller than that.
    ASSERT_GT(label, 6);
    struct Case {
        const char* name;
        int targetHeight;
        RECT toolRect; // target client coordinates
        POINT origin;  // the reference's top-left on the screen
        int referenceHeight;
    };
    const Case cases[] = {
        {"an empty tool rectangle: the target window", 30, RECT{0, 0, 0, 0}, POINT{100, 100}, 30},
        {"the tool's own rectangle", 30, RECT{10, 5, 150, 25}, POINT{110, 105}, 20},
        {"a label taller than the target starts above it", 6, RECT{0, 0, 0, 0}, POINT{100, 100}, 6},
    };
    // Each case needs its own target height and a tip that has not yet been placed, so the pair is
    // made afresh. For the second case the tool's rectangle, 10 and 5 pixels into a target at
    // (100, 100), gives an origin of (110, 105) and a height of 25 - 5 = 20.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Unmake();
        Make(c.targetHeight);
        AddTool(L"A clipped text", c.toolRect);
        EXPECT_FALSE(m_tip->IsPlaced());
        Show();
        EXPECT_TRUE(m_tip->IsPlaced());
        RECT shown{};
        ASSERT_TRUE(GetWindowRect(m_tip->GetSafeHwnd(), &shown));
        EXPECT_EQ(shown.left, c.origin.x + 1);
        // Centred, the half pixel dropped toward the reference's top (toward 0 for a negative offset).
        EXPECT_EQ(shown.top, c.origin.y + (c.referenceHeight - label) / 2);
        if (label > c.referenceHeight) {
            EXPECT_LT(shown.top, c.origin.y);
        }
    }
}

}
}
