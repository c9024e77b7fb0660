/*
 * Checks how a CWnd object is bound to a window handle, from creation through lookup, subclassing
 * and message routing to release. Probe classes derived from CWnd note what reaches them through
 * their message maps and overrides, while ForeignProcedure notes what reaches a window's own
 * procedure in g_foreignSeen. Setting the two records side by side shows whether a message got to
 * the object, to the procedure beneath it, or to both. The record is shared by the tests and is
 * not emptied when a window dies, so a test that reads it clears it just before the step it
 * examines. Message maps are defined outside the anonymous namespace, which is closed and reopened
 * around them.
 */
#include "platform/mfc/core/CWnd.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/InputRecord.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowTree.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <array>
#include <thread>
#include <cstring>
#include <string>
#include <vector>

namespace {

// What reaches the windows' own procedure of the class below.
struct ForeignSeen {
    HWND window;
    UINT message;
};
// Has no lock: the tests that start a second thread use the default class there, so
// ForeignProcedure runs on the test's thread only.
std::vector<ForeignSeen> g_foreignSeen;

// Notes the message before passing it on, so creation and destruction messages are recorded too.
// The default processing has to follow: it accepts WM_NCCREATE, without which no window would come
// about.
LRESULT ForeignProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_foreignSeen.push_back({window, message});
    return DefWindowProcW(window, message, wParam, lParam);
}

LPCWSTR ForeignClass()
{
    return qvtest::WindowClassOnce(L"CWndTestsForeign", &ForeignProcedure);
}

// Compares the handle as well as the message, because several windows of this class may write to
// the same record. It tells only that the message came, not how often or in what order.
bool ForeignGot(HWND window, UINT message)
{
    for (const ForeignSeen& seen : g_foreignSeen) {
        if (seen.window == window && seen.message == message)
            return true;
    }
    return false;
}

// Records whether it was attached when its first messages came, and what else it saw.
class CProbeWnd : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()

    bool attachedAtNcCreate = false;
    bool attachedAtCreate = false;
    // OnCreate's result: 0 lets the creation go on, -1 makes the system destroy the new window and
    // fail the call.
    int createAnswer = 0;
    bool postNcDestroyed = false;
    // Must point to something that outlives the probe, since it is written while the object is
    // going away.
    bool* deletedFlag = nullptr;   // set by the destructor of a self-deleting probe
    // For probes made with new only, as PostNcDestroy then runs delete on the object.
    bool deleteAtEnd = false;
    // Holds only what OnIdleUpdate adds; other messages leave no entry, so tests can compare the
    // whole vector.
    std::vector<UINT> seen;
    // Created from OnCreate, as frames create their client windows.
    CProbeWnd* childToCreate = nullptr;

    ~CProbeWnd() override
    {
        if (deletedFlag != nullptr)
            *deletedFlag = true;
    }

    BOOL OnNcCreate(CREATESTRUCTW*)
    {
        // Looks the object up by the handle in the message, not by m_hWnd, so the check shows that
        // the map entry exists by the time of WM_NCCREATE.
        attachedAtNcCreate = FromHandlePermanent(GetCurrentMessage()->hwnd) == this;
        // The answer of the default processing must be returned: zero here would end the creation.
        // The same call stores the window's title, which a test reads back.
        return static_cast<BOOL>(Default());
    }
    int OnCreate(CREATESTRUCTW*)
    {
        attachedAtCreate = FromHandlePermanent(m_hWnd) == this;
        // The child's whole creation runs nested inside the parent's WM_CREATE. If it fails, -1
        // makes the parent's creation fail as well, so the test can't go on with half a tree.
        if (childToCreate != nullptr &&
            !childToCreate->Create(nullptr, L"child", WS_VISIBLE, RECT{0, 0, 10, 10}, this, 5))
            return -1;
        return createAnswer;
    }
    LRESULT OnIdleUpdate(WPARAM, LPARAM)
    {
        seen.push_back(WM_IDLEUPDATECMDUI);
        return 0;
    }
    void PostNcDestroy() override
    {
        // Set before the possible delete, because no member may be touched once the object is
        // gone.
        postNcDestroyed = true;
        if (deleteAtEnd)
            delete this;
    }
};

}

