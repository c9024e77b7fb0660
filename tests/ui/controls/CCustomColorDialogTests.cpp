// The colour dialog from the English pack, run modally on the headless screen: the result and the
// line style after OK, typing a component against the spectrum's notifications, a double click
// that ends the dialog, the controls' names, and a screenshot with probes at the crosshair and
// the preview's halves.
#include "ui/controls/CCustomColorDialog.h"

#include "platform/controls/UpDownMessages.h"
#include "platform/gdi/SystemColors.h"
#include "platform/gdiplus/GdiplusEnums.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"
#include "ui/controls/Hsl240Colour.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace colourdialogtest {

namespace {

// Counts the spectrum's colour-changed notifications that reach the dialog.
class CountingColorDialog final : public CCustomColorDialog {
public:
    using CCustomColorDialog::CCustomColorDialog;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == CXColorSpectrumCtrl::kColorChangedMessage) {
            ++changedNotifications;
            lastChanged = static_cast<COLORREF>(wParam);
        }
        return CCustomColorDialog::WindowProc(message, wParam, lParam);
    }
    void OnOK() override
    {
        okPressed = true;
        CCustomColorDialog::OnOK();
    }
    int changedNotifications = 0;
    COLORREF lastChanged = CLR_INVALID;
    bool okPressed = false;
};

// The longest and the shortest run of `ink` along row `y` of `window`'s client area, from x = 0
// up to `end`; both 0 when the row holds no ink.
struct InkRuns {
    int longest = 0;
    int shortest = 0;
};

InkRuns InkRunsOnRow(HWND top, HWND window, int y, int end, COLORREF ink)
{
    InkRuns runs;
    int run = 0;
    const auto close = [&] {
        if (run == 0)
            return;
        runs.longest = std::max(runs.longest, run);
        runs.shortest = runs.shortest == 0 ? run : std::min(runs.shortest, run);
        run = 0;
    };
    for (int x = 0; x < end; ++x) {
        if (uitest::FramedClientPixel(top, window, POINT{x, y}) == ink)
            ++run;
        else
            close();
    }
    close();
    return runs;
}

std::wstring TextOf(CWnd& window)
{
    std::wstring text;
    window.GetWindowText(text);
    return text;
}

LPARAM PointParam(int x, int y)
{
    return static_cast<LPARAM>((y << 16) | (x & 0xFFFF));
}

}

class CustomColourDialog : public messageboxtest::MessageBoxTest {};

TEST_F(CustomColourDialog, OkGivesThePackedColourAndTheChosenLineStyle)
{
    const struct {
        const char* name;
        int lineStyle;
        int selection;
        int result;
    } cases[] = {
        // The items are solid, dotted, dashed and dash-dot with their dash styles as data.
        {"dotted", 2, 1, 2},
        {"solid", 0, 0, 0},
        {"unknown style", 99, -1, 0},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        CCustomColorDialog dialog(nullptr, RGB(10, 20, 30), row.lineStyle, L"Guideline");
        InNextModalLoop([&] {
            EXPECT_EQ(messageboxtest::TextOf(dialog.GetSafeHwnd()), L"Guideline");
            EXPECT_EQ(dialog.GetLineStyleChoice().GetCurSel(), row.selection);
            EXPECT_EQ(TextOf(dialog.GetEdit(0)), L"10");
            EXPECT_EQ(TextOf(dialog.GetEdit(1)), L"20");
            EXPECT_EQ(TextOf(dialog.GetEdit(2)), L"30");
            EXPECT_EQ(::SendMessageW(dialog.GetSpin(2).GetSafeHwnd(), UDM_GETPOS32, 0, 0), 30);
            EXPECT_EQ(dialog.GetEdit(0).GetControlName(), L"IDC_EDIT_RED");
            EXPECT_EQ(dialog.GetSpin(1).GetControlName(), L"IDC_SPIN_GREEN");
            EXPECT_EQ(dialog.GetPreview().GetControlName(), L"IDC_BUTTON_COLOR");
            EXPECT_EQ(dialog.GetLineStyleChoice().GetControlName(), L"IDC_COMBO_LINE_STYLE");
            EXPECT_EQ(::GetDlgCtrlID(dialog.GetSpectrum().GetSafeHwnd()), 9002);
            ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDOK, 0);
        });
        ASSERT_EQ(dialog.DoModal(), IDOK);
        COLORREF colour = 0;
        int lineStyle = -1;
        dialog.GetResult(colour, lineStyle);
        EXPECT_EQ(colour, 10u | 20u << 8 | 30u << 16);
        EXPECT_EQ(lineStyle, row.result);
    }
}

