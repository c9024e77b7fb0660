// The label tip of a list over a plain report list in a plain dialog: how it is made, and where
// it shows, so that its text lies over the cell's text whatever the column's alignment: from the
// label rectangle (or the tool's when none was given) widened by the tip's margins, or the list's
// window for a tool without rectangle.
#include "ui/controls/CLabelToolTipCtrl.h"

#include "app/core/ProgramTooltips.h"
#include "platform/controls/TooltipMessages.h"
#include "platform/gdi/DeviceContextFunctions.h"
#include "platform/gdi/StockObjects.h"
#include "platform/gdi/Text.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/ListDialogFixture.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <string>

namespace labeltiptest {
namespace {

constexpr UINT_PTR kToolId = 1274645410;

using Sides = std::array<LONG, 4>;
Sides SidesOf(const RECT& rect)
{
    return Sides{rect.left, rect.top, rect.right, rect.bottom};
}

class LabelTip : public listdialogtest::ListDialogTest {
protected:
    void TearDown() override
    {
        Drop();
        ListDialogTest::TearDown();
    }
    void Drop()
    {
        if (m_tip != nullptr && IsWindow(m_tip->GetSafeHwnd()))
            m_tip->DestroyWindow();
        m_tip.reset();
    }
    // A tip over `label` with the tool `toolRect` (both list client coordinates), shown as the
    // list shows it: tracked at its tool.
    void ShowTip(const RECT& label, const RECT& toolRect, const RECT& margins, const wchar_t* text)
    {
        Drop();
        m_tip = CreateLabelToolTip(&m_list, label, kToolId);
        ASSERT_NE(m_tip, nullptr);
        RECT margin = margins;
        m_tip->SetMargin(&margin);
        ASSERT_TRUE(m_tip->AddTool(&m_list, text, &toolRect, kToolId));
        m_tip->Activate(TRUE);
        TOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.hwnd = m_list.GetSafeHwnd();
        tool.uId = kToolId;
        m_tip->SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
    }
    // The size of `text` in the tip's font.
    SIZE TipTextSize(const std::wstring& text) const
    {
        const HWND tip = m_tip->GetSafeHwnd();
        auto font = reinterpret_cast<HFONT>(SendMessageW(tip, WM_GETFONT, 0, 0));
        if (font == nullptr)
            font = static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        const HDC dc = GetDC(tip);
        const HGDIOBJ previous = SelectObject(dc, font);
        SIZE size{};
        GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &size);
        SelectObject(dc, previous);
        ReleaseDC(tip, dc);
        return size;
    }
    RECT ToScreen(RECT rect) const
    {
        MapWindowPoints(m_list.GetSafeHwnd(), nullptr, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }

    std::unique_ptr<CLabelToolTipCtrl> m_tip;
};

}

TEST_F(LabelTip, IsTheProgramsTipForTheListThatThePointerPassesThrough)
{
    const RECT label = CellRect(1, 2, LVIR_LABEL);
    m_tip = CreateLabelToolTip(&m_list, label, kToolId);
    ASSERT_NE(m_tip, nullptr);
    const HWND tip = m_tip->GetSafeHwnd();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(GetWindowLongPtrW(tip, GWL_STYLE) & (TTS_ALWAYSTIP | TTS_NOPREFIX), TTS_ALWAYSTIP | TTS_NOPREFIX);
    EXPECT_NE(GetWindowLongPtrW(tip, GWL_EXSTYLE) & WS_EX_TRANSPARENT, 0);
    EXPECT_EQ(reinterpret_cast<HWND>(GetWindowLongPtrW(tip, GWLP_HWNDPARENT)), m_list.GetSafeHwnd());
    const CMFCToolTipInfo expected = ProgramTooltipInfo();
    EXPECT_EQ(m_tip->GetParams().m_nMaxDescrWidth, expected.m_nMaxDescrWidth);
    EXPECT_EQ(m_tip->GetParams().m_bVislManagerTheme, expected.m_bVislManagerTheme);
    EXPECT_EQ(m_tip->GetParams().m_bDrawDescription, expected.m_bDrawDescription);
    EXPECT_EQ(m_tip->GetParams().m_bBoldLabel, expected.m_bBoldLabel);
    EXPECT_FALSE(m_tip->GetParams().m_bBalloonTooltip) << "a stem would push the text off the cell";
    EXPECT_EQ(m_tip->GetOwnerWnd(), &m_list);
    EXPECT_EQ(m_tip->GetToolId(), kToolId);
    EXPECT_EQ(SidesOf(m_tip->GetLabelRect()), SidesOf(label));
    EXPECT_TRUE(m_tip->GetTipLocation().IsRectEmpty()) << "not shown yet";

    // The tooltip managers make it by name.
    const CRuntimeClass* named = CRuntimeClass::FromName("CLabelToolTipCtrl");
    ASSERT_NE(named, nullptr);
    EXPECT_TRUE(named->IsDerivedFrom(&CQuenryToolTipCtrl::kRuntimeClass));
    const std::unique_ptr<CObject> made(named->CreateObject());
    EXPECT_NE(dynamic_cast<CLabelToolTipCtrl*>(made.get()), nullptr);
}

TEST_F(LabelTip, StartsAtTheLabelsLeftEdgeWhateverTheAlignment)
{
    struct Case {
        const char* name;
        int column;
        RECT margins;
        const wchar_t* text;
    };
    const Case cases[] = {
        {"a left-aligned column", 1, RECT{0, 0, 0, 0}, L"a text longer than its cell"},
        {"a right-aligned column", 2, RECT{0, 0, 0, 0}, L"a text longer than its cell"},
        {"a right-aligned column, a short text", 2, RECT{0, 0, 0, 0}, L"20 and more"},
        {"the tip's margins outside the label", 2, RECT{3, 2, 5, 2}, L"a text longer than its cell"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const RECT label = CellRect(1, c.column, LVIR_LABEL);
        // The tool is the whole row, which starts elsewhere than the label: the tip goes by the
        // label it was made for.
        const RECT row = CellRect(1, 0, LVIR_BOUNDS);
        ASSERT_NE(row.left, label.left);
        ShowTip(label, row, c.margins, c.text);
        RECT shown{};
        ASSERT_TRUE(GetWindowRect(m_tip->GetSafeHwnd(), &shown));
        // The space the tip keeps either side of its text, read off the tip as shown.
        const int textMargin = (shown.right - shown.left - TipTextSize(c.text).cx) / 2;
        ASSERT_GT(textMargin, 0);
        const RECT screenLabel = ToScreen(label);
        // The tip's text starts 2 pixels right of the label's edge, less the tip's own margin.
        EXPECT_EQ(shown.left + textMargin, screenLabel.left - c.margins.left + 2);
        // Equal margins above and below: the tip is centred on the label (halves toward its top).
        const int tipHeight = shown.bottom - shown.top;
        const int referenceTop = screenLabel.top - c.margins.top - textMargin;
        const int referenceHeight =
            screenLabel.bottom - screenLabel.top + c.margins.top + c.margins.bottom + 2 * textMargin;
        EXPECT_EQ(shown.top, referenceTop + (referenceHeight - tipHeight) / 2);
        // The tip's text is as high as the label's and centred on it, as the cell's text is.
        EXPECT_EQ(tipHeight, TipTextSize(c.text).cy + 2 * textMargin);
        EXPECT_EQ(m_tip->GetTipLocation().left, shown.left);
        EXPECT_EQ(m_tip->GetTipLocation().top, shown.top);
        EXPECT_EQ(m_tip->GetTipLocation().bottom, shown.top + tipHeight);
    }
    UpdateWindow(m_tip->GetSafeHwnd());
    std::string error;
    EXPECT_TRUE(m_host->SaveScreenshot(qvtest::BesideThisProgram("LabelTipOverCell.png"), error)) << error;
}

TEST_F(LabelTip, FallsBackToTheToolsRectangleThenToTheListsWindow)
{
    const RECT margins{3, 2, 3, 2};
    // No label given: the tool's rectangle stands for it, widened by the margins as a label is.
    const RECT tool{20, 30, 120, 47};
    ShowTip(RECT{0, 0, 0, 0}, tool, margins, L"text");
    RECT shown{};
    ASSERT_TRUE(GetWindowRect(m_tip->GetSafeHwnd(), &shown));
    const int textMargin = (shown.right - shown.left - TipTextSize(L"text").cx) / 2;
    EXPECT_EQ(shown.left + textMargin, ToScreen(tool).left - margins.left + 2);

    // A tool without rectangle: the list's window, taken as it is.
    ShowTip(CellRect(1, 1, LVIR_LABEL), RECT{0, 0, 0, 0}, margins, L"text");
    ASSERT_TRUE(GetWindowRect(m_tip->GetSafeHwnd(), &shown));
    RECT window{};
    GetWindowRect(m_list.GetSafeHwnd(), &window);
    EXPECT_EQ(shown.left, window.left + 1);
    EXPECT_EQ(shown.top, window.top + (window.bottom - window.top - (shown.bottom - shown.top)) / 2);
}

}
