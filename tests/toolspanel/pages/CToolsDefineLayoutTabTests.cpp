// The define-layout sub-dialog: its buttons follow the main frame's update handlers and send
// their commands, the grid picker drops from the sub-dialog's top-right corner, and the split,
// link and synchronisation buttons show the pictures of the application's look.
#include "toolspanel/pages/CToolsDefineLayoutTab.h"

#include "app/core/LanguagePacks.h"
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "platform/mfc/bars/CMFCPopupMenu.h"
#include "platform/mfc/controls/CToolTipCtrl.h"
#include "platform/mfc/core/CWinApp.h"
#include "platform/resources/ResourceIdentifiers.h"
#include "settings/GeneralTextSettings.h"
#include "tests/TestProgramPaths.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/platform/mfc/PopupMenuInput.h"
#include "tests/toolspanel/ToolsTestScene.h"
#include "tests/toolspanel/pages/LayoutPageScene.h"
#include "tests/ui/controls/ControlPixels.h"
#include "workspace/pickers/CGridSelectorPopupMenu.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace define_layout_tab_tests {

// The first and last command of the page's table (the grid picker's command lies between).
constexpr UINT kFirstCommand = 32994; // ID_SYNC_AUTO
// The entries of the message map below take these two numbers as the ends of their range. A page
// command numbered outside 32994 to 33675 would not be recorded by the test frame, so its button
// would fail the comparison with the received commands.
constexpr UINT kLastCommand = 33675;  // ID_SYNC_NEAREST

// A main frame whose update handlers answer every command of the page as the test says, and
// which records the commands it receives.
class AnsweringFrame : public CMainFrame {
public:
    QV_DECLARE_MESSAGE_MAP()

    bool enable = true;
    int check = 0;
    // Commands in order of arrival. A test empties the list before a click, so comparing it with a
    // one-element list also catches a command that is sent twice.
    std::vector<UINT> received;

private:
    void OnPageCommand(UINT id) { received.push_back(id); }
    void OnUpdatePageCommand(CCmdUI* state)
    {
        // The fields are read at the moment of the request. Changing enable or check therefore
        // shows on the buttons only after the page asks again, which the test brings about with
        // UpdateFromView.
        state->Enable(enable ? TRUE : FALSE);
        state->SetCheck(check);
    }
};

const MessageMap* AnsweringFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandRangeEntry<kFirstCommand, kLastCommand, &AnsweringFrame::OnPageCommand>(),
        UpdateCommandUIRangeEntry<kFirstCommand, kLastCommand, &AnsweringFrame::OnUpdatePageCommand>(),
    };
    // CMainFrame's map is the parent, so messages outside the range still find their usual
    // handlers. The map and its entries are static because the caller keeps using the returned
    // pointer.
    static constexpr MessageMap map{&CMainFrame::GetThisMessageMap, entries};
    return &map;
}

class DefineLayoutTabTest : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        framestest::MainFrameTest::SetUp();
        // One screen of 1280 by 1024. The frame is placed at its origin with 900 by 700 pixels, so
        // it lies wholly on the screen.
        UseScreen({{{0, 0, 1280, 1024}, {0, 0, 1280, 1024}, true}});
        AfxSetResourceHandle(m_texts);
        frames::RegisterFrameServices();
        toolstest::ClearSettings();
        m_frame = LoadFrameFrom<AnsweringFrame>(kMainFrameResourceId);
        // A fatal failure here makes the test framework skip the test body but still run TearDown,
        // which is why TearDown has to cope with a page that was never made.
        ASSERT_NE(m_frame, nullptr);
        m_frame->MoveWindow(CRect(0, 0, 900, 700));
    }
    void TearDown() override
    {
        // The order matters: open popups go first, then the page's window, then the page object,
        // and only then does the base class take down the frame on which the page was shown.
        qvtest::CloseOpenPopups();
        if (m_page)
            m_page->DestroyWindow();
        m_page.reset();
        framestest::MainFrameTest::TearDown();
        RegisterMainFrameMaker(nullptr);
        toolstest::ClearSettings();
    }

    // How many pixels of the button's client area have exactly one of the colours.
    int InkPixels(int id, COLORREF ink)
    {
        CButtonEx* button = m_page->GetButton(id);
        EXPECT_NE(button, nullptr) << id;
        // The ASSERT macros cannot be used in a function that returns a value, so the failure is
        // recorded above and the function leaves by hand. The 0 also fails a caller that expects
        // some ink.
        if (button == nullptr)
            return 0;
        // Paints before reading, so the back buffer holds the button's present picture and not the
        // one from before a change of look or state.
        uitest::PaintWhole(m_frame->GetSafeHwnd());
        int count = 0;
        const HWND top = m_frame->GetSafeHwnd();
        CRect client;
        button->GetClientRect(&client);
        for (int y = 0; y < client.bottom; ++y) {
            for (int x = 0; x < client.right; ++x) {
                // Each pixel goes from the button's client coordinates to the screen and then to
                // the frame's window, because the back buffer is read relative to the frame's
                // top-left corner. With the frame at (10, 20), a screen point (110, 70) is read at
                // (100, 50).
                POINT point{x, y};
                ::ClientToScreen(button->GetSafeHwnd(), &point);
                RECT frame{};
                ::GetWindowRect(top, &frame);
                // If the read leaves this value in place, it counts as 255 in each channel, which
                // is far from both inks the tests ask for, so an unread pixel is not counted.
                COLORREF colour = CLR_INVALID;
                platform::ReadBackBufferPixel(top, POINT{point.x - frame.left, point.y - frame.top}, colour);
                // Each channel may differ by up to 2. For the ink (31, 61, 115) the colour (33,
                // 59, 115) counts, while (34, 61, 115) does not.
                const auto near = [](int a, int b) { return std::abs(a - b) <= 2; };
                if (near(GetRValue(colour), GetRValue(ink)) && near(GetGValue(colour), GetGValue(ink)) &&
                    near(GetBValue(colour), GetBValue(ink)))
                    ++count;
            }
        }
        return count;
    }

    AnsweringFrame* m_frame = nullptr;
    std::unique_ptr<CToolsDefineLayoutTab> m_page;
};