// Nothing else in this dialog draws with the anti-aliasing layer, so the line-style face is
// where a layer nobody started shows: the frame and the arrow come out, the line does not.
TEST_F(CustomColourDialog, TheLineStyleFaceDrawsTheSelectedLine)
{
    const struct {
        const char* name;
        int dashStyle;
        int shortestRun; // 0: one unbroken line
    } cases[] = {
        {"solid", Gdiplus::DashStyleSolid, 0},
        // Dashes of 3 and gaps of 1 pen width, the pen 2 pixels wide.
        {"dashed", Gdiplus::DashStyleDash, 6},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        CCustomColorDialog dialog(nullptr, RGB(10, 20, 30), row.dashStyle, L"");
        InNextModalLoop([&] {
            const HWND top = dialog.GetSafeHwnd();
            uitest::PaintWhole(top);
            const HWND face = dialog.GetLineStyleChoice().GetSafeHwnd();
            RECT client{};
            ::GetClientRect(face, &client);
            // The line runs along the middle of the room left of the down arrow.
            const int end = client.right - 24;
            const COLORREF ink = GetGlobalData().clrBtnText;
            InkRuns best;
            for (int y = 0; y < client.bottom; ++y) {
                const InkRuns runs = InkRunsOnRow(top, face, y, end, ink);
                if (runs.longest > best.longest)
                    best = runs;
            }
            if (row.shortestRun == 0) {
                EXPECT_GE(best.longest, end - 12);
            } else {
                EXPECT_EQ(best.longest, row.shortestRun);
                EXPECT_GT(best.shortest, 0);
            }
            ::PostMessageW(top, WM_COMMAND, IDCANCEL, 0);
        });
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    }
}

TEST_F(CustomColourDialog, TypingAComponentMovesTheSpectrumWithoutANotificationBack)
{
    CountingColorDialog dialog(nullptr, RGB(10, 20, 30), 0, L"");
    InNextModalLoop([&] {
        CXColorSpectrumCtrl& spectrum = dialog.GetSpectrum();
        dialog.GetEdit(0).SetWindowText(L"200");
        EXPECT_EQ(spectrum.GetRGB(), RGB(200, 20, 30));
        EXPECT_EQ(dialog.changedNotifications, 0);
        EXPECT_EQ(dialog.GetPreview().GetCurrentColor(), RGB(200, 20, 30));
        EXPECT_EQ(dialog.GetPreview().GetInitialColor(), RGB(10, 20, 30));

        // The spectrum's own change reaches all three edits whole, and writing them moves the
        // spectrum nowhere: an edit written before the others must not be read back with them.
        ::SendMessageW(spectrum.GetSafeHwnd(), WM_LBUTTONDOWN, MK_LBUTTON, PointParam(20, 40));
        ASSERT_EQ(dialog.changedNotifications, 1);
        const COLORREF picked = dialog.lastChanged;
        EXPECT_EQ(spectrum.GetRGB(), picked);
        EXPECT_EQ(TextOf(dialog.GetEdit(0)), std::to_wstring(GetRValue(picked)));
        EXPECT_EQ(TextOf(dialog.GetEdit(1)), std::to_wstring(GetGValue(picked)));
        EXPECT_EQ(TextOf(dialog.GetEdit(2)), std::to_wstring(GetBValue(picked)));
        EXPECT_EQ(dialog.GetPreview().GetCurrentColor(), picked);
        // A double click chooses the colour and ends the dialog.
        ::SendMessageW(spectrum.GetSafeHwnd(), WM_LBUTTONUP, 0, PointParam(20, 40));
        ::SendMessageW(spectrum.GetSafeHwnd(), WM_LBUTTONDBLCLK, MK_LBUTTON, PointParam(20, 40));
        EXPECT_TRUE(dialog.okPressed);
        if (!dialog.okPressed)
            dialog.EndDialog(IDCANCEL);
    });
    ASSERT_EQ(dialog.DoModal(), IDOK);
    COLORREF colour = 0;
    int lineStyle = -1;
    dialog.GetResult(colour, lineStyle);
    EXPECT_EQ(colour, dialog.GetSpectrum().GetRGB());
}

