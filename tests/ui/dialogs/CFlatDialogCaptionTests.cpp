// The caption a flat dialog paints on the headless screen, as the user sees it: the border in
// the activation colours, the hot close button with its glyph, the title and the small icon;
// saved as PNGs beside the test program.
#include "platform/window/MessageFunctions.h"
#include "platform/window/NonClientArea.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "tests/DialogTemplateBuilder.h"
#include "tests/MessageQueue.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/DrawingTestSupport.h"
#include "tests/platform/mfc/HeadlessDialogTest.h"
#include "tests/ui/controls/ControlInput.h"
#include "ui/dialogs/CFlatDialog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

constexpr COLORREF kActiveBorder = RGB(26, 129, 216);
constexpr COLORREF kInactiveBorder = RGB(158, 158, 158);
constexpr COLORREF kHotClose = RGB(232, 17, 32);

class FlatDialogCaption : public qvtest::HeadlessDialogTest {
protected:
    void TearDown() override
    {
        if (m_dialog.GetSafeHwnd() != nullptr)
            m_dialog.DestroyWindow();
        qvtest::DrainQueue();
        HeadlessDialogTest::TearDown();
    }
    // A sizable dialog with all three caption buttons, shown active.
    void Open()
    {
        const std::vector<std::uint32_t> bytes =
            qvtest::DialogTemplateBuilder(WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                              WS_MINIMIZEBOX | WS_MAXIMIZEBOX,
                                          20, 20, 220, 120, L"Study list", 8, L"MS Shell Dlg")
                .Build();
        ASSERT_TRUE(m_dialog.CreateIndirect(reinterpret_cast<LPCDLGTEMPLATE>(bytes.data())));
        SetActiveWindow(m_dialog.GetSafeHwnd());
        qvtest::PumpDialogInput();
        ASSERT_TRUE(m_dialog.IsFlatFrame());
    }
    void Repaint()
    {
        RedrawWindow(m_dialog.GetSafeHwnd(), nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
        qvtest::PumpDialogInput();
    }
    COLORREF At(POINT point) const { return mfctest::BackBufferPixel(m_dialog.GetSafeHwnd(), point); }

    CFlatDialog m_dialog{0u};
};

TEST_F(FlatDialogCaption, TheFrameShowsActivationTheHotCloseButtonAndItsGlyph)
{
    ASSERT_NO_FATAL_FAILURE(Open());
    const HWND top = m_dialog.GetSafeHwnd();
    const FlatCaptionLayout layout = m_dialog.GetCurrentCaptionLayout();
    ASSERT_FALSE(layout.close.IsRectEmpty());
    ASSERT_FALSE(layout.title.IsRectEmpty());
    const POINT leftBorder{layout.visible.left, layout.visible.top + layout.visible.Height() / 2};
    const POINT bottomBorder{layout.visible.left + layout.visible.Width() / 2, layout.visible.bottom - 1};
    // The glyph square's centre and a spot of the face beside the glyph.
    const POINT glyph{layout.close.left + layout.close.Width() / 2 - 1,
                      layout.close.top + layout.close.Height() / 2 - 1};
    const POINT face{layout.close.left + 4, layout.close.top + 3};

    Repaint();
    EXPECT_EQ(At(leftBorder), kActiveBorder);
    EXPECT_EQ(At(bottomBorder), kActiveBorder);
    EXPECT_EQ(At(face), mfctest::kWhite);
    EXPECT_EQ(At(glyph), mfctest::kBlack);

    // The mouse moved over the close button, as the host hands it over.
    POINT screen{layout.close.left + layout.close.Width() / 2, layout.close.top + layout.close.Height() / 2};
    RECT window{};
    GetWindowRect(top, &window);
    screen.x += window.left;
    screen.y += window.top;
    uitest::DeliverMouse(platform::InputKind::MouseMove, screen);
    qvtest::PumpDialogInput();
    EXPECT_EQ(m_dialog.GetHotButton(), 3);
    Repaint();
    EXPECT_EQ(At(face), kHotClose);
    EXPECT_EQ(At(glyph), mfctest::kWhite);
    std::string error;
    EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("flat-dialog-caption.png"), error))
        << error;

    // The title is drawn in black on white somewhere in its room.
    int dark = 0;
    for (int y = layout.title.top; y < layout.title.bottom; ++y)
        for (int x = layout.title.left; x < layout.title.right; ++x)
            dark += At(POINT{x, y}) == mfctest::kBlack ? 1 : 0;
    EXPECT_GT(dark, 0);

    // A small icon given to the window is drawn centred in the icon square at the caption's left.
    const mfctest::TestIcon icon;
    SendMessageW(top, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon.icon));
    const FlatCaptionLayout withIcon = m_dialog.GetCurrentCaptionLayout();
    ASSERT_FALSE(withIcon.icon.IsRectEmpty());
    Repaint();
    const POINT centre{withIcon.icon.left + withIcon.icon.Width() / 2, withIcon.icon.top + withIcon.icon.Height() / 2};
    EXPECT_EQ(At(centre), mfctest::kBlack);
    EXPECT_EQ(At(POINT{withIcon.icon.left + 1, withIcon.icon.top + 1}), mfctest::kWhite);
    EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("flat-dialog-caption-icon.png"), error))
        << error;

    SendMessageW(top, WM_NCACTIVATE, FALSE, 0);
    Repaint();
    EXPECT_EQ(At(leftBorder), kInactiveBorder);
    EXPECT_EQ(At(bottomBorder), kInactiveBorder);
}

}
