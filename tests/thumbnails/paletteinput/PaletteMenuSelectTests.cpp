// The palette of the main frame's thumbnails bar tells the frame's message bar what the item of
// its open menu does: the item's prompt, nothing for a submenu or separator, the idle prompt once
// the menu closes.
#include "tests/thumbnails/services/MainFramePaletteScene.h"

#include "platform/controls/PopupMenuLoop.h"
#include "platform/mfc/docking/CBasePane.h"
#include "platform/resources/MenuTemplate.h"

#include <gtest/gtest.h>

namespace servicestest {
namespace {

using PaletteMenuSelect = MainFramePaletteScene;

TEST_F(PaletteMenuSelect, TheMainFramesMessageBarFollowsThePalettesMenu)
{
    constexpr UINT kItem = 33256;
    // Any menu handle: the palette only tells a closed menu by its absence.
    const LPARAM menu = 1;
    struct Case {
        const char* what;
        WPARAM selection;
        LPARAM menu;
        UINT prompt;
    };
    const Case cases[] = {
        {"an item", MAKELONG(kItem, 0), menu, kItem},
        {"a submenu", MAKELONG(2, MF_POPUP), menu, 0},
        {"a separator", MAKELONG(0, MF_SEPARATOR), menu, 0},
        {"the menu closed", MAKELONG(0, 0xFFFF), 0, AFX_IDS_IDLEMESSAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        frame->SendMessage(WM_SETMESSAGESTRING, 1, 0);
        shown->SendMessage(WM_MENUSELECT, c.selection, c.menu);
        qvtest::DrainQueue();
        // The frame answers the prompt it showed last.
        EXPECT_EQ(static_cast<UINT>(frame->SendMessage(WM_SETMESSAGESTRING, 1, 0)), c.prompt);
    }
}

}
}