// Both tables are static, so the returned pointer stays valid after the call. The first member of
// the map links to CWnd's own map, where the search goes on for messages not listed here.
const MessageMap* CProbeWnd::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_NCCREATE, &CProbeWnd::OnNcCreate>(),
        WindowMessageEntry<WM_CREATE, &CProbeWnd::OnCreate>(),
        MessageEntry<WM_IDLEUPDATECMDUI, &CProbeWnd::OnIdleUpdate>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Runs the same creation for three kinds of window. In the foreign case the object must be in
// place although the class was registered with a procedure that knows nothing of CWnd.
TEST(CWndCreation, TheObjectIsAttachedBeforeTheFirstMessage)
{
    struct Case {
        const char* what;
        LPCWSTR className;
        HWND parent;
    };
    const Case cases[] = {
        {"the default class", nullptr, nullptr},
        {"a class of another procedure, which is subclassed", ForeignClass(), nullptr},
        {"a message-only window", nullptr, HWND_MESSAGE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        g_foreignSeen.clear();
        CProbeWnd window;
        ASSERT_TRUE(window.CreateEx(0, c.className, L"probe", WS_OVERLAPPED, 0, 0, 50, 40, c.parent, nullptr));
        EXPECT_TRUE(window.attachedAtNcCreate);
        EXPECT_TRUE(window.attachedAtCreate);
        EXPECT_EQ(CWnd::FromHandlePermanent(window.m_hWnd), &window);
        std::wstring text;
        window.GetWindowText(text);
        EXPECT_EQ(text, L"probe");   // the default processing of WM_NCCREATE took the title
        // Only the foreign class writes to g_foreignSeen, so the other two cases have nothing to
        // look up there.
        if (c.className != nullptr) {
            EXPECT_TRUE(ForeignGot(window.m_hWnd, WM_NCCREATE));   // Default reached the class's procedure
        }
        // Kept because destruction sets m_hWnd to null, and the last check needs the old value to
        // show that the map entry is gone.
        const HWND handle = window.m_hWnd;
        EXPECT_TRUE(window.DestroyWindow());
        EXPECT_EQ(window.m_hWnd, nullptr);
        EXPECT_TRUE(window.postNcDestroyed);
        EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
    }
}

// While the child is being made, the parent's CreateEx has not returned yet. Each handle must
// still find its own object, so the inner creation may not disturb the outer one.
TEST(CWndCreation, AChildCreatedDuringItsParentsCreationIsAttachedToo)
{
    CProbeWnd child;
    CProbeWnd parent;
    parent.childToCreate = &child;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 50, 40, nullptr, nullptr));
    EXPECT_TRUE(child.attachedAtNcCreate);
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(child.GetDlgCtrlID(), 5);
    EXPECT_EQ(parent.GetDlgItem(5), &child);
    // Destroying the parent lets both objects go.
    parent.DestroyWindow();
    // The child was never destroyed by name: the system destroys child windows with their parent,
    // and the child's object is released on that path.
    EXPECT_EQ(child.m_hWnd, nullptr);
    EXPECT_TRUE(child.postNcDestroyed);
}

