// The own-drawn status bar: pane rectangles worked by hand, indicators and their texts,
// repaints of changed panes only, greyed disabled panes, the frame's prompts in the message
// pane during a menu, the bar laid along the frame's bottom at the height it asks for, and the
// bar's tip from the tooltip manager.
#include "platform/display/SystemInformation.h"
#include "platform/mfc/core/CClientDC.h"
#include "platform/mfc/docking/CDockingManager.h"
#include "platform/mfc/frames/CFrameImpl.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/bars/CMFCStatusBar.h"
#include "platform/mfc/bars/CMFCToolTipCtrl.h"
#include "platform/mfc/docking/CPaneDivider.h"
#include "platform/mfc/core/CWinThread.h"
#include "platform/mfc/core/ReplaceableClasses.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/SystemMetrics.h"
#include "platform/window/WindowGeometry.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/BarTestSupport.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace status_bar_tests {

constexpr UINT kLayoutIndicator = 4001;   // "Layout:"
constexpr UINT kGainIndicator = 4002;     // "Gain: 10 mm/mV"
constexpr UINT kBareIndicator = 4003;     // no string
constexpr UINT kOpenCommand = 57601;      // "Open a study from the disk\nOpen"
constexpr UINT kExitCommand = 57665;      // no string
constexpr UINT kWaveformIndicator = 33482;
// The style a view gives its status bar: child, visible, along the bottom with a top border.
constexpr DWORD kViewBarStyle = 0x50008200;

// Counts its paints.
class CountingBar : public CMFCStatusBar {
public:
    void DoPaint(CDC* dc) override
    {
        ++paints;
        CMFCStatusBar::DoPaint(dc);
    }
    int paints = 0;
};

// A bar taller than its text, as a bar with buttons over its panes asks.
class TallBar : public CMFCStatusBar {
public:
    CSize CalcFixedLayout(BOOL, BOOL) override { return CSize{32767, 40}; }
};

int LineHeightOfRegularFont()
{
    CClientDC dc(nullptr);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    TEXTMETRICW metrics{};
    dc.GetTextMetrics(&metrics);
    dc.SelectObject(old);
    return metrics.tmHeight;
}

int WidthInRegularFont(const std::wstring& text)
{
    CClientDC dc(nullptr);
    const HGDIOBJ old = dc.SelectObject(static_cast<HFONT>(GetGlobalData().fontRegular));
    const int width = dc.GetTextExtent(text).cx;
    dc.SelectObject(old);
    return width;
}

// A view-like window of the given width holding a bar along its bottom, placed by hand as a
// view places its bar.
class BarInView : public testing::Test {
protected:
    void Make(CMFCStatusBar& bar, int width)
    {
        ASSERT_TRUE(view.CreateEx(0, nullptr, L"view", WS_POPUP | WS_VISIBLE, 0, 0, width, 300, nullptr, nullptr));
        ASSERT_TRUE(bar.Create(&view, kViewBarStyle, AFX_IDW_STATUS_BAR));
        const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
        bar.MoveWindow(0, 300 - size.cy, width, size.cy);
    }
    void TearDown() override
    {
        if (view.m_hWnd != nullptr)
            view.DestroyWindow();
        // A test that set the interface scale gives the system's back.
        GetGlobalData().SetInterfaceScale(0);
    }
    CWnd view;
};

