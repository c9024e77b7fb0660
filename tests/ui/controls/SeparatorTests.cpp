// The two separators on the headless screen: where the etched line and the caption of the static
// separator fall, measured with the window's own font; the border line of a separator without
// client height; the caption colours; the option page's header band under each look and the
// single move of a placed header.
#include "ui/controls/COptionsPageSeparator.h"
#include "ui/controls/CStaticSeparator.h"

#include "platform/gdi/BrushFunctions.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/mfc/core/CDC.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/looks/CMFCVisualManager.h"
#include "platform/mfc/looks/CMFCVisualManagerOffice2007.h"
#include "tests/ui/controls/SkinnedControlFixture.h"
#include "ui/themes/CVisualManagerBlue.h"
#include "ui/themes/CVisualManagerDark.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace {

constexpr COLORREF kSeparatorGround = RGB(0, 0, 128);
constexpr COLORREF kLightGrey = RGB(192, 192, 192);
constexpr COLORREF kWhiteLine = RGB(255, 255, 255);

class Separators : public skintest::SkinnedControlTest {
protected:
    void SetUp() override
    {
        SkinnedControlTest::SetUp();
        // A visual manager made later (the first of the thread, or the next after a test changed
        // the look) would restart from the system's bar colours while the test draws.
        CMFCVisualManager::GetInstance();
        m_ground.Reset(CreateSolidBrush(kSeparatorGround));
        m_parent->ctlColorStatic = [this](HDC) { return reinterpret_cast<LRESULT>(m_ground.Get()); };
    }
    void TearDown() override
    {
        for (CWnd* window : {static_cast<CWnd*>(&m_separator), static_cast<CWnd*>(&m_header)})
            if (window->GetSafeHwnd() != nullptr)
                window->DestroyWindow();
        SkinnedControlTest::TearDown();
        GetGlobalData().UpdateSysColors();
    }
    // The separator at (10, 10), with the interface font.
    void MakeSeparator(const wchar_t* text, int width, int height, DWORD style = 0)
    {
        ASSERT_TRUE(m_separator.Create(text, WS_CHILD | WS_VISIBLE | style, CRect(10, 10, 10 + width, 10 + height),
                                       m_parent.get(), kChildId));
        m_separator.SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(GetGlobalData().fontRegular.GetSafeHandle()), 0);
        uitest::PaintWhole(m_parent->GetSafeHwnd());
    }
    // What `text` measures in the interface font.
    static CRect Measure(const wchar_t* text)
    {
        CDC dc;
        dc.CreateCompatibleDC(nullptr);
        const HGDIOBJ previous = dc.SelectObject(GetGlobalData().fontRegular.GetSafeHandle());
        CRect rect;
        dc.DrawText(text, -1, &rect, DT_NOPREFIX | DT_CALCRECT);
        dc.SelectObject(previous);
        return rect;
    }
    COLORREF At(CWnd& window, int x, int y) const { return Pixel(window.GetSafeHwnd(), POINT{x, y}); }
    // The colours of a rectangle of the window's client area.
    std::set<COLORREF> ColoursIn(CWnd& window, const CRect& rect) const
    {
        std::set<COLORREF> colours;
        for (int y = rect.top; y < rect.bottom; ++y)
            for (int x = rect.left; x < rect.right; ++x)
                colours.insert(At(window, x, y));
        return colours;
    }

    platform::GdiHandle<HBRUSH> m_ground;
    CStaticSeparator m_separator;
    COptionsPageSeparator m_header;
};

TEST_F(Separators, WithoutTextOneEtchedLineRunsThroughTheMiddle)
{
    MakeSeparator(L"", 200, 20);
    EXPECT_NE(m_separator.GetStyle() & SS_OWNERDRAW, 0u);
    // Rows 9 and 10 of 20: grey over white, on the parent's static brush.
    for (const int x : {0, 100, 199}) {
        SCOPED_TRACE(x);
        EXPECT_EQ(At(m_separator, x, 8), kSeparatorGround);
        EXPECT_EQ(At(m_separator, x, 9), kLightGrey);
        EXPECT_EQ(At(m_separator, x, 10), kWhiteLine);
        EXPECT_EQ(At(m_separator, x, 11), kSeparatorGround);
    }
}