TEST_F(DefineLayoutTabTest, EveryButtonTakesTheFramesStateAndSendsItsCommandOnlyWhileEnabled)
{
    m_page = layoutpagetest::ShowPage<CToolsDefineLayoutTab>(*m_frame);
    ASSERT_TRUE(m_page);
    // The disabled round comes first, so the second round also proves that an update can enable
    // the buttons again.
    for (const bool enable : {false, true}) {
        m_frame->enable = enable;
        m_frame->check = enable ? 1 : 0;
        m_page->UpdateFromView();
        for (const toolspanel::CommandButtonRow& row : CToolsDefineLayoutTab::kButtons) {
            const int id = static_cast<int>(row.control);
            SCOPED_TRACE(id);
            CButtonEx* button = m_page->GetButton(id);
            ASSERT_NE(button, nullptr) << "the template has no control " << id;
            // The grid picker's command has the frame's own handler.
            if (row.command == ID_VIEWS_GRID)
                continue;
            EXPECT_EQ(button->IsWindowEnabled() != FALSE, enable);
            // Emptied for each row, so the comparison below sees the outcome of this one click:
            // exactly the row's command when enabled, nothing when disabled.
            m_frame->received.clear();
            layoutpagetest::ClickButton(*m_page, id);
            EXPECT_EQ(m_frame->received, enable ? std::vector<UINT>{row.command} : std::vector<UINT>{});
        }
    }
    // The two synchronisation scopes draw as push buttons, the nearest-image switch as a check box.
    EXPECT_NE(m_page->GetButton(18426)->GetStyle() & BS_PUSHLIKE, 0u);
    EXPECT_NE(m_page->GetButton(18427)->GetStyle() & BS_PUSHLIKE, 0u);
    EXPECT_EQ(m_page->GetButton(18452)->GetStyle() & BS_PUSHLIKE, 0u);
}

