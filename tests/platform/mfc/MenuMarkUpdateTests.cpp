// The marks the frame's update handlers give menu items: a check, a radio dot, a cleared mark and
// a disabled item keeping its check, both on a popup bar opened over the frame (whose items are
// buttons) and on a plain menu handle updated by WM_INITMENUPOPUP.
#include "platform/mfc/bars/CMFCPopupMenu.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/bars/CMFCToolBarMenuButton.h"
#include "platform/mfc/bars/CMenuImages.h"
#include "platform/mfc/core/CCmdUI.h"
#include "platform/mfc/core/CGlobalData.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/frames/CFrameWndEx.h"
#include "platform/window/InputFunctions.h"
#include "tests/TestProgramPaths.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include <gtest/gtest.h>

#include <string>

namespace menumarktest {

constexpr UINT kCheckedOn = 34101;  // built unchecked, the handler checks it
constexpr UINT kCheckedOff = 34102; // built checked, the handler clears it
constexpr UINT kRadio = 34103;      // the handler chooses it as a radio item
constexpr UINT kDisabled = 34104;   // the handler checks and disables it
constexpr UINT kPlain = 34105;      // the handler only enables it

class MarkingFrame : public CFrameWndEx {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnAny() {}
    void OnUpdateCheckedOn(CCmdUI* item) { item->SetCheck(1); }
    void OnUpdateCheckedOff(CCmdUI* item) { item->SetCheck(0); }
    void OnUpdateRadio(CCmdUI* item) { item->SetRadio(TRUE); }
    void OnUpdateDisabled(CCmdUI* item)
    {
        item->SetCheck(1);
        item->Enable(FALSE);
    }
    void OnUpdatePlain(CCmdUI* item) { item->Enable(TRUE); }
};

const MessageMap* MarkingFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kCheckedOn, &MarkingFrame::OnAny>(),
        CommandEntry<kCheckedOff, &MarkingFrame::OnAny>(),
        CommandEntry<kRadio, &MarkingFrame::OnAny>(),
        CommandEntry<kDisabled, &MarkingFrame::OnAny>(),
        CommandEntry<kPlain, &MarkingFrame::OnAny>(),
        UpdateCommandUIEntry<kCheckedOn, &MarkingFrame::OnUpdateCheckedOn>(),
        UpdateCommandUIEntry<kCheckedOff, &MarkingFrame::OnUpdateCheckedOff>(),
        UpdateCommandUIEntry<kRadio, &MarkingFrame::OnUpdateRadio>(),
        UpdateCommandUIEntry<kDisabled, &MarkingFrame::OnUpdateDisabled>(),
        UpdateCommandUIEntry<kPlain, &MarkingFrame::OnUpdatePlain>(),
    };
    static constexpr MessageMap map{&CFrameWndEx::GetThisMessageMap, entries};
    return &map;
}

// The items in menu order, with what the handlers must leave: checked, disabled, and which mark
// is drawn (none, the tick, the dot).
enum class Mark { None, Tick, Dot };
struct ItemCase {
    UINT id;
    const wchar_t* text;
    UINT builtFlags;
    bool checked;
    bool disabled;
    Mark mark;
};
constexpr ItemCase kItems[] = {
    {kCheckedOn, L"Checked by its handler", 0, true, false, Mark::Tick},
    {kCheckedOff, L"Cleared by its handler", MF_CHECKED, false, false, Mark::None},
    {kRadio, L"Chosen radio item", 0, true, false, Mark::Dot},
    {kDisabled, L"Checked and disabled", 0, true, true, Mark::Tick},
    {kPlain, L"Plain", 0, false, false, Mark::None},
};

class MenuMarks : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = platform::UseHeadlessDisplay({{{0, 0, 1024, 768}, {0, 0, 1024, 728}, true}});
        ASSERT_TRUE(host);
        platform::ResetInputState();
        frame = new MarkingFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        ASSERT_TRUE(menu.CreatePopupMenu());
        for (const ItemCase& item : kItems)
            menu.AppendMenu(MF_STRING | item.builtFlags, item.id, item.text);
    }
    void TearDown() override
    {
        qvtest::CloseOpenPopups();
        frame->DestroyWindow();
        qvtest::PumpWithPopups();
        platform::ResetInputState();
    }

    std::shared_ptr<platform::DisplayHeadless> host;
    MarkingFrame* frame = nullptr;
    CMenu menu;
};

