// The subclassing layer over plain windows of a test class whose own procedure notes what
// reaches it; the subclass kinds note what they see and pass everything on.
#include "ui/controls/CSubclassWnd.h"
#include "ui/controls/CSubclassWndMap.h"
#include "ui/controls/SubclassFactory.h"

#include "platform/mfc/core/CWnd.h"
#include "platform/window/MessageFunctions.h"
#include "platform/window/WindowFunctions.h"
#include "tests/HeadlessScreen.h"
#include "tests/WindowClassOnce.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace subclasstests {
namespace {

// The two messages need different numbers: a handler for one sends the other, and the log has to
// tell them apart.
constexpr UINT kProbe = WM_USER + 7;
constexpr UINT kNested = WM_USER + 8;

// Each thread notes only its own windows' messages.
thread_local std::vector<std::string> t_log;

// Hands out what was noted since the last call and leaves an empty log, so calling it and dropping
// the result serves as a reset.
std::vector<std::string> TakeLog()
{
    return std::exchange(t_log, {});
}

// Stands at the end of each chain. Its "own" in a log proves that the subclasses above passed the
// probe on, and "own:ncdestroy" that they did the same with the window's last message.
LRESULT OwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == kProbe)
        t_log.emplace_back("own");
    if (message == WM_NCDESTROY)
        t_log.emplace_back("own:ncdestroy");
    return DefWindowProcW(window, message, wParam, lParam);
}

// A top-level window of the test class, destroyed with the object unless a test did it first.
class TestWindow {
public:
    TestWindow()
        : m_handle(CreateWindowExW(0, qvtest::WindowClassOnce(L"SubclassLayerTest", &OwnProcedure), L"", WS_POPUP, 0, 0,
                                   40, 20, nullptr, nullptr, nullptr, nullptr))
    {
    }
    ~TestWindow()
    {
        // A test may have destroyed the window already; the check keeps the handle from being
        // destroyed twice.
        if (IsWindow(m_handle))
            DestroyWindow(m_handle);
    }
    // A copy would hold the same handle, and both objects would try to destroy the window.
    TestWindow(const TestWindow&) = delete;
    TestWindow& operator=(const TestWindow&) = delete;
    // Lets a test window stand wherever a handle is expected, as in Attach(window) or
    // IsWindow(window).
    operator HWND() const { return m_handle; }

private:
    HWND m_handle;
};

class CLoggingSubclass : public CSubclassWnd {
public:
    explicit CLoggingSubclass(std::string name) : m_name(std::move(name)) {}
    // Notes the end of objects on the stack as well as of auto-delete ones, so entries can appear
    // after a test's last check.
    ~CLoggingSubclass() override { t_log.push_back(m_name + ":deleted"); }

    // Notes the probe before passing it on, which makes the log read from the newest subclass down
    // to the window's own procedure.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbe)
            t_log.push_back(m_name);
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }
    // When a window with several subclasses is destroyed, the tests expect this entry once, from
    // the newest subclass, and not from the ones below it.
    void OnFinalMessage() override { t_log.push_back(m_name + ":final"); }

private:
    std::string m_name;
};

// The kinds differ in type as well as in name: SubclassOnce is given the type alone and a window,
// so each needs a constructor without arguments.
class CKindA : public CLoggingSubclass {
public:
    CKindA() : CLoggingSubclass("A") {}
};
class CKindB : public CLoggingSubclass {
public:
    CKindB() : CLoggingSubclass("B") {}
};
class CKindC : public CLoggingSubclass {
public:
    CKindC() : CLoggingSubclass("C") {}
};
// Logs as "A" like its base; the tests tell the two apart by pointer.
class CKindADerived : public CKindA {};

// Sends a message to its own window from within a handler and notes which message the class
// library calls current before, inside and after it.
class CNestingSubclass : public CSubclassWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == kProbe) {
            Note("outer before");
            // SendMessageW returns after the nested message has been handled completely, so "outer
            // after" shows whether the outer message is current again.
            SendMessageW(m_hWnd, kNested, 0, 0);
            Note("outer after");
        } else if (message == kNested) {
            Note("nested");
        }
        return CSubclassWnd::WindowProc(message, wParam, lParam);
    }

private:
    void Note(const char* where)
    {
        const MSG* current = CWnd::GetCurrentMessage();
        // The order of the tests matters: the null case has to come first, because the later ones
        // read through the pointer.
        std::string seen = current == nullptr            ? "none"
                           : current->hwnd != m_hWnd     ? "other window"
                           : current->message == kProbe  ? "probe"
                           : current->message == kNested ? "nested"
                                                         : "other message";
        t_log.push_back(std::string(where) + " sees " + seen);
    }
};

// Shows whether the layer is installed: SubclassWndProc while any subclass is attached,
// OwnProcedure once the last one is gone.
WNDPROC ProcedureOf(HWND window)
{
    return reinterpret_cast<WNDPROC>(GetWindowLongPtrW(window, GWLP_WNDPROC));
}

