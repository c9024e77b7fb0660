// The chain notices of the popups: once per chain when its first popup opens and when it goes,
// whichever way the chain ends, before the chosen command arrives; a sub-popup is no chain.
#include "platform/mfc/bars/CMFCPopupMenu.h"

#include "platform/display/DisplayHeadless.h"
#include "platform/mfc/bars/CMFCPopupMenuBar.h"
#include "platform/mfc/core/CMenu.h"
#include "platform/mfc/frames/CFrameWnd.h"
#include "platform/window/InputFunctions.h"
#include "tests/MenuScript.h"
#include "tests/platform/mfc/PopupMenuInput.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

namespace popupchaintest {

constexpr UINT kFirst = 34101;
constexpr UINT kInner = 34102;

// What happened, in order: 'O' and 'C' for a chain's opening and closing notices, the command's
// number for a command.
std::vector<UINT> g_events;
std::vector<CMFCPopupMenu*> g_firsts;

void RecordChainOpened(CMFCPopupMenu* first)
{
    g_events.push_back('O');
    g_firsts.push_back(first);
}

void RecordChainClosed(CMFCPopupMenu* first)
{
    g_events.push_back('C');
    g_firsts.push_back(first);
}

class ChainFrame : public CFrameWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    void OnFirst() { g_events.push_back(kFirst); }
    void OnInner() { g_events.push_back(kInner); }
};

const MessageMap* ChainFrame::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        CommandEntry<kFirst, &ChainFrame::OnFirst>(),
        CommandEntry<kInner, &ChainFrame::OnInner>(),
    };
    static constexpr MessageMap map{&CFrameWnd::GetThisMessageMap, entries};
    return &map;
}

class PopupChainClosed : public ::testing::Test {
protected:
    void SetUp() override
    {
        host = platform::UseHeadlessDisplay({{{0, 0, 800, 600}, {0, 0, 800, 600}, true}});
        ASSERT_TRUE(host);
        platform::ResetInputState();
        frame = new ChainFrame;
        ASSERT_TRUE(frame->Create(nullptr, L"Frame", WS_OVERLAPPEDWINDOW | WS_VISIBLE, RECT{0, 0, 400, 300}));
        ::SetFocus(frame->GetSafeHwnd());
        // First, Sub > (Inner).
        inner.CreatePopupMenu();
        inner.AppendMenu(MF_STRING, kInner, L"&Inner");
        menu.CreatePopupMenu();
        menu.AppendMenu(MF_STRING, kFirst, L"&First");
        menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(inner.Detach()), L"&Sub");
        CMFCPopupMenu::SetChainHandlers(&RecordChainOpened, &RecordChainClosed);
        g_events.clear();
    }
    void TearDown() override
    {
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu())
            active->CloseMenu(TRUE);
        CMFCPopupMenu::SetChainHandlers(nullptr, nullptr);
        frame->DestroyWindow();
        qvtest::PumpWithPopups();
        platform::ResetInputState();
    }

    std::shared_ptr<platform::DisplayHeadless> host;
    ChainFrame* frame = nullptr;
    CMenu menu;
    CMenu inner;
};

TEST_F(PopupChainClosed, OneNoticePerChainBeforeItsCommand)
{
    const struct {
        const char* name;
        std::initializer_list<UINT> keys;
        std::vector<UINT> expected;
    } cases[] = {
        {"a command of the first popup", {VK_DOWN, VK_RETURN}, {'O', 'C', kFirst}},
        {"a command of the sub-popup", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_RETURN}, {'O', 'C', kInner}},
        {"the sub-popup closed alone, then the chain", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE}, {'O'}},
        {"escape twice", {VK_DOWN, VK_DOWN, VK_RIGHT, VK_ESCAPE, VK_ESCAPE}, {'O', 'C'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        g_firsts.clear();
        auto* popup = new CMFCPopupMenu;
        ASSERT_TRUE(popup->Create(frame, 60, 50, menu));
        for (const UINT key : c.keys) {
            qvtest::InjectKey(key);
            qvtest::PumpWithPopups();
        }
        EXPECT_EQ(g_events, c.expected);
        const bool open = CMFCPopupMenu::GetActiveMenu() != nullptr;
        EXPECT_EQ(open, c.expected.size() == 1);
        if (CMFCPopupMenu* active = CMFCPopupMenu::GetActiveMenu()) {
            active->CloseMenu(TRUE);
            EXPECT_EQ(g_events, (std::vector<UINT>{'O', 'C'})) << "closed from its code";
        }
        // Both notices name the chain's first popup (gone by now: only compared).
        ASSERT_EQ(g_firsts.size(), 2u);
        EXPECT_EQ(g_firsts[0], popup);
        EXPECT_EQ(g_firsts[1], popup);
    }
}

// A popup whose creation fails before its window exists, or while it fills its bar.
class FailingPopup : public CMFCPopupMenu {
public:
    explicit FailingPopup(bool beforeWindow) : m_beforeWindow(beforeWindow) {}
    BOOL PreCreateWindow(CREATESTRUCTW& create) override
    {
        return m_beforeWindow ? FALSE : CMFCPopupMenu::PreCreateWindow(create);
    }
    BOOL InitMenuBar() override { return FALSE; }

private:
    const bool m_beforeWindow;
};

TEST_F(PopupChainClosed, AFailedCreationGivesBothNoticesOrNeither)
{
    const struct {
        const char* name;
        bool beforeWindow;
        std::vector<UINT> expected;
    } cases[] = {
        {"refused before the window was made", true, {}},
        {"the bar could not be filled", false, {'O', 'C'}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_events.clear();
        g_firsts.clear();
        auto* popup = new FailingPopup(c.beforeWindow);
        EXPECT_FALSE(popup->Create(frame, 60, 50, menu));
        qvtest::PumpWithPopups();
        EXPECT_EQ(g_events, c.expected);
        EXPECT_EQ(CMFCPopupMenu::GetActiveMenu(), nullptr);
    }
}
}
