#include "platform/mfc/CCmdUI.h"
#include "platform/mfc/CWnd.h"
#include "platform/window/MessageFunctions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr UINT kPrivateMessage = WM_USER + 36;
constexpr UINT kFirstRangeCommand = 0x8100;
constexpr UINT kLastRangeCommand = 0x8104;
constexpr UINT kOpenCommand = 0xE101;
constexpr UINT kPassedOnCommand = 0x8200;
constexpr UINT kKeptCommand = 0x8201;

UINT g_endModalLoop = RegisterWindowMessageW(L"WM_ENDMODALLOOP");

// Three levels: each handles a message of its own, and the derived levels hide some of the
// base's entries with their own.
class CLevelOne : public CWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    std::vector<std::string> calls;
    int sizeX = -1;
    int sizeY = -1;

    void OnSize(UINT, int cx, int cy)
    {
        calls.push_back("one:size");
        sizeX = cx;
        sizeY = cy;
    }
    void OnTimer(UINT_PTR id) { calls.push_back("one:timer" + std::to_string(id)); }
    void OnLButtonDown(UINT, POINT point)
    {
        calls.push_back("one:down" + std::to_string(point.x) + "," + std::to_string(point.y));
    }
    void OnOpen() { calls.push_back("one:open"); }
};

class CLevelTwo : public CLevelOne {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    void OnTimerTwo(UINT_PTR id) { calls.push_back("two:timer" + std::to_string(id)); }
    LRESULT OnPrivate(WPARAM wParam, LPARAM lParam)
    {
        calls.push_back("two:private");
        return static_cast<LRESULT>(wParam + static_cast<WPARAM>(lParam));
    }
    void OnRange(UINT id) { calls.push_back("two:range" + std::to_string(id - kFirstRangeCommand)); }
    BOOL OnPassedOn(UINT) { calls.push_back("two:passed"); return FALSE; }
    BOOL OnKept(UINT) { calls.push_back("two:kept"); return TRUE; }
};

class CLevelThree : public CLevelTwo {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    QV_DECLARE_MESSAGE_MAP()

    LRESULT OnEndModalLoop(WPARAM wParam, LPARAM)
    {
        calls.push_back("three:endmodal");
        return static_cast<LRESULT>(wParam) * 2;
    }
    void OnOpenThree() { calls.push_back("three:open"); }
    void OnUpdateOpen(CCmdUI* commandUI)
    {
        calls.push_back("three:update");
        commandUI->Enable(FALSE);
    }
};

const CRuntimeClass CLevelOne::kRuntimeClass = RuntimeClassFor<CLevelOne, CWnd>("CLevelOne");
const CRuntimeClass CLevelTwo::kRuntimeClass = RuntimeClassFor<CLevelTwo, CLevelOne>("CLevelTwo");
const CRuntimeClass CLevelThree::kRuntimeClass = RuntimeClassFor<CLevelThree, CLevelTwo>("CLevelThree");

}

const MessageMap* CLevelOne::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_SIZE, &CLevelOne::OnSize>(),
        WindowMessageEntry<WM_TIMER, &CLevelOne::OnTimer>(),
        WindowMessageEntry<WM_LBUTTONDOWN, &CLevelOne::OnLButtonDown>(),
        CommandEntry<kOpenCommand, &CLevelOne::OnOpen>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CLevelTwo::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_TIMER, &CLevelTwo::OnTimerTwo>(),
        MessageEntry<kPrivateMessage, &CLevelTwo::OnPrivate>(),
        CommandRangeEntry<kFirstRangeCommand, kLastRangeCommand, &CLevelTwo::OnRange>(),
        CommandExEntry<kPassedOnCommand, &CLevelTwo::OnPassedOn>(),
        CommandExEntry<kKeptCommand, &CLevelTwo::OnKept>(),
    };
    static constexpr MessageMap map{&CLevelOne::GetThisMessageMap, entries};
    return &map;
}

const MessageMap* CLevelThree::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        RegisteredMessageEntry<&CLevelThree::OnEndModalLoop>(g_endModalLoop),
        CommandEntry<kOpenCommand, &CLevelThree::OnOpenThree>(),
        UpdateCommandUIEntry<kOpenCommand, &CLevelThree::OnUpdateOpen>(),
    };
    static constexpr MessageMap map{&CLevelTwo::GetThisMessageMap, entries};
    return &map;
}

namespace {

TEST(MessageMap, SkeletonCompiles)
{
    CLevelThree window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"three", WS_OVERLAPPED, 0, 0, 100, 80, nullptr, nullptr));
    EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
    EXPECT_EQ(window.sizeX, 100);
}

}