// Creation fails at three points: in WM_CREATE when the window already exists, in PreCreateWindow
// before there is one, and on an unknown class name. The first two also check that PostNcDestroy
// is called, so an object that deletes itself there gets its turn even when no window was ever
// made.
TEST(CWndCreation, RefusedCreationsLeaveTheObjectDetached)
{
    CProbeWnd refusedByCreate;
    refusedByCreate.createAnswer = -1;
    EXPECT_FALSE(refusedByCreate.CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    EXPECT_EQ(refusedByCreate.m_hWnd, nullptr);
    EXPECT_TRUE(refusedByCreate.postNcDestroyed);

    class CRefusing : public CWnd {
    public:
        bool postNcDestroyed = false;
        BOOL PreCreateWindow(CREATESTRUCTW&) override { return FALSE; }
        void PostNcDestroy() override { postNcDestroyed = true; }
    } refusedBefore;
    EXPECT_FALSE(refusedBefore.CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    EXPECT_EQ(refusedBefore.m_hWnd, nullptr);
    EXPECT_TRUE(refusedBefore.postNcDestroyed);

    CWnd unknownClass;
    EXPECT_FALSE(unknownClass.CreateEx(0, L"NoSuchClass", L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    EXPECT_EQ(unknownClass.m_hWnd, nullptr);
}

// The override edits the creation data before the window exists. CreateEx is asked for a width of
// 5, the override writes 33, and the window measures 33.
TEST(CWndCreation, PreCreateWindowChangesTheWindowMade)
{
    class CToolWindow : public CWnd {
    public:
        BOOL PreCreateWindow(CREATESTRUCTW& create) override
        {
            // Adds the bit with |= so that extended styles passed by the caller are kept.
            create.dwExStyle |= WS_EX_TOOLWINDOW;
            create.cx = 33;
            return CWnd::PreCreateWindow(create);
        }
    } window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"x", WS_POPUP, 0, 0, 5, 5, nullptr, nullptr));
    EXPECT_NE(window.GetExStyle() & WS_EX_TOOLWINDOW, 0u);
    RECT rect{};
    window.GetWindowRect(&rect);
    EXPECT_EQ(rect.right - rect.left, 33);
}

// After the destroy call the pointer is dangling. The test therefore reads only the flag on its
// own stack and the handle it saved beforehand.
TEST(CWndLifetime, PostNcDestroyMayDeleteTheObject)
{
    bool deleted = false;
    auto* window = new CProbeWnd;
    window->deletedFlag = &deleted;
    window->deleteAtEnd = true;
    ASSERT_TRUE(window->CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    const HWND handle = window->m_hWnd;
    // Destroys through the handle and not through the object, so the release must come from the
    // window's messages alone.
    EXPECT_TRUE(DestroyWindow(handle));
    EXPECT_TRUE(deleted);
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
}

// The inner block ends the object's life while its window still exists. An object that should
// leave its window alone has to be detached first.
TEST(CWndLifetime, ThePermanentObjectsDestructorDestroysItsWindow)
{
    HWND handle = nullptr;
    {
        CWnd window;
        ASSERT_TRUE(window.CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
        handle = window.m_hWnd;
    }
    EXPECT_FALSE(IsWindow(handle));
    EXPECT_EQ(CWnd::FromHandlePermanent(handle), nullptr);
}

// A permanent object belongs to whoever attached it, a temporary one to the thread's temporary
// map. FromHandle falls back to a temporary for a window without an object; FromHandlePermanent
// answers null there.
TEST(CWndMaps, FromHandleAnswersPermanentTemporaryOrNothing)
{
    const HWND plain = CreateWindowExW(0, ForeignClass(), L"plain", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr,
                                       nullptr, nullptr);
    ASSERT_NE(plain, nullptr);
    CWnd permanent;
    ASSERT_TRUE(permanent.CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));

    EXPECT_EQ(CWnd::FromHandle(permanent.m_hWnd), &permanent);
    CWnd* temporary = CWnd::FromHandle(plain);
    ASSERT_NE(temporary, nullptr);
    EXPECT_EQ(temporary->m_hWnd, plain);
    EXPECT_EQ(CWnd::FromHandle(plain), temporary);   // one temporary per window until freed
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    // Frees the temporary object, so the pointer taken above must not be used from here on.
    CWnd::DeleteTempMap();
    EXPECT_TRUE(IsWindow(plain));   // freeing the temporary leaves its window alone

    // Handles that name no window.
    EXPECT_EQ(CWnd::FromHandle(nullptr), nullptr);
    EXPECT_EQ(CWnd::FromHandle(reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x7FFF0))), nullptr);
    DestroyWindow(plain);
    // The handle was good a moment ago. Once its window is destroyed, FromHandle must not make a
    // new temporary for it.
    EXPECT_EQ(CWnd::FromHandle(plain), nullptr);
    EXPECT_EQ(CWnd::FromHandlePermanent(nullptr), nullptr);
}

// Attach refuses a window that already has an object, even when that is the same object again.
// Detach gives the handle back and frees the place, so the second object can then take it.
TEST(CWndMaps, AttachAndDetachKeepOneObjectPerWindow)
{
    const HWND plain = CreateWindowExW(0, ForeignClass(), L"plain", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr,
                                       nullptr, nullptr);
    CWnd first;
    CWnd second;
    EXPECT_TRUE(first.Attach(plain));
    EXPECT_FALSE(second.Attach(plain));
    EXPECT_FALSE(first.Attach(plain));
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), &first);
    EXPECT_EQ(first.Detach(), plain);
    EXPECT_EQ(CWnd::FromHandlePermanent(plain), nullptr);
    EXPECT_TRUE(second.Attach(plain));
    // Detached before the window is destroyed by hand, so neither object still holds the handle
    // when its destructor runs.
    EXPECT_EQ(second.Detach(), plain);
    DestroyWindow(plain);
}