TEST_F(Separators, ACaptionInterruptsTheLineHalfAnMAfterAShortLine)
{
    MakeSeparator(L"Section", 300, 20);
    const CRect letter = Measure(L"M");
    const int m = letter.Width();
    const int half = m / 2;
    const int caption = Measure(L"Section").Width();
    // The short line over the top of an "M": rows from a quarter of its height to its height.
    const int top = letter.Height() / 4;
    const int shortY = top + (letter.Height() - top) / 2 - 1;
    EXPECT_EQ(At(m_separator, 0, shortY), kLightGrey);
    EXPECT_EQ(At(m_separator, m - 1, shortY), kLightGrey);
    EXPECT_EQ(At(m_separator, m - 1, shortY + 1), kWhiteLine);
    EXPECT_EQ(At(m_separator, m, shortY), kSeparatorGround);
    // The long line from half an "M" after the caption to the right edge, over the lower three
    // quarters of the client area.
    const int longStart = 3 * half + caption + half;
    const int longY = 5 + (20 - 5) / 2 - 1;
    EXPECT_EQ(At(m_separator, longStart - 1, longY), kSeparatorGround);
    EXPECT_EQ(At(m_separator, longStart, longY), kLightGrey);
    EXPECT_EQ(At(m_separator, 299, longY), kLightGrey);
    EXPECT_EQ(At(m_separator, 299, longY + 1), kWhiteLine);
    // Nothing but the background between the short line and the caption.
    EXPECT_EQ(ColoursIn(m_separator, CRect(m, 0, 3 * half, 20)), std::set<COLORREF>{kSeparatorGround});
}

TEST_F(Separators, TheCaptionColourIsTheProvidersMixedWithTheBarFace)
{
    // 70 parts of the provider's text colour to 30 of the bar face, worked by hand.
    GetGlobalData().clrBarFace = RGB(100, 200, 50);
    m_parent->enabledText = RGB(0, 0, 250);
    m_parent->disabledText = RGB(250, 0, 0);
    constexpr COLORREF kEnabledCaption = RGB(30, 60, 190);
    constexpr COLORREF kDisabledCaption = RGB(205, 60, 15);
    MakeSeparator(L"Section", 300, 20);
    const CRect letter = Measure(L"M");
    const CRect caption(3 * (letter.Width() / 2), 0, 3 * (letter.Width() / 2) + Measure(L"Section").Width(), 20);
    EXPECT_TRUE(ColoursIn(m_separator, caption).contains(kEnabledCaption));

    m_separator.EnableWindow(FALSE);
    uitest::PaintWhole(m_parent->GetSafeHwnd());
    const std::set<COLORREF> disabled = ColoursIn(m_separator, caption);
    EXPECT_TRUE(disabled.contains(kDisabledCaption));
    EXPECT_FALSE(disabled.contains(kEnabledCaption));
}

TEST_F(Separators, ABorderWithoutClientHeightCarriesTheLine)
{
    MakeSeparator(L"", 100, 2, WS_BORDER);
    CRect client;
    m_separator.GetClientRect(&client);
    ASSERT_EQ(client.Height(), 0);
    // The window's rows 0 and 1 in the parent: grey over white.
    EXPECT_EQ(At(*m_parent, 50, 10), kLightGrey);
    EXPECT_EQ(At(*m_parent, 50, 11), kWhiteLine);
    EXPECT_EQ(At(*m_parent, 50, 12), RGB(255, 255, 255));
}

TEST_F(Separators, TheDarkThemeDrawsWithItsSeparatorPens)
{
    ASSERT_TRUE(CVisualManagerDark::SelectStyle());
    CMFCVisualManager::SetDefaultManager(&CVisualManagerDark::kRuntimeClass);
    auto* dark = dynamic_cast<CVisualManagerDark*>(CMFCVisualManager::GetInstance());
    ASSERT_NE(dark, nullptr);
    LOGPEN upper{};
    LOGPEN lower{};
    GetObjectW(dark->GetToolbarSeparatorPen().GetSafeHandle(), sizeof(upper), &upper);
    GetObjectW(dark->GetToolbarSeparatorLightPen().GetSafeHandle(), sizeof(lower), &lower);
    MakeSeparator(L"", 200, 20);
    const COLORREF shownUpper = At(m_separator, 100, 9);
    const COLORREF shownLower = At(m_separator, 100, 10);
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCVisualManagerOffice2007::CleanStyle();
    EXPECT_EQ(shownUpper, upper.lopnColor);
    EXPECT_EQ(shownLower, lower.lopnColor);
}