// Returns the route of one probe, top of the chain first. Earlier entries are thrown away, so a
// test that wants to check them must take the log before probing. The window must belong to the
// calling thread, or the entries land in another thread's log.
std::vector<std::string> Probe(HWND window)
{
    TakeLog();
    SendMessageW(window, kProbe, 0, 0);
    return TakeLog();
}

using Log = std::vector<std::string>;

class SubclassLayer : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_screen = qvtest::UseHeadlessScreen();
        // Objects of an earlier test on this thread may have noted their deletion after its last
        // check.
        TakeLog();
    }
    void TearDown() override { qvtest::UseStandardHeadlessDisplay(); }

    std::shared_ptr<platform::DisplayHeadless> m_screen;
};

TEST_F(SubclassLayer, ChainsStackRouteAndComeDownAsWindowsAndCallersAsk)
{
    struct Case {
        const char* name;
        // A plain function pointer suffices because the lambdas capture nothing. A failed ASSERT
        // returns from its lambda alone, so the remaining cases still run.
        void (*run)();
    };
    const Case cases[] = {
        {"the same window offered twice keeps one subclass of the kind",
         [] {
             TestWindow window;
             CKindA* first = SubclassOnce<CKindA>(window);
             ASSERT_NE(first, nullptr);
             TakeLog();
             EXPECT_EQ(SubclassOnce<CKindA>(window), first);
             // A second object thrown away again would have left "A:deleted" here.
             EXPECT_EQ(TakeLog(), Log{}) << "no stand-in object made and deleted";
             EXPECT_EQ(FindSubclassWnd(window), first);
             EXPECT_EQ(first->GetNextSubclass(), nullptr);
             EXPECT_TRUE(first->IsAutoDelete());
             EXPECT_EQ(Probe(window), (Log{"A", "own"}));
         }},
        {"a subclass of a derived kind counts as one of its base kind",
         [] {
             TestWindow window;
             CKindADerived* derived = SubclassOnce<CKindADerived>(window);
             ASSERT_NE(derived, nullptr);
             EXPECT_EQ(SubclassOnce<CKindA>(window), derived);
             EXPECT_EQ(derived->GetNextSubclass(), nullptr);
         }},
        {"two kinds on one window: the newer sees the message first",
         [] {
             TestWindow window;
             CKindA* older = SubclassOnce<CKindA>(window);
             CKindB* newer = SubclassOnce<CKindB>(window);
             ASSERT_NE(older, nullptr);
             ASSERT_NE(newer, nullptr);
             EXPECT_EQ(FindSubclassWnd(window), newer);
             EXPECT_EQ(newer->GetNextSubclass(), older);
             EXPECT_EQ(Probe(window), (Log{"B", "A", "own"}));
             // The older kind is found below the newer one.
             EXPECT_EQ(SubclassOnce<CKindA>(window), older);
             EXPECT_EQ(TakeLog(), Log{}) << "no stand-in object made and deleted";
             // Asking again for the older kind does not move it to the top; the route is the same
             // as before.
             EXPECT_EQ(Probe(window), (Log{"B", "A", "own"}));
         }},
        {"detaching the middle of three keeps the others, the last detach restores the procedure",
         [] {
             TestWindow window;
             // Declared after the window, the three objects are destroyed before it.
             CKindA oldest;
             CKindB middle;
             CKindC newest;
             // The casts give the list one element type; three different pointer types would not
             // compile. The order of attaching, A, B, C, is the reverse of the order in which a
             // probe visits them.
             for (CSubclassWnd* subclass : {static_cast<CSubclassWnd*>(&oldest), static_cast<CSubclassWnd*>(&middle),
                                            static_cast<CSubclassWnd*>(&newest)})
                 EXPECT_TRUE(subclass->Attach(window));
             EXPECT_EQ(ProcedureOf(window), &SubclassWndProc);
             EXPECT_EQ(Probe(window), (Log{"C", "B", "A", "own"}));

             // Attach(nullptr) is the way to detach. Two subclasses remain, so the window keeps
             // SubclassWndProc and the newest is linked straight to the oldest.
             EXPECT_TRUE(middle.Attach(nullptr));
             EXPECT_EQ(middle.GetSafeHwnd(), nullptr);
             EXPECT_EQ(newest.GetNextSubclass(), &oldest);
             EXPECT_EQ(ProcedureOf(window), &SubclassWndProc);
             EXPECT_EQ(Probe(window), (Log{"C", "A", "own"}));

             EXPECT_TRUE(newest.Attach(nullptr));
             EXPECT_EQ(FindSubclassWnd(window), &oldest);
             EXPECT_TRUE(oldest.Attach(nullptr));
             EXPECT_EQ(FindSubclassWnd(window), nullptr);
             EXPECT_EQ(ProcedureOf(window), &OwnProcedure);
             EXPECT_EQ(Probe(window), (Log{"own"}));
             // Detaching a detached object changes nothing.
             EXPECT_TRUE(oldest.Attach(nullptr));
             EXPECT_EQ(ProcedureOf(window), &OwnProcedure);
         }},
        {"destruction deletes the auto-delete subclasses and the own procedure still gets WM_NCDESTROY",
         [] {
             TestWindow window;
             ASSERT_NE(SubclassOnce<CKindA>(window), nullptr);
             ASSERT_NE(SubclassOnce<CKindB>(window), nullptr);
             CKindC owned; // not auto-delete: detached, not deleted
             EXPECT_TRUE(owned.Attach(window));
             TakeLog();
             DestroyWindow(window);
             // C is newest and gets the final call, but has no "C:deleted" because it lives on the
             // stack. The auto-delete ones then go from newer to older, before the own procedure
             // hears of the destruction.
             EXPECT_EQ(TakeLog(), (Log{"C:final", "B:deleted", "A:deleted", "own:ncdestroy"}));
             EXPECT_EQ(owned.GetSafeHwnd(), nullptr);
             EXPECT_EQ(FindSubclassWnd(window), nullptr);
         }},
        {"a handler sending a nested message sees the message it handles",
         [] {
             TestWindow window;
             ASSERT_NE(SubclassOnce<CNestingSubclass>(window), nullptr);
             // "own" comes once and last: the own procedure does not note the nested message, and
             // the outer probe is passed on after all three notes.
             EXPECT_EQ(Probe(window),
                       (Log{"outer before sees probe", "nested sees nested", "outer after sees probe", "own"}));
         }},
        {"a handle that is no window gets no subclass",
         [] {
             EXPECT_EQ(SubclassOnce<CKindA>(nullptr), nullptr);
             HWND gone = nullptr;
             {
                 TestWindow window;
                 gone = window;
             }
             EXPECT_EQ(SubclassOnce<CKindA>(gone), nullptr);
             EXPECT_EQ(FindSubclassWnd(gone), nullptr);
             CKindB manual;
             // TRUE does not mean attached: for a dead handle the object stays without a window,
             // which GetSafeHwnd shows.
             EXPECT_TRUE(manual.Attach(gone));
             EXPECT_EQ(manual.GetSafeHwnd(), nullptr);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.run();
        // Drops what the case's own objects noted when they went out of scope.
        TakeLog();
    }
}

TEST_F(SubclassLayer, AnAttachedObjectOfferedToASecondWindowLeavesTheFirstChainWhole)
{
    TestWindow first;
    TestWindow second;
    CKindA oldest;
    CKindB middle;
    CKindC newest;
    EXPECT_TRUE(oldest.Attach(first));
    EXPECT_TRUE(middle.Attach(first));
    EXPECT_TRUE(newest.Attach(first));

    // Attaching to another window without detaching first must unlink the object from the old
    // chain, or a probe to the first window would still run into it.
    EXPECT_TRUE(middle.Attach(second));
    EXPECT_EQ(middle.GetSafeHwnd(), static_cast<HWND>(second));
    EXPECT_EQ(middle.GetNextSubclass(), nullptr);
    EXPECT_EQ(newest.GetNextSubclass(), &oldest);
    EXPECT_EQ(Probe(first), (Log{"C", "A", "own"}));
    EXPECT_EQ(Probe(second), (Log{"B", "own"}));

    // The last of a chain moved away puts the window's own procedure back.
    EXPECT_TRUE(middle.Attach(first));
    EXPECT_EQ(ProcedureOf(second), &OwnProcedure);
    // Coming back, B goes on top as the newest, not into its old place between C and A.
    EXPECT_EQ(Probe(first), (Log{"B", "C", "A", "own"}));
    EXPECT_EQ(Probe(second), (Log{"own"}));
}

TEST_F(SubclassLayer, ThreadsSubclassTheirOwnWindowsAtTheSameTime)
{
    constexpr int kThreads = 2;
    constexpr int kRounds = 200;
    // Holds each thread until both have arrived, so that their rounds overlap.
    std::latch start(kThreads);
    std::atomic<int> wrong{0};
    {
        // The inner block joins the threads at its end, before the count is read. The latch and
        // the counter are declared outside it because the threads use them by reference.
        std::vector<std::jthread> threads;
        threads.reserve(kThreads);
        for (int t = 0; t < kThreads; ++t) {
            // The body must not use t: it would be captured by reference while the loop goes on
            // changing it.
            threads.emplace_back([&] {
                start.arrive_and_wait();
                for (int round = 0; round < kRounds; ++round) {
                    TestWindow window;
                    CKindA* older = SubclassOnce<CKindA>(window);
                    CKindB* newer = SubclassOnce<CKindB>(window);
                    // Probe stands last and empties the log, so the check after DestroyWindow sees
                    // the entries of the destruction alone.
                    if (older == nullptr || newer == nullptr || FindSubclassWnd(window) != newer ||
                        SubclassOnce<CKindA>(window) != older || Probe(window) != Log{"B", "A", "own"})
                        ++wrong;
                    DestroyWindow(window);
                    // Here the newest subclass is an auto-delete one, so B notes both its final
                    // call and its deletion. Each round can add two to the count, at most 2 * 200
                    // * 2 = 800 in all.
                    if (TakeLog() != Log{"B:final", "B:deleted", "A:deleted", "own:ncdestroy"})
                        ++wrong;
                }
            });
        }
    }
    EXPECT_EQ(wrong.load(), 0);
}

}
}