TEST(CWndMaps, EachThreadKeepsItsOwnObjects)
{
    CWnd window;
    ASSERT_TRUE(window.CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    // Starts out as the address of the object, so a null at the end proves that the lookup ran on
    // the other thread and found nothing. The join comes before the read.
    CWnd* seenElsewhere = &window;
    std::thread other([&] { seenElsewhere = CWnd::FromHandlePermanent(window.m_hWnd); });
    other.join();
    EXPECT_EQ(seenElsewhere, nullptr);
}

// Overrides WindowProc and so sees messages before any map is searched, including those no map
// lists. Passing them on to CWnd is what carries them further to the window's former procedure.
class CSubclassProbe : public CWnd {
public:
    std::vector<UINT> seen;
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        seen.push_back(message);
        return CWnd::WindowProc(message, wParam, lParam);
    }
};

TEST(CWndSubclassing, TheObjectSeesMessagesFirstAndTheWindowsProcedureAfter)
{
    const HWND plain = CreateWindowExW(0, ForeignClass(), L"plain", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr,
                                       nullptr, nullptr);
    CSubclassProbe probe;
    ASSERT_TRUE(probe.SubclassWindow(plain));
    // The refused object is a temporary that dies at the end of this line. The checks below show
    // that the first object's hold on the window outlasts it.
    EXPECT_FALSE(CSubclassProbe().SubclassWindow(plain));   // one object per window
    g_foreignSeen.clear();
    SendMessageW(plain, WM_USER + 5, 0, 0);
    EXPECT_EQ(probe.seen, std::vector<UINT>{WM_USER + 5});
    EXPECT_TRUE(ForeignGot(plain, WM_USER + 5));

    EXPECT_EQ(probe.UnsubclassWindow(), plain);
    EXPECT_EQ(probe.m_hWnd, nullptr);
    g_foreignSeen.clear();
    SendMessageW(plain, WM_USER + 6, 0, 0);
    // Still the single entry from WM_USER + 5: after unsubclassing, the second message went past
    // the object.
    EXPECT_EQ(probe.seen.size(), 1u);
    EXPECT_TRUE(ForeignGot(plain, WM_USER + 6));
    // The window has its original procedure back, not one that merely forwards to it.
    EXPECT_EQ(GetWindowLongPtrW(plain, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&ForeignProcedure));
    DestroyWindow(plain);
}

TEST(CWndSubclassing, AWindowSubclassedUntilItsEndRestoresNothingButLetsGo)
{
    const HWND plain = CreateWindowExW(0, ForeignClass(), L"plain", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr,
                                       nullptr, nullptr);
    CSubclassProbe probe;
    // With no parent to search, the call fails and leaves the object unattached, so the same probe
    // can subclass the window on the next line.
    ASSERT_TRUE(probe.SubclassDlgItem(0, nullptr) == FALSE);
    ASSERT_TRUE(probe.SubclassWindow(plain));
    g_foreignSeen.clear();
    // Destroyed while still subclassed. WM_NCDESTROY must reach the object and the window's own
    // procedure before the link is cut, and it is the last message the probe sees.
    DestroyWindow(plain);
    EXPECT_EQ(probe.m_hWnd, nullptr);
    EXPECT_TRUE(ForeignGot(plain, WM_NCDESTROY));
    EXPECT_EQ(probe.seen.back(), WM_NCDESTROY);
}

// Notes how things stood when PreSubclassWindow ran, and marks the window's style as a control
// set up there would.
class CPreSubclassProbe : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()

    static constexpr DWORD kMarkStyle = 0x0004;
    int calls = 0;
    bool attached = false;
    // True when the hook ran before AfxWndProc was installed as the window's procedure.
    bool procedureStillTheWindows = false;
    // Size of g_foreignSeen when the hook ran. The test clears the record first, so 0 means that
    // the class's procedure had not yet received a message.
    std::size_t foreignMessagesBefore = 0;
    DWORD styleAtCreate = 0;

    void PreSubclassWindow() override
    {
        ++calls;
        attached = FromHandlePermanent(m_hWnd) == this;
        procedureStillTheWindows = GetWindowLongPtrW(m_hWnd, GWLP_WNDPROC) != reinterpret_cast<LONG_PTR>(&AfxWndProc);
        foreignMessagesBefore = g_foreignSeen.size();
        // Comes after the count is taken, because changing a style can itself send messages to the
        // window.
        ModifyStyle(0, kMarkStyle);
    }
    int OnCreate(CREATESTRUCTW*)
    {
        // Reads the style during WM_CREATE, so the mark is found here only if PreSubclassWindow
        // ran earlier.
        styleAtCreate = GetStyle();
        return 0;
    }
};

}

