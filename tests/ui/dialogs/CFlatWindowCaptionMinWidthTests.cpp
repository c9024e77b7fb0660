// The narrowest flat window that shows its whole caption: at scale 1 a fixed caption is 26 high
// (25 and the border of 1), a caption button 39 wide (1.5 times 26), the title inset by 4 (a sixth
// of 26) on each side, and the frame takes 1 on each side beside the caption.
#include "platform/gdi/Fonts.h"
#include "platform/gdi/GdiHandle.h"
#include "platform/gdi/Text.h"
#include "platform/mfc/core/CWindowDC.h"
#include "tests/ui/dialogs/FlatDialogFixture.h"
#include "ui/dialogs/CFlatWindowBase.h"
#include "ui/dialogs/CaptionTitleFont.h"

#include <gtest/gtest.h>

#include <string>

namespace captionminwidth {

constexpr DWORD kCaptionStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr int kCaptionHeight = 26;
constexpr int kButtonWidth = 39;
constexpr int kTitleInsets = 2 * 4;
constexpr int kFrameBesideCaption = 2;

// The text's width in the caption's title font, measured on the window.
int TitleTextWidth(CWnd& window, const std::wstring& text)
{
    LOGFONTW description{};
    EXPECT_TRUE(GetCaptionTitleFontDescription(kCaptionHeight, description));
    const platform::GdiHandle<HFONT> font(::CreateFontIndirectW(&description));
    CWindowDC dc(&window);
    const HGDIOBJ previous = dc.SelectObject(static_cast<HGDIOBJ>(font.Get()));
    SIZE extent{0, 0};
    EXPECT_NE(::GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &extent), FALSE);
    dc.SelectObject(previous);
    return extent.cx;
}

}

using flatdialogtest::FlatDialogTest;

TEST_F(FlatDialogTest, TheCaptionMinimumWidthHoldsTheTitleAndTheButtons)
{
    struct Case {
        const char* what;
        DWORD style;
        DWORD exStyle;
        const wchar_t* caption;
        int buttons;
    };
    const Case cases[] = {
        {"close box only", captionminwidth::kCaptionStyle, 0, L"Value ratio A/B", 1},
        {"a tool window", captionminwidth::kCaptionStyle, WS_EX_TOOLWINDOW, L"Value ratio A/B", 1},
        {"all three boxes", captionminwidth::kCaptionStyle | WS_MINIMIZEBOX | WS_MAXIMIZEBOX, 0, L"Value ratio A/B", 3},
        {"a longer caption", captionminwidth::kCaptionStyle, 0, L"A much longer caption of a window", 1},
        {"no caption text", captionminwidth::kCaptionStyle, 0, L"", 1},
    };
    for (const Case& row : cases) {
        SCOPED_TRACE(row.what);
        CFlatWindowBase<CWnd> window;
        ASSERT_TRUE(window.CreateEx(row.exStyle, nullptr, row.caption, row.style, 0, 0, 400, 100, nullptr, nullptr));
        ASSERT_TRUE(window.IsFlatFrame());
        const int text = captionminwidth::TitleTextWidth(window, row.caption);
        const int minimum = window.GetCaptionMinWidth();
        EXPECT_EQ(minimum, captionminwidth::kFrameBesideCaption + row.buttons * captionminwidth::kButtonWidth +
                               captionminwidth::kTitleInsets + text);

        // At that width the title's room holds the text exactly and every button is whole.
        window.SetWindowPos(nullptr, 0, 0, minimum, 100, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
        const FlatCaptionLayout layout = window.GetCurrentCaptionLayout();
        EXPECT_EQ(layout.title.Width() - captionminwidth::kTitleInsets, text);
        EXPECT_EQ(layout.close.Width(), captionminwidth::kButtonWidth);
        if (row.buttons == 3) {
            EXPECT_EQ(layout.minimize.Width(), captionminwidth::kButtonWidth);
        }
        window.DestroyWindow();
    }
}

TEST_F(FlatDialogTest, AWindowWithoutACaptionHasNoCaptionMinimumWidth)
{
    CFlatWindowBase<CWnd> window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"No caption", WS_POPUP | WS_BORDER, 0, 0, 200, 100, nullptr, nullptr));
    EXPECT_EQ(window.GetCaptionMinWidth(), 0);
    window.DestroyWindow();
}
