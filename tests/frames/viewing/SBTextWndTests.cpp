// The indicator text window on the headless host: its font shrinks until the fit text fits, it
// repaints only when its text changes, a disabled window shows only the button face, and
// accessibility clients read its text.
#include "frames/viewing/CSBTextWnd.h"
#include "platform/access/Variant.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "platform/window/WindowPaint.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/MessageCounter.h"

#include <gtest/gtest.h>

#include <string>

namespace sbtextwndtest {

// An indicator that counts its paints.
using CountingTextWnd = framestest::MessageCounter<CSBTextWnd, WM_PAINT>;

// The indicator is created hidden inside a 200 x 100 popup, so a test that counts paints or looks
// at pixels calls ShowIndicator first. Pixels are read through the parent window, so all positions
// are in the parent's coordinates.
class SBTextWnd : public framestest::FrameTest {
protected:
    void SetUp() override
    {
        framestest::FrameTest::SetUp();
        ASSERT_TRUE(m_parent.CreateEx(0, AfxRegisterWndClass(0), L"Indicators", WS_POPUP | WS_VISIBLE, 0, 0, 200, 100,
                                      nullptr, nullptr));
        ASSERT_TRUE(m_indicator.Create(&m_parent, 1234));
    }
    void TearDown() override
    {
        // The handle is null when SetUp stopped before the parent existed. Destroying the parent
        // also destroys the child indicator, and both go before the base fixture is torn down.
        if (m_parent.GetSafeHwnd() != nullptr)
            m_parent.DestroyWindow();
        framestest::FrameTest::TearDown();
    }
    // The cast drops the fraction: at a scale of 1.25, 11 becomes 13 and 9 becomes 11.
    static int Scaled(int pixels) { return static_cast<int>(pixels * GetGlobalData().GetInterfaceScale()); }
    int FontHeight()
    {
        LOGFONTW font{};
        m_indicator.GetTextFont().GetLogFont(&font);
        // A negative lfHeight asks for a character height, so a font made with -9 is reported here
        // as 9.
        return -font.lfHeight;
    }
    // Shown at (20, 30), 40 x 14, painted now.
    void ShowIndicator()
    {
        m_indicator.SetWindowPos(nullptr, 20, 30, 40, 14, SWP_NOZORDER | SWP_SHOWWINDOW);
        // UpdateWindow paints at once if anything is invalid. Paints pending from showing the
        // window are thus used up before a test takes its starting count.
        m_parent.UpdateWindow();
        m_indicator.UpdateWindow();
    }
    // Whether any pixel of the indicator differs from the button face.
    bool ShowsInk() const
    {
        const COLORREF face = GetGlobalData().clrBtnFace;
        // The ranges 30 to 43 and 20 to 59 are exactly the rectangle set in ShowIndicator; the two
        // must change together.
        for (int y = 30; y < 44; ++y) {
            for (int x = 20; x < 60; ++x) {
                COLORREF colour = CLR_INVALID;
                // A pixel that cannot be read is skipped and does not count as ink.
                if (platform::ReadBackBufferPixel(m_parent.GetSafeHwnd(), POINT{x, y}, colour) && colour != face)
                    return true;
            }
        }
        return false;
    }