// The generic waveform bar's seven panes: a normal pane, a stretching one without a width of
// its own, and five normal ones; pane widths are their text widths + 4, 2 pixels apart, and
// the stretching pane takes what the others leave. The widths are the program's, which scales
// them by the interface scale (truncated) before it sets them: the bar takes widths in pixels
// as they come, and its own borders and gaps stay as they are at any scale.
TEST_F(BarInView, PanesLieSideBySideAndTheStretchingPaneTakesTheFreeWidth)
{
    const std::array<int, 7> standardWidths = {200, 0, 100, 100, 120, 80, 120};
    struct Case {
        const char* name;
        double scale;
        int barWidth;
        std::array<std::pair<int, int>, 7> expected;
    };
    const Case cases[] = {
        {"scale 1 on 700 pixels: no room to stretch, the last panes run past the end", 1.0, 700,
         {{{0, 204}, {206, 210}, {212, 316}, {318, 422}, {424, 548}, {550, 634}, {636, 760}}}},
        {"scale 1 on 1000 pixels: the stretching pane takes 240 more", 1.0, 1000,
         {{{0, 204}, {206, 450}, {452, 556}, {558, 662}, {664, 788}, {790, 874}, {876, 1000}}}},
        {"scale 1.5 on 700 pixels", 1.5, 700,
         {{{0, 304}, {306, 310}, {312, 466}, {468, 622}, {624, 808}, {810, 934}, {936, 1120}}}},
        {"scale 1.5 on 1400 pixels: the stretching pane takes 280 more", 1.5, 1400,
         {{{0, 304}, {306, 590}, {592, 746}, {748, 902}, {904, 1088}, {1090, 1214}, {1216, 1400}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GetGlobalData().SetInterfaceScale(c.scale);
        CMFCStatusBar bar;
        Make(bar, c.barWidth);
        const std::vector<UINT> ids(7, kWaveformIndicator);
        ASSERT_TRUE(bar.SetIndicators(ids.data(), 7));
        for (int pane = 0; pane < 7; ++pane) {
            const int width = static_cast<int>(standardWidths[pane] * GetGlobalData().GetInterfaceScale());
            bar.SetPaneInfo(pane, kWaveformIndicator, pane == 1 ? SBPS_STRETCH : SBPS_NORMAL, width);
        }
        CRect client;
        bar.GetClientRect(&client);
        for (int pane = 0; pane < 7; ++pane) {
            SCOPED_TRACE(pane);
            CRect rect;
            bar.GetItemRect(pane, &rect);
            EXPECT_EQ(rect, CRect(c.expected[pane].first, 2, c.expected[pane].second, client.bottom));
        }
        view.DestroyWindow();
    }
}

TEST_F(BarInView, IndicatorsGiveTheirTextsAndWidthsAndUnknownIndexesAreRefused)
{
    CMFCStatusBar bar;
    Make(bar, 700);
    const UINT ids[] = {ID_SEPARATOR, kLayoutIndicator, kGainIndicator, kBareIndicator};
    ASSERT_TRUE(bar.SetIndicators(ids, 4));
    ASSERT_EQ(bar.GetCount(), 4);

    struct Expected {
        int index;
        const wchar_t* text;
        int width;
        UINT style;
    };
    const Expected expected[] = {
        // The message pane has room for prompts and takes the free width, without borders.
        {0, L"", GetSystemMetrics(SM_CXSCREEN) / 4, SBPS_STRETCH | SBPS_NOBORDERS},
        {1, L"Layout:", WidthInRegularFont(L"Layout:"), SBPS_NORMAL},
        {2, L"Gain: 10 mm/mV", WidthInRegularFont(L"Gain: 10 mm/mV"), SBPS_NORMAL},
        {3, L"", 0, SBPS_NORMAL},
    };
    for (const Expected& e : expected) {
        SCOPED_TRACE(e.index);
        UINT id = 0;
        UINT style = 0;
        int width = -1;
        bar.GetPaneInfo(e.index, id, style, width);
        EXPECT_EQ(id, ids[e.index]);
        EXPECT_EQ(style, e.style);
        EXPECT_EQ(width, e.width);
        EXPECT_EQ(bar.GetPaneText(e.index), e.text);
        EXPECT_EQ(bar.CommandToIndex(ids[e.index]), e.index);
    }
    // A font that measured nothing would give the bar and this table the same 0 widths.
    EXPECT_GT(expected[1].width, 0);

    EXPECT_EQ(bar.CommandToIndex(9999), -1);
    EXPECT_FALSE(bar.SetPaneText(4, L"beyond"));
    EXPECT_FALSE(bar.SetPaneText(-1, L"before"));
    EXPECT_EQ(bar.GetItemID(4), 0u);
    CRect none{1, 1, 2, 2};
    bar.GetItemRect(9, &none);
    EXPECT_TRUE(none.IsRectEmpty());

    // A growing text width is taken from the stretching pane: the panes after stay put.
    CRect stretchBefore;
    bar.GetItemRect(0, &stretchBefore);
    CRect lastBefore;
    bar.GetItemRect(3, &lastBefore);
    bar.SetPaneWidth(2, bar.GetPaneWidth(2) + 3);
    CRect stretchAfter;
    bar.GetItemRect(0, &stretchAfter);
    CRect grown;
    bar.GetItemRect(2, &grown);
    CRect lastAfter;
    bar.GetItemRect(3, &lastAfter);
    EXPECT_EQ(stretchAfter.Width(), stretchBefore.Width() - 3);
    EXPECT_EQ(grown.Width(), expected[2].width + 4 + 3);
    EXPECT_EQ(lastAfter, lastBefore);
}

TEST_F(BarInView, OnlyAChangedTextRepaintsAndOnlyItsPane)
{
    CountingBar bar;
    Make(bar, 700);
    const UINT ids[] = {kLayoutIndicator, kGainIndicator, kBareIndicator};
    ASSERT_TRUE(bar.SetIndicators(ids, 3));
    bar.UpdateWindow();
    bar.paints = 0;

    EXPECT_TRUE(bar.SetPaneText(1, L"Gain: 10 mm/mV"));
    RECT dirty{};
    EXPECT_FALSE(GetUpdateRect(bar.m_hWnd, &dirty, FALSE));
    bar.UpdateWindow();
    EXPECT_EQ(bar.paints, 0);

    EXPECT_TRUE(bar.SetPaneText(1, L"Gain: 20 mm/mV", FALSE));
    ASSERT_TRUE(GetUpdateRect(bar.m_hWnd, &dirty, FALSE));
    CRect pane;
    bar.GetItemRect(1, &pane);
    EXPECT_EQ(CRect(dirty), pane);
    bar.UpdateWindow();
    EXPECT_EQ(bar.paints, 1);

    // Updating at once paints before the call returns.
    EXPECT_TRUE(bar.SetPaneText(1, L"Gain: 40 mm/mV"));
    EXPECT_EQ(bar.paints, 2);
    EXPECT_EQ(bar.GetPaneText(1), L"Gain: 40 mm/mV");

    // A new style repaints at once and keeps the text; the same style does nothing.
    bar.SetPaneStyle(1, SBPS_DISABLED);
    EXPECT_EQ(bar.paints, 3);
    bar.SetPaneStyle(1, SBPS_DISABLED);
    EXPECT_EQ(bar.paints, 3);
    EXPECT_EQ(bar.GetPaneStyle(1), SBPS_DISABLED);
    EXPECT_EQ(bar.GetPaneText(1), L"Gain: 40 mm/mV");
}

TEST_F(BarInView, DisabledPanesKeepTheirTextDrawnGreyed)
{
    CMFCStatusBar bar;
    Make(bar, 700);
    const UINT ids[] = {kLayoutIndicator, kGainIndicator};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    bar.SetPaneStyle(1, SBPS_DISABLED);

    CRect client;
    bar.GetClientRect(&client);
    mfctest::SurfaceDC surface(client.Width(), client.Height());
    bar.DoPaint(&surface.dc);

    const CGlobalData& data = GetGlobalData();
    ASSERT_NE(data.clrBarText, data.clrGrayedText);
    CRect enabled;
    bar.GetItemRect(0, &enabled);
    enabled.DeflateRect(2, 1);
    CRect disabled;
    bar.GetItemRect(1, &disabled);
    disabled.DeflateRect(2, 1);
    EXPECT_EQ(mfctest::DarkestPixelIn(surface, enabled), data.clrBarText) << std::hex;
    EXPECT_EQ(mfctest::DarkestPixelIn(surface, disabled), data.clrGrayedText) << std::hex;
    // Both panes are framed: the top-left of a sunken edge in bar shadow.
    CRect pane;
    bar.GetItemRect(1, &pane);
    EXPECT_EQ(surface.surface.At(pane.left, pane.top), data.clrBarShadow);
    EXPECT_EQ(surface.surface.At(pane.right - 1, pane.bottom - 1), data.clrBarHilite);
}

TEST_F(BarInView, HeightIsALineOfTheFontWithThePaneEdgesAndTheTopBorder)
{
    CMFCStatusBar bar;
    Make(bar, 700);
    const CSize size = bar.CalcFixedLayout(FALSE, TRUE);
    EXPECT_EQ(size.cx, 32767);
    EXPECT_EQ(size.cy, LineHeightOfRegularFont() + 2 + 2);
    // A bar in a view has no size grip: the view is not a frame the user sizes.
    EXPECT_FALSE(bar.HasSizeGrip());
}

// --- In a frame --------------------------------------------------------------------------------------

class BarInFrame : public testing::Test {
protected:
    void SetUp() override
    {
        platform::ResetInputState();
        mfctest::UseLibraryFrameClasses();
        frame = new CFrameWndEx;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_POPUP | WS_VISIBLE, RECT{0, 0, 700, 500}));
        // Keys reach the menu loop through the focus.
        ::SetFocus(frame->m_hWnd);
        client = CreateWindowExW(0, L"Static", L"", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, frame->m_hWnd,
                                 reinterpret_cast<HMENU>(static_cast<UINT_PTR>(AFX_IDW_PANE_FIRST)), nullptr, nullptr);
        ASSERT_NE(client, nullptr);
    }
    void TearDown() override
    {
        if (frame != nullptr && IsWindow(frame->m_hWnd))
            frame->DestroyWindow();
        platform::ResetInputState();
    }
    void MakeBar(CMFCStatusBar& bar)
    {
        ASSERT_TRUE(bar.Create(frame, kViewBarStyle, AFX_IDW_STATUS_BAR));
        const UINT ids[] = {ID_SEPARATOR, kLayoutIndicator};
        ASSERT_TRUE(bar.SetIndicators(ids, 2));
        // Listed once, as a frame does after making its bar.
        CDockingManager* manager = AfxGetDockingManager(frame);
        ASSERT_NE(manager, nullptr);
        ASSERT_TRUE(manager->RemovePaneFromDockManager(&bar, FALSE));
        ASSERT_TRUE(manager->AddPane(&bar));
        frame->RecalcLayout();
    }
    CFrameWndEx* frame = nullptr;   // Deletes itself with its window.
    HWND client = nullptr;
};

TEST_F(BarInFrame, TheFrameLaysTheBarAlongItsBottomAtTheHeightTheBarAsksFor)
{
    struct Case {
        const char* name;
        bool tall;
        int height;
    };
    const Case cases[] = {
        {"a text bar", false, LineHeightOfRegularFont() + 4},
        {"a bar answering its own fixed layout", true, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CMFCStatusBar plain;
        TallBar tall;
        CMFCStatusBar& bar = c.tall ? tall : plain;
        MakeBar(bar);
        EXPECT_EQ(mfctest::RectInParent(bar.m_hWnd, frame->m_hWnd), CRect(0, 500 - c.height, 700, 500));
        EXPECT_EQ(mfctest::RectInParent(client, frame->m_hWnd), CRect(0, 0, 700, 500 - c.height));
        bar.DestroyWindow();
    }
}

TEST_F(BarInFrame, PromptsOfMenuCommandsShowWhileTheMenuIsOpenAndTheIdleTextAfter)
{
    CMFCStatusBar bar;
    MakeBar(bar);
    EXPECT_EQ(bar.GetPaneText(0), L"");
    frame->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    EXPECT_EQ(bar.GetPaneText(0), L"Ready");

    // The commands have no handlers here; the menu keeps them enabled all the same.
    frame->m_bAutoMenuEnable = FALSE;
    const HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, kOpenCommand, L"&Open");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, kExitCommand, L"E&xit");
    std::vector<std::wstring> seen;
    // Each step reads the pane, then gives the waiting loop its next key.
    const auto readThen = [&](UINT key) {
        return [&, key](HWND) {
            seen.push_back(bar.GetPaneText(0));
            qvtest::InjectKey(key);
        };
    };
    {
        qvtest::MenuScript script({[](HWND) { qvtest::InjectKey(VK_DOWN); }, readThen(VK_DOWN), readThen(VK_ESCAPE)});
        EXPECT_EQ(TrackPopupMenu(menu, TPM_RETURNCMD, 50, 50, 0, frame->m_hWnd, nullptr), 0);
    }
    DestroyMenu(menu);
    // The first part of the command's string; a command without one leaves the pane empty.
    const std::vector<std::wstring> expected = {L"Open a study from the disk", L""};
    EXPECT_EQ(seen, expected);
    EXPECT_EQ(bar.GetPaneText(0), L"Ready");

    // Texts of the program's own go to the same pane.
    frame->SetMessageText(L"Loading images...");
    EXPECT_EQ(bar.GetPaneText(0), L"Loading images...");
    frame->SetMessageText(AFX_IDS_IDLEMESSAGE);
    EXPECT_EQ(bar.GetPaneText(0), L"Ready");
}