const MessageMap* CPreSubclassProbe::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_CREATE, &CPreSubclassProbe::OnCreate>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// The hook has to run exactly once on each route: creation with the default class, creation with a
// foreign class, SubclassWindow, and SubclassDlgItem. The object is then in the map, but the
// window still has its former procedure.
TEST(CWndSubclassing, PreSubclassWindowRunsOnceAttachedForCreatedAndSubclassedWindows)
{
    // Made through the class library: before the window's first message.
    for (LPCWSTR className : {static_cast<LPCWSTR>(nullptr), ForeignClass()}) {
        SCOPED_TRACE(className != nullptr ? "a class of another procedure" : "the default class");
        g_foreignSeen.clear();
        CPreSubclassProbe probe;
        ASSERT_TRUE(probe.CreateEx(0, className, L"made", WS_OVERLAPPED, 0, 0, 20, 20, nullptr, nullptr));
        EXPECT_EQ(probe.calls, 1);
        EXPECT_TRUE(probe.attached);
        EXPECT_TRUE(probe.procedureStillTheWindows);
        EXPECT_EQ(probe.foreignMessagesBefore, 0u);
        EXPECT_NE(probe.styleAtCreate & CPreSubclassProbe::kMarkStyle, 0u);
    }

    // An existing window, directly and as a dialog item.
    CWnd parent;
    ASSERT_TRUE(parent.CreateEx(0, nullptr, L"parent", WS_OVERLAPPED, 0, 0, 50, 50, nullptr, nullptr));
    for (bool byId : {false, true}) {
        SCOPED_TRACE(byId ? "SubclassDlgItem" : "SubclassWindow");
        // For a child window the menu parameter carries the control id, here 7, which
        // SubclassDlgItem looks for among the parent's children.
        const HWND existing = CreateWindowExW(0, ForeignClass(), L"item", WS_CHILD, 0, 0, 5, 5, parent.m_hWnd,
                                              reinterpret_cast<HMENU>(UINT_PTR{7}), nullptr, nullptr);
        CPreSubclassProbe probe;
        ASSERT_TRUE(byId ? probe.SubclassDlgItem(7, &parent) : probe.SubclassWindow(existing));
        EXPECT_EQ(probe.calls, 1);
        EXPECT_TRUE(probe.attached);
        EXPECT_TRUE(probe.procedureStillTheWindows);
        EXPECT_NE(probe.GetStyle() & CPreSubclassProbe::kMarkStyle, 0u);
        // The counterpart of procedureStillTheWindows: by now the call has returned and AfxWndProc
        // is in place.
        EXPECT_EQ(GetWindowLongPtrW(existing, GWLP_WNDPROC), reinterpret_cast<LONG_PTR>(&AfxWndProc));
        // Ends this round's child, so that id 7 names only one window in the next round.
        DestroyWindow(existing);
    }
}

// A frame stand-in: frames answer IsFrameWnd.
class CTestFrame : public CWnd {
public:
    // The frame searches go by this answer and not by the C++ type, so a plain CWnd subclass can
    // play the frame.
    BOOL IsFrameWnd() const override { return TRUE; }
};