class CountingHeader : public COptionsPageSeparator {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_PAINT)
            ++paints;
        if (message == WM_WINDOWPOSCHANGED && (reinterpret_cast<const WINDOWPOS*>(lParam)->flags & SWP_NOMOVE) == 0)
            ++moves;
        return COptionsPageSeparator::WindowProc(message, wParam, lParam);
    }
    int paints = 0;
    int moves = 0;
};

TEST_F(Separators, APlacedHeaderMovesOnceAndKeepsItsRightEdge)
{
    CountingHeader header;
    ASSERT_TRUE(header.Create(L"General", WS_CHILD | WS_VISIBLE, CRect(9, 100, 209, 120), m_parent.get(), kChildId));
    Paint();
    header.SetPlacement(CRect(20, 60, 30, 80));
    header.paints = 0;
    header.moves = 0;
    header.Invalidate(FALSE);
    // Each paint that moved the header with repaint would ask for the next one.
    for (int i = 0; i < 6; ++i)
        header.UpdateWindow();
    EXPECT_EQ(header.moves, 1);
    EXPECT_EQ(header.paints, 2);
    CRect rect;
    header.GetWindowRect(&rect);
    m_parent->ScreenToClient(&rect);
    EXPECT_EQ(skintest::SidesOf(rect), (skintest::Sides{20, 60, 209, 80}));
    EXPECT_EQ(skintest::SidesOf(header.GetPlacement()), (skintest::Sides{20, 60, 209, 80}));
    header.DestroyWindow();
}

TEST_F(Separators, TheHeaderBandKeepsItsColoursUnderEveryLook)
{
    struct Look {
        const char* name;
        const CRuntimeClass* manager;
    };
    const Look looks[] = {
        {"default", nullptr},
        {"blue", &CVisualManagerBlue::kRuntimeClass},
        {"dark", &CVisualManagerDark::kRuntimeClass},
    };
    ASSERT_TRUE(m_header.Create(L"General", WS_CHILD | WS_VISIBLE, CRect(10, 10, 210, 30), m_parent.get(), kChildId));
    for (const Look& look : looks) {
        SCOPED_TRACE(look.name);
        if (look.manager == &CVisualManagerDark::kRuntimeClass) {
            ASSERT_TRUE(CVisualManagerDark::SelectStyle());
        }
        CMFCVisualManager::SetDefaultManager(look.manager);
        CMFCVisualManager::GetInstance();
        for (const bool disabled : {false, true}) {
            SCOPED_TRACE(disabled);
            m_header.EnableWindow(disabled ? FALSE : TRUE);
            uitest::PaintWhole(m_parent->GetSafeHwnd());
            EXPECT_EQ(At(m_header, 1, 0), RGB(240, 241, 245));
            EXPECT_EQ(At(m_header, 199, 18), RGB(240, 241, 245));
            EXPECT_EQ(At(m_header, 100, 19), RGB(226, 228, 231));
            // The caption starts 6 pixels in, in the bold font.
            const std::set<COLORREF> caption = ColoursIn(m_header, CRect(6, 0, 120, 19));
            EXPECT_TRUE(caption.contains(disabled ? RGB(128, 128, 128) : RGB(59, 59, 59)));
            EXPECT_FALSE(caption.contains(disabled ? RGB(59, 59, 59) : RGB(128, 128, 128)));
            EXPECT_EQ(ColoursIn(m_header, CRect(0, 0, 6, 19)), std::set<COLORREF>{RGB(240, 241, 245)});
        }
    }
    CMFCVisualManager::SetDefaultManager(nullptr);
    CMFCVisualManagerOffice2007::CleanStyle();
}

}