TEST_F(DefineLayoutTabTest, TheButtonsShowTheFirstPartOfTheirCommandsPromptAsTooltip)
{
    m_page = layoutpagetest::ShowPage<CToolsDefineLayoutTab>(*m_frame);
    ASSERT_TRUE(m_page);
    // The command whose prompt the control's tooltip shows; 0 for the controls that show none.
    struct Case {
        int control;
        UINT command;
    };
    const Case cases[] = {
        {17979, ID_HP_2V},
        {17980, ID_HP_2H},
        {17981, ID_HP_2x2},
        {1586, ID_HP_3V},
        {2204, ID_HP_3H},
        {2205, ID_HP_3x3},
        {2206, ID_HP_DEL},
        {2207, ID_SQ_IDENTIFY},
        {2208, ID_PIN_VIEW},
        {17982, ID_SQ_LINK},
        {17983, ID_SQ_UNLINK_REMOVE},
        {17984, ID_SQ_UNLINK_SPLIT},
        {17985, ID_SYNC_AUTO},
        {17986, ID_SYNC_MAN},
        {17987, ID_SYNC_DELETE},
        {17988, ID_SEGMENT_SYNC_MAGIC_AUTO},
        {17989, ID_SEGMENT_SYNC_MAGIC_MANUAL},
        {18426, 0},
        {18427, 0},
        {18452, 0},
        {CToolsDefineLayoutTab::kViewsButton, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.control);
        CButtonEx* button = m_page->GetButton(c.control);
        ASSERT_NE(button, nullptr);
        // Stays empty when the button has no tooltip control at all, so the rows with command 0
        // accept both a missing tooltip and an empty one.
        std::wstring shown;
        if (CToolTipCtrl* tip = button->GetToolTip())
            tip->GetText(shown, button);
        const std::wstring expected = c.command != 0 ? LoadResourceStringPart(c.command, 0) : std::wstring();
        // Without this check a prompt missing from the pack would give two empty strings, and the
        // comparison below would pass without having tested anything.
        if (c.command != 0) {
            ASSERT_FALSE(expected.empty()) << "the pack has a prompt for " << c.command;
        }
        EXPECT_EQ(shown, expected);
    }
}

TEST_F(DefineLayoutTabTest, TheViewsButtonDropsTheGridPickerFromTheTopRightCorner)
{
    m_page = layoutpagetest::ShowPage<CToolsDefineLayoutTab>(*m_frame);
    ASSERT_TRUE(m_page);
    m_frame->received.clear();
    layoutpagetest::ClickButton(*m_page, CToolsDefineLayoutTab::kViewsButton);
    qvtest::PumpWithPopups();
    // The cast gives null both when no menu is open and when the open one is of another kind, so
    // the single assertion below covers both.
    auto* picker = dynamic_cast<CGridSelectorPopupMenu*>(CMFCPopupMenu::GetActiveMenu());
    ASSERT_NE(picker, nullptr);
    CRect page;
    m_page->GetWindowRect(&page);
    CRect shown;
    picker->GetWindowRect(&shown);
    // Both rectangles are in screen coordinates, so the corners can be compared directly.
    EXPECT_EQ(shown.TopLeft(), CPoint(page.right, page.top));
    EXPECT_TRUE(m_frame->received.empty()) << "the picker applies the grid itself";
    qvtest::CloseOpenPopups();
}

TEST_F(DefineLayoutTabTest, TheStripButtonsShowTheLooksPicturesAndFollowALookChange)
{
    const COLORREF lightInk = RGB(31, 61, 115);
    const COLORREF darkInk = RGB(217, 217, 217);
    m_page = layoutpagetest::ShowPage<CToolsDefineLayoutTab>(*m_frame);
    ASSERT_TRUE(m_page);
    const int look = Settings::GetApplicationLook();
    // The second round must be a real change of look, so the test cannot start from the dark one.
    ASSERT_NE(look, frames::kDarkLook);
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark look" : "light look");
        if (dark) {
            // The setting is stored before the notification goes out, so a receiver that reads the
            // setting while handling it already finds the dark look.
            Settings::SetApplicationLook(frames::kDarkLook);
            ASSERT_EQ(Settings::GetApplicationLook(), frames::kDarkLook);
            NotificationManagerHolder::Get().Send(NotificationCode::ApplicationLookChanged,
                                                  static_cast<UINT_PTR>(frames::kDarkLook));
            qvtest::DrainQueue();
        }
        // The buttons with strips of their own come first in the page's table.
        for (std::size_t index = 0; index < CToolsDefineLayoutTab::kStrips.size(); ++index) {
            const int id = static_cast<int>(CToolsDefineLayoutTab::kButtons[index].control);
            SCOPED_TRACE(id);
            // A disabled button shows the grey copy of its picture.
            m_page->GetButton(id)->EnableWindow(TRUE);
            EXPECT_GT(InkPixels(id, dark ? darkInk : lightInk), 0);
            // Captions have grey edges of every shade; only the bare pictures are checked for the
            // other look's ink.
            if (m_page->GetButton(id)->GetWindowTextLength() == 0) {
                EXPECT_EQ(InkPixels(id, dark ? lightInk : darkInk), 0);
            }
        }
    }
    std::string error;
    // Taken after the loop, so the picture shows the dark look with the strip buttons enabled by
    // hand.
    EXPECT_TRUE(m_host->SaveWindowScreenshot(m_frame->GetSafeHwnd(),
                                             qvtest::BesideThisProgram("define-layout-dark.png"), error))
        << error;
    Settings::SetApplicationLook(look);
}

}