// The windows form a chain, outer holding inner and inner holding view, while owned is a popup
// that has outer as its owner and not as its parent.
TEST(CWndNavigation, FramesParentsAndOwners)
{
    CTestFrame outer;
    ASSERT_TRUE(outer.CreateEx(0, nullptr, L"outer", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr));
    CTestFrame inner;
    ASSERT_TRUE(inner.Create(nullptr, L"inner", WS_VISIBLE, RECT{0, 0, 100, 100}, &outer, 1));
    CWnd view;
    ASSERT_TRUE(view.Create(nullptr, L"view", WS_VISIBLE, RECT{0, 0, 50, 50}, &inner, 2));
    CWnd owned;
    ASSERT_TRUE(owned.CreateEx(0, nullptr, L"owned", WS_POPUP, 0, 0, 10, 10, outer.m_hWnd, nullptr));

    // The objects are not CFrameWnd objects. The cast serves to compare addresses only, and the
    // result must not be used as a frame.
    auto asWnd = [](CFrameWnd* frame) { return reinterpret_cast<CWnd*>(frame); };
    EXPECT_EQ(asWnd(view.GetParentFrame()), &inner);
    EXPECT_EQ(asWnd(inner.GetParentFrame()), &outer);
    // The search begins at the parent, so a frame does not find itself here, whereas
    // GetTopLevelFrame below does return outer for outer.
    EXPECT_EQ(outer.GetParentFrame(), nullptr);
    EXPECT_EQ(asWnd(view.GetTopLevelFrame()), &outer);
    EXPECT_EQ(asWnd(outer.GetTopLevelFrame()), &outer);
    EXPECT_EQ(view.GetTopLevelParent(), &outer);
    // Parent and owner differ for a popup: going up by parents stops at the popup itself, going up
    // by owners reaches outer.
    EXPECT_EQ(owned.GetTopLevelParent(), &owned);
    EXPECT_EQ(owned.GetTopLevelOwner(), &outer);
    EXPECT_EQ(view.GetDescendantWindow(2), nullptr);
    EXPECT_EQ(outer.GetDescendantWindow(2), &view);
    EXPECT_EQ(outer.GetDescendantWindow(2, TRUE), &view);

    EXPECT_EQ(view.GetOwner(), &inner);   // no owner set: the parent
    view.SetOwner(&outer);
    EXPECT_EQ(view.GetOwner(), &outer);
    EXPECT_FALSE(view.IsFrameWnd());
}

// A window without a permanent object stands between top and the grandchild, so the cases show
// both who receives the message and whether the walk goes on through such a window.
TEST(CWndDescendants, PermanentObjectsAndOtherWindowsAllGetTheMessage)
{
    CProbeWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_OVERLAPPED, 0, 0, 200, 200, nullptr, nullptr));
    CProbeWnd permanentChild;
    ASSERT_TRUE(permanentChild.Create(nullptr, L"child", WS_VISIBLE, RECT{0, 0, 10, 10}, &top, 1));
    const HWND plainChild = CreateWindowExW(0, ForeignClass(), L"plain", WS_CHILD, 0, 0, 10, 10, top.m_hWnd,
                                            nullptr, nullptr, nullptr);
    CProbeWnd grandchild;
    // FromHandle makes a temporary object for the plain child, only to pass it as the parent. The
    // last line of the test frees it.
    ASSERT_TRUE(grandchild.Create(nullptr, L"grand", WS_VISIBLE, RECT{0, 0, 5, 5}, CWnd::FromHandle(plainChild), 3));

    struct Case {
        const char* what;
        BOOL deep;
        BOOL onlyPermanent;
        bool plainGets;
        bool grandchildGets;
    };
    // In the third case the plain child is passed over, yet its own child still gets the message:
    // limiting the sending to permanent objects does not cut off the branch below.
    const Case cases[] = {
        {"deep, every window", TRUE, FALSE, true, true},
        {"children only", FALSE, FALSE, true, false},
        {"deep, permanent objects only", TRUE, TRUE, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        permanentChild.seen.clear();
        grandchild.seen.clear();
        g_foreignSeen.clear();
        top.SendMessageToDescendants(WM_IDLEUPDATECMDUI, TRUE, 0, c.deep, c.onlyPermanent);
        EXPECT_EQ(permanentChild.seen, std::vector<UINT>{WM_IDLEUPDATECMDUI});
        EXPECT_EQ(ForeignGot(plainChild, WM_IDLEUPDATECMDUI), c.plainGets);
        EXPECT_EQ(grandchild.seen.size(), c.grandchildGets ? 1u : 0u);
        EXPECT_TRUE(top.seen.empty());   // the window itself is not a descendant
    }
    CWnd::DeleteTempMap();
}