TEST_F(BarInFrame, ABarOfASizableFrameHasASizeGripWhileTheFrameIsNotMaximized)
{
    frame->ModifyStyle(0, WS_THICKFRAME);
    CMFCStatusBar bar;
    MakeBar(bar);
    ASSERT_TRUE(bar.HasSizeGrip());
    CRect client;
    bar.GetClientRect(&client);
    const CRect grip = bar.GetSizeGripRect();
    EXPECT_EQ(grip.right, client.right);
    EXPECT_EQ(grip.bottom, client.bottom);
    EXPECT_EQ(grip.Width(), grip.Height());
    // The stretching message pane ends before the grip.
    CRect pane;
    bar.GetItemRect(1, &pane);
    EXPECT_LE(pane.right, grip.left);
    frame->ShowWindow(SW_MAXIMIZE);
    EXPECT_FALSE(bar.HasSizeGrip());
}

// --- Tips ------------------------------------------------------------------------------------------------

class CBarTestTip : public CMFCToolTipCtrl {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass CBarTestTip::kRuntimeClass = CreatableRuntimeClassFor<CBarTestTip, CMFCToolTipCtrl>("CBarTestTip");
const bool g_barTestTipListed = AfxClassInit(&CBarTestTip::kRuntimeClass);

class BarTips : public BarInView {
protected:
    void SetUp() override { AfxInitTooltipManager(); }
    void TearDown() override
    {
        AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_ALL, nullptr, nullptr);
        BarInView::TearDown();
    }
};

