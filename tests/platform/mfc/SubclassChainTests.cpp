// Subclassing layers stacked over a predefined control: a copy, for the test, of a layer that
// attaches objects to any window by replacing its procedure, lets several stack on one window
// and passes what they leave down to the window's own procedure through CallWindowProcW; with
// the class library's own subclassing below it.
#include "platform/mfc/controls/CButton.h"
#include "platform/gdi/StockObjects.h"
#include "platform/mfc/core/CurrentMessageScope.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Hangs a chain of objects on one window by swapping its procedure once, and checks who sees a
// message and in what order. The map leads from a window to its newest object, each object links
// to the next older one, and the oldest hands messages to the procedure that was there before the
// chain. Objects write their names to a shared log as a chosen message passes, so the log's order
// is the order of travel; the fixture clears it before a test. The last message of a window takes
// the chain apart before it goes on.
std::vector<std::string> g_chainLog;

class CTestSubclass;
std::map<HWND, CTestSubclass*> g_newestSubclass;   // the window's newest object
LRESULT TestSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

class CTestSubclass {
public:
    explicit CTestSubclass(std::string name, UINT logged = 0, bool* deleted = nullptr)
        : m_name(std::move(name)), m_logged(logged), m_deleted(deleted)
    {
    }
    virtual ~CTestSubclass()
    {
        // A destroyed object must leave the chain, or the map or a newer object would still point
        // to it. Does nothing when it is already off.
        Attach(nullptr);
        if (m_deleted != nullptr)
            *m_deleted = true;
    }

    // A window pushes this object on its chain; null takes it off.
    void Attach(HWND window)
    {
        if (window == nullptr) {
            Detach();
            return;
        }
        // The object must not be on a chain already, as its link is overwritten here. The old head
        // is read before the next line replaces it.
        m_next = g_newestSubclass.contains(window) ? g_newestSubclass[window] : nullptr;
        g_newestSubclass[window] = this;
        // Only the first object swaps the procedure; a later one copies what the first saved.
        // Swapping again would return the chain's own procedure. Each object needs its copy, since
        // whichever is left last calls it and puts it back.
        m_ownProcedure = m_next != nullptr ? m_next->m_ownProcedure
                                           : reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                                                 window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TestSubclassProcedure)));
        m_window = window;
    }

    // The default processing: the next older object, at last the window's own procedure.
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
    {
        if (message == m_logged) {
            // Class-library code called from here sees the message being processed.
            const MSG* current = CWnd::GetCurrentMessage();
            // The suffix makes the tests' exact comparison of the log fail when the message noted
            // as current is another one or none.
            g_chainLog.push_back(m_name + (current != nullptr && current->message == message ? "" : ":stale"));
        }
        if (m_next != nullptr)
            return m_next->WindowProc(message, wParam, lParam);
        return CallWindowProcW(m_ownProcedure, m_window, message, wParam, lParam);
    }

    bool autoDelete = false;
    WNDPROC m_ownProcedure = nullptr;

private:
    friend LRESULT TestSubclassProcedure(HWND, UINT, WPARAM, LPARAM);

    void Detach()
    {
        // Lets the destructor run after an explicit detach, or after the window's end took the
        // object off.
        if (m_window == nullptr)
            return;
        CTestSubclass* head = g_newestSubclass[m_window];
        // Three cases. With last, middle and first stacked, taking off middle walks from last to
        // the object linked to it and links last to first. Taking off the newest moves the map's
        // entry to the next older one. Taking off the sole object ends the chain.
        if (head != this) {
            CTestSubclass* before = head;
            while (before->m_next != this)
                before = before->m_next;
            before->m_next = m_next;
        } else if (m_next != nullptr) {
            g_newestSubclass[m_window] = m_next;
        } else {
            // The entry has to go, not become null: its absence ends the loop at the window's
            // destruction and tells a later attach to swap the procedure again.
            g_newestSubclass.erase(m_window);
            SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_ownProcedure));
        }
        m_window = nullptr;
        m_next = nullptr;
        m_ownProcedure = nullptr;
    }

    std::string m_name;
    UINT m_logged;
    bool* m_deleted;
    HWND m_window = nullptr;
    CTestSubclass* m_next = nullptr;
};

LRESULT TestSubclassProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Makes this message the current one for as long as the chain handles it, which is what the
    // objects check when they log.
    const platform::CurrentMessageScope current(window, message, wParam, lParam);
    CTestSubclass* head = g_newestSubclass[window];
    if (message != WM_NCDESTROY)
        return head->WindowProc(message, wParam, lParam);
    // Read before the loop, as taking the head off clears its copy, or deletes the object with it.
    const WNDPROC own = head->m_ownProcedure;
    // Each turn takes off exactly one object, the newest, by its destructor or by a detach, until
    // the map has no entry. The objects' own WindowProc is not called for this message.
    while (g_newestSubclass.contains(window)) {
        CTestSubclass* newest = g_newestSubclass[window];
        if (newest->autoDelete)
            delete newest;
        else
            newest->Attach(nullptr);
    }
    return CallWindowProcW(own, window, message, wParam, lParam);
}