// Answers the control-name message by the rule of every window object.
TEST(CWndControlName, CopiesAtMostTheBufferAndAnswersTheFullSize)
{
    const UINT message = GetControlNameMessage();
    // RegisterWindowMessageW hands out numbers from 0xC000 up and returns 0 on failure, so this
    // also rules out a failed registration.
    ASSERT_GE(message, 0xC000u);
    EXPECT_EQ(GetControlNameMessage(), RegisterWindowMessageW(L"wm_getcontrolname"));
    CWnd named;
    ASSERT_TRUE(named.CreateEx(0, ForeignClass(), L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    named.SetControlName(L"ThumbnailsPalette");
    const char16_t expected[] = u"ThumbnailsPalette";

    struct Case {
        WPARAM size;
        std::size_t copied;
    };
    // A size of 4 takes the first two characters, 33 cuts the last one in half, and 100 still
    // copies only 34 because no terminator is added.
    const Case cases[] = {{4, 4}, {100, 34}, {34, 34}, {33, 33}, {0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        std::array<unsigned char, 100> buffer;
        // No byte of the name equals 0xCD, so a byte that still holds it was not written.
        buffer.fill(0xCD);
        EXPECT_EQ(named.SendMessage(message, c.size, reinterpret_cast<LPARAM>(buffer.data())), 34);
        EXPECT_EQ(std::memcmp(buffer.data(), expected, c.copied), 0);
        for (std::size_t i = c.copied; i < buffer.size(); ++i)
            ASSERT_EQ(buffer[i], 0xCD) << "byte " << i;   // no terminator, nothing past the size
    }
    // A null buffer with a size: nothing copied, the size answered.
    EXPECT_EQ(named.SendMessage(message, 10, 0), 34);

    // Unnamed: the message goes to the default processing, which does not know it.
    CWnd unnamed;
    ASSERT_TRUE(unnamed.CreateEx(0, ForeignClass(), L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    g_foreignSeen.clear();
    std::array<unsigned char, 8> buffer{};
    EXPECT_EQ(unnamed.SendMessage(message, buffer.size(), reinterpret_cast<LPARAM>(buffer.data())), 0);
    EXPECT_TRUE(ForeignGot(unnamed.m_hWnd, message));
    // A null name takes the name away, and the window answers 0 like one that was never named.
    named.SetControlName(nullptr);
    EXPECT_EQ(named.SendMessage(message, 10, 0), 0);
}

TEST(CWndClasses, TheDefaultRegistrationHasNoStyleCursorBrushOrIcon)
{
    const LPCWSTR plainClass = AfxRegisterWndClass(0);
    ASSERT_NE(plainClass, nullptr);
    // Compares pointers, so the same style must give back the very same string, while a different
    // style needs a different class name.
    EXPECT_EQ(AfxRegisterWndClass(0), plainClass);   // once per combination
    const LPCWSTR doubleClicks = AfxRegisterWndClass(CS_DBLCLKS);
    ASSERT_NE(doubleClicks, nullptr);
    EXPECT_NE(std::wstring(doubleClicks), std::wstring(plainClass));

    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExW(nullptr, plainClass, &info));
    EXPECT_EQ(info.style, 0u);
    EXPECT_EQ(info.hCursor, nullptr);
    EXPECT_EQ(info.hbrBackground, nullptr);
    EXPECT_EQ(info.hIcon, nullptr);
    ASSERT_TRUE(GetClassInfoExW(nullptr, doubleClicks, &info));
    EXPECT_EQ(info.style, CS_DBLCLKS);
}

// The copied structure brings the window procedure of the library's class along. That is why a
// window of the renamed class still finds its object at WM_NCCREATE and routes messages through
// the map.
TEST(CWndClasses, AClassRegisteredAgainUnderANewNameCarriesTheObject)
{
    // The way a window gets a class name of its own: read a class, register it renamed.
    WNDCLASSEXW info{};
    info.cbSize = sizeof(info);
    ASSERT_TRUE(GetClassInfoExW(nullptr, AfxRegisterWndClass(CS_DBLCLKS), &info));
    info.lpszClassName = L"CWndTestsRenamedFrame";
    // A class stays registered for the life of the process, so running the test again there meets
    // the existing one, which serves as well.
    ASSERT_TRUE(RegisterClassExW(&info) != 0 || GetLastError() == ERROR_CLASS_ALREADY_EXISTS);

    CProbeWnd window;
    ASSERT_TRUE(window.CreateEx(0, L"CWndTestsRenamedFrame", L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
    EXPECT_TRUE(window.attachedAtNcCreate);
    wchar_t name[64] = {};
    GetClassNameW(window.m_hWnd, name, 64);
    EXPECT_STREQ(name, L"CWndTestsRenamedFrame");
    window.SendMessage(WM_IDLEUPDATECMDUI, TRUE);
    EXPECT_EQ(window.seen, std::vector<UINT>{WM_IDLEUPDATECMDUI});
}

// A child that takes Esc before translation, as an in-place editor does.
class CEscapeTaker : public CWnd {
public:
    QV_DECLARE_MESSAGE_MAP()
    std::vector<std::string> seen;
    BOOL PreTranslateMessage(MSG* message) override
    {
        // TRUE tells the loop that the message is used up. Other messages get FALSE and go on to
        // translation and dispatch.
        if (message->message == WM_KEYDOWN && message->wParam == VK_ESCAPE) {
            seen.push_back("pretranslate:escape");
            return TRUE;
        }
        return FALSE;
    }
    void OnKeyDown(UINT key, UINT, UINT) { seen.push_back("keydown:" + std::to_string(key)); }
    void OnChar(UINT character, UINT, UINT) { seen.push_back("char:" + std::to_string(character)); }
};

}

const MessageMap* CEscapeTaker::GetThisMessageMap()
{
    static constexpr MessageMapEntry entries[] = {
        WindowMessageEntry<WM_KEYDOWN, &CEscapeTaker::OnKeyDown>(),
        WindowMessageEntry<WM_CHAR, &CEscapeTaker::OnChar>(),
    };
    static constexpr MessageMap map{&CWnd::GetThisMessageMap, entries};
    return &map;
}

namespace {

// Delivers a key press without a release. The characters are what the key types: L"a" for the key
// 'A' later arrives as WM_CHAR 97.
bool PressKey(UINT key, const wchar_t* characters, DWORD time)
{
    platform::InputRecord record;
    record.kind = platform::InputKind::KeyDown;
    record.virtualKey = key;
    record.scanCode = 1;
    record.time = time;
    record.characters = characters;
    return platform::DeliverInput(record);
}

// The thread's loop as the application runs it: pre-translation through the window tree, then
// translation and dispatch.
void PumpWithPreTranslation(HWND top)
{
    MSG message;
    // Takes messages for any window of the thread and ends once the queue is empty, where
    // GetMessageW would wait for more.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Skipping both calls is the point: without TranslateMessage a consumed key never produces
        // a WM_CHAR.
        if (CWnd::WalkPreTranslateTree(top, &message))
            continue;
        // Posts the character to the queue, so it comes out in a later round, after the key-down
        // has been dispatched.
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
}

TEST(CWndPreTranslate, EscConsumedInAChildIsNeverDispatchedAndTypesNothing)
{
    // Input state outlives a single test, so it is reset here and again at the end.
    platform::ResetInputState();
    CWnd top;
    ASSERT_TRUE(top.CreateEx(0, nullptr, L"top", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr));
    CEscapeTaker child;
    ASSERT_TRUE(child.Create(nullptr, L"edit", WS_VISIBLE, RECT{10, 10, 100, 40}, &top, 7));
    child.SetFocus();
    // Key messages go to the window with the focus; without it the child would see nothing.
    ASSERT_EQ(GetFocus(), child.m_hWnd);

    ASSERT_TRUE(PressKey(VK_ESCAPE, L"\x1b", 1000));
    PumpWithPreTranslation(top.m_hWnd);
    // The exact comparison also excludes "keydown:27" and "char:27".
    EXPECT_EQ(child.seen, std::vector<std::string>{"pretranslate:escape"});

    // Another key goes its ordinary way: dispatched and translated.
    child.seen.clear();
    ASSERT_TRUE(PressKey('A', L"a", 1010));
    PumpWithPreTranslation(top.m_hWnd);
    EXPECT_EQ(child.seen, (std::vector<std::string>{"keydown:65", "char:97"}));
    platform::ResetInputState();
}

}

namespace {

TEST(CWndMaps, AThreadEndingWithAttachedWindowsLetsTheirObjectsGo)
{
    // The thread's window objects and its queue die in either order with the thread.
    for (const bool queueFirst : {false, true}) {
        SCOPED_TRACE(queueFirst ? "queue made first" : "maps made first");
        // Made on the test's thread but attached on the other one. It must come back with a null
        // handle, or its destructor would act on a window that ended with its thread.
        CProbeWnd window;   // outlives the thread that made its window
        std::thread maker([&] {
            if (queueFirst) {
                MSG message;
                // Peeking makes the system set up the thread's message queue, even though nothing
                // is taken from it.
                PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE);
            }
            CWnd::DeleteTempMap();
            EXPECT_TRUE(window.CreateEx(0, nullptr, L"x", WS_OVERLAPPED, 0, 0, 5, 5, nullptr, nullptr));
        });
        maker.join();
        EXPECT_EQ(window.m_hWnd, nullptr);
    }
}

}
