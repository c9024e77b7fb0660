// A skinned message box with icon and three buttons, drawn on the headless screen and saved as a
// PNG beside the test program; its message area, button stripe and icon probed.
#include "platform/gdi/SystemColors.h"
#include "platform/controls/StaticMessages.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/PaintFunctions.h"
#include "platform/window/WindowGeometry.h"
#include "platform/window/WindowPaint.h"
#include "tests/ui/controls/ControlPixels.h"
#include "tests/ui/dialogs/MessageBoxFixture.h"

#include <gtest/gtest.h>

namespace messageboxtest {

namespace {

// A pixel of the box's back buffer at a point of `window`'s client area.
COLORREF Shown(HWND box, HWND window, POINT client)
{
    return uitest::FramedClientPixel(box, window, client);
}

}

TEST_F(MessageBoxTest, ABoxWithIconAndThreeButtonsShowsItsAreas)
{
    WhenShown([this](CMessageBoxDlg& box) {
        const HWND top = box.GetSafeHwnd();
        uitest::PaintWhole(top);
        std::string error;
        EXPECT_TRUE(m_host->SaveWindowScreenshot(top, qvtest::BesideThisProgram("message-box.png"), error)) << error;

        // Flat windows and flat message boxes are on by default: the box has the flat frame with
        // its lower caption, 24 pixels and the border of 1.
        EXPECT_TRUE(box.IsFlatFrame());
        POINT origin{0, 0};
        ::ClientToScreen(top, &origin);
        RECT frame{};
        ::GetWindowRect(top, &frame);
        EXPECT_EQ(origin.y - frame.top, 25);

        const std::vector<HWND> buttons = Buttons(top);
        ASSERT_EQ(buttons.size(), 3u);
        RECT client{};
        ::GetClientRect(top, &client);
        RECT button{};
        ::GetWindowRect(buttons[0], &button);
        POINT buttonTop{button.left, button.top};
        ::ScreenToClient(top, &buttonTop);

        // Above the stripe, right of the text: the white message area.
        EXPECT_EQ(Shown(top, top, POINT{client.right - 3, 3}), RGB(255, 255, 255));
        // Left of the first button, within the stripe: the button face.
        EXPECT_EQ(Shown(top, top, POINT{3, buttonTop.y + 2}), ::GetSysColor(COLOR_BTNFACE));
        EXPECT_EQ(Shown(top, top, POINT{3, client.bottom - 2}), ::GetSysColor(COLOR_BTNFACE));

        const std::vector<HWND> statics = ChildrenWithId(top, 0xFFFF);
        HWND icon = nullptr;
        for (HWND control : statics) {
            if (::SendMessageW(control, STM_GETICON, 0, 0) != 0)
                icon = control;
        }
        ASSERT_NE(icon, nullptr);
        RECT room{};
        ::GetClientRect(icon, &room);
        EXPECT_EQ(room.right, 32);
        int coloured = 0;
        for (int y = 0; y < room.bottom; ++y) {
            for (int x = 0; x < room.right; ++x) {
                const COLORREF pixel = Shown(top, icon, POINT{x, y});
                coloured += pixel != RGB(255, 255, 255) ? 1 : 0;
            }
        }
        EXPECT_GT(coloured, 100) << "the warning triangle is drawn in the icon's room";
        PostCommand(box, IDCANCEL);
    });
    EXPECT_EQ(MessageBoxW(nullptr, L"The series could not be saved.\nSave it again before closing?", L"Save",
                          MB_YESNOCANCEL | MB_ICONEXCLAMATION),
              IDCANCEL);
}

}
