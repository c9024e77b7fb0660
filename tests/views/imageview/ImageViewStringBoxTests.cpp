// The string box other parts ask an image view for: the pack's string in a box of the given
// style, and a request made while that box is open (a sender asking from a paint the box's own
// loop causes) shows no second box.
#include "platform/mfc/core/CWinApp.h"
#include "platform/window/MessageBox.h"
#include "platform/window/MessageFunctions.h"
#include "tests/views/imageview/ImageViewScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace imageviewtest {

namespace {

struct ShownBox {
    std::wstring text;
    UINT style;
};
std::vector<ShownBox> g_shown;
HWND g_askAgain = nullptr;

int RecordingBox(HWND, LPCWSTR text, LPCWSTR, UINT style, WORD)
{
    g_shown.push_back({text != nullptr ? text : L"", style});
    // The view is asked again while its box is open.
    if (g_askAgain != nullptr)
        ::SendMessageW(g_askAgain, WM_USER + 30, 12536, MB_ICONERROR);
    return IDOK;
}

}

using ImageViewStringBox = ImageViewScene;

TEST_F(ImageViewStringBox, ShowsThePacksStringOnceWhileItsBoxIsOpenAndAgainAfterwards)
{
    ASSERT_TRUE(MakeView());
    g_shown.clear();
    g_askAgain = view->GetSafeHwnd();
    ASSERT_NE(platform::RegisterMessageBoxReplacement(&RecordingBox), nullptr);

    // IDS_STDLD_NO_LOAD_IMAGES with the error icon.
    EXPECT_EQ(view->SendMessage(WM_USER + 30, 12536, MB_ICONERROR), 0);
    ASSERT_EQ(g_shown.size(), 1u);
    EXPECT_EQ(g_shown[0].text, L"The images could not be loaded.");
    EXPECT_EQ(g_shown[0].style & MB_ICONMASK, UINT(MB_ICONERROR));

    g_askAgain = nullptr;
    view->SendMessage(WM_USER + 30, 12536, MB_ICONERROR);
    platform::RemoveMessageBoxReplacement();
    EXPECT_EQ(g_shown.size(), 2u);
}

}
