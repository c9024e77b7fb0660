// The colour dialog's preview, on the owner-drawn static its template gives, on a plain parent of the headless screen: the current colour above
// the initial one, with the middle row of an odd height in the initial colour.
#include "ui/controls/CColorPresentWnd.h"

#include "platform/mfc/core/CRect.h"
#include "platform/resources/DialogStyles.h"
#include "platform/window/WindowFunctions.h"
#include "tests/WindowClassOnce.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlPixels.h"

#include <gtest/gtest.h>

namespace colourpreviewtest {

namespace {

LRESULT PreviewParentProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return ::DefWindowProcW(window, message, wParam, lParam);
}

}

class ColourPreview : public qvtest::HeadlessDialogTest {};

TEST_F(ColourPreview, TheCurrentColourLiesAboveTheInitialOne)
{
    const LPCWSTR className = qvtest::WindowClassOnce(L"ColourPreviewParent", &PreviewParentProcedure);
    const HWND parent =
        ::CreateWindowExW(0, className, L"", WS_POPUP | WS_VISIBLE, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(parent, nullptr);
    const COLORREF initial = RGB(10, 20, 30);
    const COLORREF current = RGB(200, 100, 50);
    const struct {
        int height;
        int firstInitialRow;
    } cases[] = {
        // Height 5: the upper fill ends at 5 - 2 = 3, the lower starts at row 2.
        {5, 2},
        {6, 3},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.height);
        CColorPresentWnd preview(initial);
        ASSERT_TRUE(preview.Create(L"Static", L"", WS_CHILD | WS_VISIBLE | SS_OWNERDRAW,
                                   CRect(10, 10, 30, 10 + row.height), CWnd::FromHandle(parent), 18415));
        preview.SetCurrentColor(current);
        uitest::PaintWhole(parent);
        for (int y = 0; y < row.height; ++y)
            EXPECT_EQ(uitest::ClientPixel(parent, preview.GetSafeHwnd(), POINT{5, y}),
                      y < row.firstInitialRow ? current : initial)
                << y;
        preview.DestroyWindow();
    }
    ::DestroyWindow(parent);
}

}