TEST_F(BarTips, TheTipIsOfTheDefaultKindAndIsRebuiltWhenThatKindChanges)
{
    AfxGetTooltipManager()->SetTooltipParams(AFX_TOOLTIP_TYPE_RIBBON, &CBarTestTip::kRuntimeClass, nullptr);
    CMFCStatusBar bar;
    Make(bar, 700);
    const UINT ids[] = {kLayoutIndicator, kGainIndicator};
    ASSERT_TRUE(bar.SetIndicators(ids, 2));
    bar.SetTipText(1, L"Gain of the traces");
    ASSERT_NE(bar.GetToolTip(), nullptr);
    EXPECT_FALSE(bar.GetToolTip()->IsKindOf(&CBarTestTip::kRuntimeClass));
    EXPECT_EQ(bar.GetToolTip()->GetToolCount(), 1);

    // Registering a class for a kind tells the thread's windows: a kind that is not the bar's
    // leaves its tip as it is (the mark set on it stays); the default kind makes the bar make its
    // tip again, with the pane's tool over the pane.
    struct Case {
        const char* name;
        UINT kinds;
        bool remade;
    };
    const Case cases[] = {
        {"the ribbon kind only", AFX_TOOLTIP_TYPE_RIBBON, false},
        {"the default kind", AFX_TOOLTIP_TYPE_DEFAULT, true},
    };
    constexpr int kMark = 123;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ASSERT_NE(bar.GetToolTip(), nullptr);
        bar.GetToolTip()->SetMaxTipWidth(kMark);
        AfxGetTooltipManager()->SetTooltipParams(test.kinds, &CBarTestTip::kRuntimeClass, nullptr);
        ASSERT_NE(bar.GetToolTip(), nullptr);
        EXPECT_EQ(bar.GetToolTip()->IsKindOf(&CBarTestTip::kRuntimeClass) != FALSE, test.remade);
        EXPECT_EQ(bar.GetToolTip()->GetMaxTipWidth() == kMark, !test.remade);
    }
    ASSERT_EQ(bar.GetToolTip()->GetToolCount(), 1);
    TOOLINFOW info{};
    ASSERT_TRUE(bar.GetToolTip()->GetToolInfo(info, &bar, 2));
    CRect pane;
    bar.GetItemRect(1, &pane);
    EXPECT_EQ(CRect(info.rect), pane);
    std::wstring text;
    bar.GetToolTip()->GetText(text, &bar, 2);
    EXPECT_EQ(text, L"Gain of the traces");

    // A tip taken away leaves no tool.
    bar.SetTipText(1, L"");
    EXPECT_EQ(bar.GetToolTip()->GetToolCount(), 0);
}

}