TEST_F(CustomColourDialog, CancelLeavesTheResultAsGiven)
{
    CCustomColorDialog dialog(nullptr, RGB(1, 2, 3), 3, L"");
    InNextModalLoop([&] { ::PostMessageW(dialog.GetSafeHwnd(), WM_COMMAND, IDCANCEL, 0); });
    ASSERT_EQ(dialog.DoModal(), IDCANCEL);
    COLORREF colour = 0;
    int lineStyle = -1;
    dialog.GetResult(colour, lineStyle);
    EXPECT_EQ(colour, RGB(1, 2, 3));
    EXPECT_EQ(lineStyle, 3);
}

TEST_F(CustomColourDialog, TheScreenshotShowsSpectrumArrowCrosshairAndBothPreviewHalves)
{
    const COLORREF initial = RGB(40, 160, 220);
    CCustomColorDialog dialog(nullptr, initial, 0, L"");
    InNextModalLoop([&] {
        const HWND top = dialog.GetSafeHwnd();
        dialog.GetEdit(1).SetWindowText(L"60");
        const COLORREF current = RGB(40, 60, 220);
        uitest::PaintWhole(top);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("colour-dialog.png"), error)) << error;

        CXColorSpectrumCtrl& spectrum = dialog.GetSpectrum();
        const HWND window = spectrum.GetSafeHwnd();
        EXPECT_EQ(::GetFocus(), window);
        const POINT cross = spectrum.GetCrosshair();
        const Hsl240Colour hsl = RgbToHsl240(current);
        EXPECT_EQ(spectrum.GetHue(), hsl.hue);
        // Left arm of the cross, in the focused colour; its centre shows the spectrum.
        EXPECT_EQ(uitest::FramedClientPixel(top, window, POINT{cross.x - 7, cross.y}), ::GetSysColor(COLOR_WINDOWTEXT));
        EXPECT_NE(uitest::FramedClientPixel(top, window, cross), ::GetSysColor(COLOR_WINDOWTEXT));
        // The bar's column at the current luminosity row holds the current colour's hue and
        // saturation at that luminosity.
        RECT client{};
        ::GetClientRect(window, &client);
        const int h = client.bottom - 22;
        const int row = h - 1 - spectrum.GetArrowOffset();
        EXPECT_EQ(uitest::FramedClientPixel(top, window, POINT{client.right - 22, client.bottom - 12 - row}),
                  Hsl240ToRgb(hsl.hue, hsl.saturation, row * 240 / (h - 1)));

        const HWND preview = dialog.GetPreview().GetSafeHwnd();
        RECT place{};
        ::GetClientRect(preview, &place);
        EXPECT_EQ(uitest::FramedClientPixel(top, preview, POINT{place.right / 2, 2}), current);
        EXPECT_EQ(uitest::FramedClientPixel(top, preview, POINT{place.right / 2, place.bottom - 2}), initial);
        ::PostMessageW(top, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

}