// The class library's button object, noting what reaches it.
class CLoggingButton : public CButton {
public:
    explicit CLoggingButton(UINT logged) : m_logged(logged) {}
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == m_logged)
            g_chainLog.push_back("object");
        return CButton::WindowProc(message, wParam, lParam);
    }

private:
    UINT m_logged;
};

WNDPROC ButtonClassProcedure()
{
    // Looked up without a module, this is the system's button class; its procedure is what an
    // untouched button has.
    WNDCLASSW button{};
    EXPECT_TRUE(GetClassInfoW(nullptr, L"BUTTON", &button));
    return button.lpfnWndProc;
}

class SubclassChain : public testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 200, 100, nullptr, nullptr));
        button = CreateWindowExW(0, L"Button", L"Go", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 80, 24,
                                 parent.m_hWnd, reinterpret_cast<HMENU>(UINT_PTR{1}), nullptr, nullptr);
        ASSERT_NE(button, nullptr);
        // The log is shared by all tests of the file, so entries of an earlier one must go.
        g_chainLog.clear();
    }
    // The font a message set is answered only by the button's own procedure.
    HFONT FontRoundTrip()
    {
        const HFONT font = reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        // Setting the font is what the objects log; asking for it is not, so one round trip leaves
        // each name once.
        SendMessageW(button, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        return reinterpret_cast<HFONT>(SendMessageW(button, WM_GETFONT, 0, 0));
    }

    CWnd parent;
    HWND button = nullptr;
};

TEST_F(SubclassChain, TheNewestSeesEveryMessageFirstAndTheBaseReachesTheButton)
{
    // Declared before the chain's objects and so destroyed after them: they put the library's
    // procedure back while this object still lives.
    CLoggingButton object(WM_SETFONT);
    ASSERT_TRUE(object.SubclassWindow(button));
    CTestSubclass older("older", WM_SETFONT);
    CTestSubclass newer("newer", WM_SETFONT);
    older.Attach(button);
    newer.Attach(button);
    EXPECT_EQ(older.m_ownProcedure, reinterpret_cast<WNDPROC>(&AfxWndProc));
    EXPECT_EQ(newer.m_ownProcedure, older.m_ownProcedure);

    EXPECT_EQ(FontRoundTrip(), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(g_chainLog, (std::vector<std::string>{"newer", "older", "object"}));

    // Text set through the chain is the button's.
    SetWindowTextW(button, L"Stop");
    wchar_t text[16]{};
    GetWindowTextW(button, text, 16);
    EXPECT_STREQ(text, L"Stop");
}

TEST_F(SubclassChain, DetachingKeepsTheRestAndTheLastPutsTheProcedureBack)
{
    const auto chainProcedure = reinterpret_cast<LONG_PTR>(&TestSubclassProcedure);
    CTestSubclass first("first", WM_SETFONT);
    CTestSubclass middle("middle", WM_SETFONT);
    CTestSubclass last("last", WM_SETFONT);
    first.Attach(button);
    middle.Attach(button);
    last.Attach(button);
    // No library object lies below this time, so the saved procedure is the button class's own.
    EXPECT_EQ(first.m_ownProcedure, ButtonClassProcedure());

    middle.Attach(nullptr);
    EXPECT_EQ(GetWindowLongPtrW(button, GWLP_WNDPROC), chainProcedure);
    EXPECT_EQ(FontRoundTrip(), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(g_chainLog, (std::vector<std::string>{"last", "first"}));

    last.Attach(nullptr);
    first.Attach(nullptr);
    EXPECT_EQ(GetWindowLongPtrW(button, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(ButtonClassProcedure()));
    g_chainLog.clear();
    EXPECT_EQ(FontRoundTrip(), GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_TRUE(g_chainLog.empty());
}

TEST_F(SubclassChain, DestroyingTheWindowEndsTheChainAndTheButtonStillGetsItsLastMessage)
{
    CLoggingButton object(WM_NCDESTROY);
    ASSERT_TRUE(object.SubclassWindow(button));
    bool deleted = false;
    // Not deleted by the test: the chain's procedure does it as the window ends. Its name stays
    // out of the log although it listens for that very message.
    auto* owned = new CTestSubclass("owned", WM_NCDESTROY, &deleted);
    owned->autoDelete = true;
    owned->Attach(button);
    // Lies on top of the owned one and on the stack, so the loop has to detach the one and delete
    // the other.
    CTestSubclass kept("kept");
    kept.Attach(button);

    DestroyWindow(button);
    EXPECT_TRUE(deleted);
    EXPECT_FALSE(g_newestSubclass.contains(button));
    // The class library's object below the chain saw the last message and let the window go.
    EXPECT_EQ(g_chainLog, std::vector<std::string>{"object"});
    EXPECT_EQ(object.m_hWnd, nullptr);
}

}