    CWnd m_parent;
    CountingTextWnd m_indicator;
};

TEST_F(SBTextWnd, IsAHiddenChildOfScrollBarWidth)
{
    // Both bits are masked and only WS_CHILD is expected, which also proves that WS_VISIBLE is
    // clear.
    EXPECT_EQ(m_indicator.GetStyle() & (WS_CHILD | WS_VISIBLE), DWORD{WS_CHILD});
    EXPECT_EQ(m_indicator.GetDlgCtrlID(), 1234);
    CRect rect;
    m_indicator.GetClientRect(&rect);
    EXPECT_EQ(rect.Width(), GetGlobalData().cxVScroll);
    EXPECT_EQ(rect.Height(), Scaled(11));
    EXPECT_EQ(FontHeight(), Scaled(9)) << "the largest size from creation on";
}

TEST_F(SBTextWnd, TheFontShrinksUntilTheFitTextFits)
{
    ShowIndicator();
    struct Case {
        const char* name;
        std::wstring text;
        int height;
    };
    // The order matters: the last case follows the very long text, so it shows that the font can
    // grow again. The lower limit of 6 is not scaled, unlike the largest size.
    const Case cases[] = {
        {"a short text keeps the largest size", L"1", Scaled(9)},
        {"a very long text ends at the smallest", std::wstring(60, L'W'), 6},
        {"short again grows back", L"2", Scaled(9)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        m_indicator.FitText(c.text);
        EXPECT_EQ(m_indicator.GetFitText(), c.text);
        EXPECT_EQ(FontHeight(), c.height);
    }
    // A text that fits only below the largest size stops at the first that fits.
    m_indicator.FitText(L"8888888");
    const int chosen = FontHeight();
    EXPECT_LE(chosen, Scaled(9));
    EXPECT_GE(chosen, 6);
    CClientDC dc(&m_indicator);
    // The extent depends on the font selected into the context, so the indicator's own font has to
    // be in place before measuring.
    const HFONT previous = dc.SelectObject(&m_indicator.GetTextFont());
    // At the smallest size the text may still be wider than the 40 pixel window; at any larger
    // size it has to fit.
    EXPECT_TRUE(chosen == 6 || dc.GetTextExtent(L"8888888").cx <= 40);
    dc.SelectObject(previous);
}

TEST_F(SBTextWnd, TheSameTextAgainDoesNotRepaint)
{
    ShowIndicator();
    const int before = m_indicator.count;
    m_indicator.SetWindowText(L"12/40");
    // This paints only if the text change invalidated the window, so an unchanged count after the
    // second, equal text means nothing was invalidated.
    m_indicator.UpdateWindow();
    EXPECT_EQ(m_indicator.count, before + 1);
    m_indicator.SetWindowText(L"12/40");
    m_indicator.UpdateWindow();
    EXPECT_EQ(m_indicator.count, before + 1);
    EXPECT_EQ(m_indicator.GetShownText(), L"12/40");
}

TEST_F(SBTextWnd, ANullTextEmptiesTheWindow)
{
    ShowIndicator();
    m_indicator.SetWindowText(L"7");
    m_indicator.UpdateWindow();
    // Ink must be there first, or its absence at the end would prove nothing about erasing.
    ASSERT_TRUE(ShowsInk());
    const int before = m_indicator.count;
    EXPECT_NO_THROW(m_indicator.SendMessage(WM_SETTEXT, 0, 0));
    EXPECT_TRUE(m_indicator.GetShownText().empty());
    m_indicator.UpdateWindow();
    EXPECT_EQ(m_indicator.count, before + 1);
    EXPECT_FALSE(ShowsInk());
    // Empty already: no repaint.
    m_indicator.SendMessage(WM_SETTEXT, 0, 0);
    m_indicator.UpdateWindow();
    EXPECT_EQ(m_indicator.count, before + 1);
}

TEST_F(SBTextWnd, ADisabledWindowShowsOnlyItsBackground)
{
    ShowIndicator();
    m_indicator.SetWindowText(L"88");
    m_indicator.UpdateWindow();
    EXPECT_TRUE(ShowsInk()) << "enabled, the text is drawn";
    std::string error;
    EXPECT_TRUE(
        m_host->SaveWindowScreenshot(m_parent.GetSafeHwnd(), qvtest::BesideThisProgram("sb-text-window.png"), error))
        << error;
    m_indicator.EnableWindow(FALSE);
    // Explicit invalidation forces a repaint in the disabled state, whether or not disabling
    // causes one itself.
    m_indicator.Invalidate();
    m_indicator.UpdateWindow();
    EXPECT_FALSE(ShowsInk());
    COLORREF colour = CLR_INVALID;
    // (40, 37) is the centre of the indicator: 20 + 40 / 2 and 30 + 14 / 2. The assertion also
    // proves that pixels can be read here, which ShowsInk returning false does not.
    ASSERT_TRUE(platform::ReadBackBufferPixel(m_parent.GetSafeHwnd(), POINT{40, 37}, colour));
    EXPECT_EQ(colour, GetGlobalData().clrBtnFace);
}

TEST_F(SBTextWnd, AccessibilityReadsTheShownTextAsValue)
{
    const VARIANT self = platform::VariantOfLong(CHILDID_SELF);
    m_indicator.SetWindowText(L"3/9");
    BSTR value = nullptr;
    // Success is asserted before the string is built, because a null value must not reach the
    // std::wstring constructor.
    ASSERT_EQ(m_indicator.get_accValue(self, &value), S_OK);
    EXPECT_EQ(std::wstring(value), L"3/9");
    // The caller owns the returned BSTR and frees it.
    SysFreeString(value);
    EXPECT_EQ(m_indicator.get_accValue(self, nullptr), E_INVALIDARG);

    m_indicator.SetControlName(L"FrameNumber");
    BSTR name = nullptr;
    ASSERT_EQ(m_indicator.get_accName(self, &name), S_OK);
    EXPECT_EQ(std::wstring(name), L"FrameNumber");
    SysFreeString(name);
}

}