// The popup bar's update pass runs the frame's handlers on its item buttons: their styles carry
// the marks, and the bar draws the tick or the dot in the image column of exactly those items.
TEST_F(MenuMarks, APopupOverTheFrameShowsTheMarksItsHandlersSet)
{
    ASSERT_TRUE((new CMFCPopupMenu)->Create(frame, 60, 50, menu));
    CMFCPopupMenu* popup = CMFCPopupMenu::GetActiveMenu();
    ASSERT_NE(popup, nullptr);
    qvtest::PumpWithPopups();
    CMFCPopupMenuBar* bar = popup->GetMenuBar();
    ASSERT_EQ(bar->GetCount(), static_cast<int>(std::size(kItems)));
    popup->UpdateWindow();
    bar->UpdateWindow();
    std::string error;
    EXPECT_TRUE(host->SaveScreenshot(qvtest::BesideThisProgram("menu-marks.png"), error)) << error;

    // The 9 x 9 mark cell centred in an item's image column: the tick has ink at (1, 3) and none at
    // (4, 2); the dot the other way round.
    const COLORREF ink = CMenuImages::GetColor(CMenuImages::ImageBlack);
    const auto cellPixel = [&](int index, int x, int y) {
        const CRect item = qvtest::ItemRectOf(popup, index);
        const CRect column{item.left, item.top, item.left + bar->GetGutterWidth(), item.bottom};
        const POINT at{column.left + (column.Width() - 9) / 2 + x, column.top + (column.Height() - 9) / 2 + y};
        COLORREF colour = CLR_INVALID;
        EXPECT_TRUE(host->ReadScreenPixel(at, colour));
        return colour;
    };
    for (int index = 0; index < bar->GetCount(); ++index) {
        const ItemCase& item = kItems[index];
        SCOPED_TRACE(testing::Message() << "item " << index);
        const UINT style = bar->GetButton(index)->GetStyle();
        EXPECT_EQ((style & TBBS_CHECKED) != 0, item.checked);
        EXPECT_EQ((style & TBBS_DISABLED) != 0, item.disabled);
        EXPECT_EQ(style & TBBS_PRESSED, 0u);
        EXPECT_EQ(cellPixel(index, 1, 3) == ink, item.mark == Mark::Tick);
        EXPECT_EQ(cellPixel(index, 4, 2) == ink, item.mark == Mark::Dot);
    }
    popup->CloseMenu();
    qvtest::PumpWithPopups();
}

// The same handlers over a menu handle: the pass leaves the check states in the menu, a chosen
// radio item has the menu dot for its check image and the radio type, and the disabled item
// keeps its check.
TEST_F(MenuMarks, TheInitPassOfAMenuHandleLeavesTheMarksInTheMenu)
{
    frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu.GetSafeHmenu()), MAKELONG(0, FALSE));
    for (UINT index = 0; index < std::size(kItems); ++index) {
        const ItemCase& item = kItems[index];
        SCOPED_TRACE(testing::Message() << "item " << index);
        const UINT state = menu.GetMenuState(index, MF_BYPOSITION);
        EXPECT_EQ((state & MF_CHECKED) != 0, item.checked);
        EXPECT_EQ((state & MF_GRAYED) != 0, item.disabled);
        MENUITEMINFOW images{};
        images.cbSize = sizeof images;
        images.fMask = MIIM_CHECKMARKS | MIIM_FTYPE;
        ASSERT_TRUE(GetMenuItemInfoW(menu, index, TRUE, &images));
        EXPECT_EQ(images.hbmpChecked == GetGlobalData().GetMenuDotBitmap(), item.mark == Mark::Dot);
        EXPECT_EQ(images.fType, item.mark == Mark::Dot ? MFT_RADIOCHECK : MFT_STRING);
    }
}

}
