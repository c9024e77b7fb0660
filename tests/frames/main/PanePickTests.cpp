// The main frame's pane-pick mode on the headless screen: the pane under a point, what a click
// in each mode asks of a fake segment manager and whether the mode goes on, what ends the mode,
// the wheel while it runs, and the frames of the extra monitors in a modal state.
#include "app/notify/NotificationCode.h"
#include "app/notify/NotificationManagerHolder.h"
#include "frames/generic/ModalAcrossFrames.h"
#include "frames/main/CMainFrame.h"
#include "frames/neighbours/ToolsPanel.h"
#include "platform/window/InputFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "tests/MenuScript.h"
#include "tests/frames/MainFrameTestSupport.h"
#include "tests/frames/ViewServiceFakes.h"
#include "tests/frames/fakes/FakeScreenSegments.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace panepick_tests {

using namespace viewfakes;
using viewfakes::FakePane;
using viewfakes::TheWorld;
using viewfakes::View;

// What the fake segment manager answers and every operation asked of it.
struct PickWorld {
    // One entry for each operation, in call order, written by PickManager::Record.
    std::vector<std::string> calls;
    // The answer of every recorded operation: whether it was carried out.
    bool done = true;
    // The common answer of the manager's four queries on whether a mode still has something to
    // work on.
    bool valid = true;
    // Answered as the synchronisation mode. In the click table a non-zero value ends modes 72 and
    // 76 without any operation being asked.
    int magic = 0;
    std::map<HWND, FakePane*> paneOfWindow;
    std::map<HWND, View*> viewOfWindow;
    // Answered for every screen point, whatever its coordinates, so a test must set it to match
    // the point it has in mind, or leave it null.
    View* viewAtPoint = nullptr;
    std::map<CWorkingAreaFrameWnd*, CFrameWnd*> extraWindows;
};

// A view's window that counts the wheel messages it gets, answering each with 7; one that
// hands the wheel back to its frame shows whether the frame starts another round.
class WheelCountingWindow final : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_MOUSEWHEEL) {
            // Logged before the message is handed back, so a second round through the frame would
            // show as a second entry.
            wheels.emplace_back(wParam, lParam);
            if (handBack != nullptr)
                ::SendMessageW(handBack, WM_MOUSEWHEEL, wParam, lParam);
            // Differs from TRUE, so a test can tell the frame's own answer from this window's
            // answer passed on.
            return 7;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<std::pair<WPARAM, LPARAM>> wheels;
    HWND handBack = nullptr;
};

PickWorld& Picks()
{
    static PickWorld world;
    return world;
}

std::string PaneName(IFramePane& pane)
{
    // A pane is known by the view in its first cell, so the second pane appears as "b1" in the
    // calls even when b2 was under the cursor.
    const auto& views = framestest::AsFake(&pane)->views;
    return views.empty() ? "?" : NameOf(*views.front());
}

class PickManager final : public framefakes::FakeSegmentManager {
public:
    std::uint32_t GetSynchronisationMode() const override { return static_cast<std::uint32_t>(Picks().magic); }
    bool LinkPanes(IFramePane& pane, IFramePane& active) override
    {
        // The clicked pane comes first and the active one second; a swapped pair would read "link
        // a1 to b1" and fail the comparison.
        return Record("link " + PaneName(pane) + " to " + PaneName(active));
    }
    bool HasSeveralSegmentsWithPanes() const override { return Picks().valid; }
    bool RemovePaneFromSegment(IFramePane& pane) override { return Record("remove " + PaneName(pane)); }
    bool SplitSegmentAtPane(IFramePane& pane) override { return Record("split " + PaneName(pane)); }
    bool HasMultiPaneSegment() const override { return Picks().valid; }
    bool SynchronisePanes(std::int32_t kind, IFramePane&, IFramePane& pane) override
    {
        // The first pane is left out of the entry, so the tests check only the kind and the second
        // pane, as in "sync 2 b1".
        return Record("sync " + std::to_string(kind) + " " + PaneName(pane));
    }
    bool CanSynchronisePanes() const override { return Picks().valid; }
    bool RemovePaneFromSynchronisation(IFramePane& pane, bool forced) override
    {
        // The suffix makes the flag visible: an expected "cancel b1" also demands that the removal
        // was not forced.
        return Record("cancel " + PaneName(pane) + (forced ? " forced" : ""));
    }
    bool HasSynchronisedSegments() const override { return Picks().valid; }

private:
    static bool Record(std::string call)
    {
        Picks().calls.push_back(std::move(call));
        return Picks().done;
    }
};

class PickWorkingAreas final : public FakeWorkingAreas {
public:
    IFramePane* GetPaneOfWindow(HWND window) override
    {
        // Matches exactly this window and does not climb to its parents, so the view window inside
        // the second pane's window is not found here.
        const auto found = Picks().paneOfWindow.find(window);
        return found != Picks().paneOfWindow.end() ? found->second : nullptr;
    }
    CFrameWnd* GetExtraScreenFrameWindow(CWorkingAreaFrameWnd& frame) override { return Picks().extraWindows[&frame]; }
};

class PickViews final : public FakeViewBase {
public:
    IFrameView* GetViewOfWindow(HWND window) override
    {
        const auto found = Picks().viewOfWindow.find(window);
        return found != Picks().viewOfWindow.end() ? As<IFrameView>(found->second) : nullptr;
    }
    IFrameView* FindViewAtScreenPoint(POINT) override { return As<IFrameView>(Picks().viewAtPoint); }
};

// A main frame with two panes of two views each; the first view of the first pane is active.
// Over the frame lies a window standing for the second pane, and one of its view windows.
class PanePick : public framestest::MainFrameTest {
protected:
    void SetUp() override
    {
        MainFrameTest::SetUp();
        // These replace the services for this fixture before LoadMainFrame, so that whatever the
        // frame asks while loading already reaches them.
        SetScreenSegmentServices(std::make_unique<framefakes::FakeScreenSegments>(&m_manager));
        SetWorkingAreaServices(std::make_unique<PickWorkingAreas>());
        SetViewBaseServices(std::make_unique<PickViews>());
        // The record is shared by all tests of the process, so the answers and calls of the
        // previous one must go first.
        Picks() = PickWorld{};
        area.panes = {&first, &second};
        TheWorld().areas = {&area};
        const struct {
            View* view;
            FakePane* pane;
            const char* name;
        } views[] = {{&a1, &first, "a1"}, {&a2, &first, "a2"}, {&b1, &second, "b1"}, {&b2, &second, "b2"}};
        for (const auto& each : views) {
            each.view->name = each.name;
            each.view->pane = each.pane;
            each.view->segment = each.pane == &first ? &firstSegment : &secondSegment;
            // The order of the table gives the cells: a1 and b1 become cell 0 of their panes, a2
            // and b2 cell 1.
            each.pane->views.push_back(Base(*each.view));
        }
        first.selected = 0;
        frame = LoadMainFrame();
        ASSERT_NE(frame, nullptr);
        // A second pass, because the frame exists only after loading, while its panes had to be
        // filled before.
        for (View* view : {&a1, &a2, &b1, &b2})
            view->frame = frame;
        ASSERT_NE(frame->GetSegmentManager(), nullptr);

        // The second pane's window covers the frame's client square (100, 100)-(200, 200); its
        // second view's window the right half of that.
        RECT client{100, 100, 200, 200};
        ::ClientToScreen(frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&client.left));
        ::ClientToScreen(frame->GetSafeHwnd(), reinterpret_cast<POINT*>(&client.right));
        // Above the frame even when a modal state brings the frame to the front.
        ASSERT_TRUE(
            paneWindow.CreateEx(WS_EX_TOPMOST, L"Button", L"", WS_POPUP | WS_VISIBLE, CRect(client), nullptr, 0));
        // The child covers x 50 to 100 of the 100 wide pane window. Client point (120, 150) of the
        // frame is (20, 50) in there and meets the pane window alone; (170, 150) is (70, 50) and
        // meets the child.
        ASSERT_TRUE(
            viewWindow.CreateEx(0, L"Button", L"", WS_CHILD | WS_VISIBLE, CRect(50, 0, 100, 100), &paneWindow, 1));
        // The lookups are keyed by window handle, so they can be filled only once both windows
        // exist.
        Picks().paneOfWindow[paneWindow.GetSafeHwnd()] = &second;
        Picks().viewOfWindow[viewWindow.GetSafeHwnd()] = &b2;
    }
    void TearDown() override
    {
        // Takes its child, the view window, along with it.
        paneWindow.DestroyWindow();
        MainFrameTest::TearDown();
        // Removed last, so that the base class still tears down with the view services in place.
        SetViewBaseServices(nullptr);
    }

    // Packs a point as mouse messages carry it, y in the high word and x in the low one: (120,
    // 150) becomes 150 * 65536 + 120 = 9830520. Meant for coordinates from 0 to 32767; a negative
    // x would overwrite the y half.
    static LPARAM Client(int x, int y) { return static_cast<LPARAM>((y << 16) | x); }
    // The point lies in the left half of the pane window, clear of the view window. Ctrl is taken
    // from `keys`, as the message carries it, not from the keyboard.
    void ClickSecondPane(WPARAM keys) { frame->SendMessage(WM_LBUTTONDOWN, keys, Client(120, 150)); }

    FakeServices fakes;
    FakeWorkingArea area;
    FakePane first;
    FakePane second;
    Segment firstSegment;
    Segment secondSegment;
    PickManager m_manager;
    View a1, a2, b1, b2;
    CMainFrame* frame = nullptr;
    CWnd paneWindow;
    CWnd viewWindow;
};

TEST_F(PanePick, ThePaneUnderAPointIsFoundByItsWindowByAViewWindowOrByTheViewLookup)
{
    EXPECT_EQ(frame->FindPaneAtPoint(POINT{120, 150}), &second) << "the pane's own window";
    // Over the view window: the view's pane. Let the view name the first pane to tell them apart.
    b2.pane = &first;
    EXPECT_EQ(frame->FindPaneAtPoint(POINT{170, 150}), &first) << "the view's pane";
    b2.pane = &second;
    EXPECT_EQ(frame->FindPaneAtPoint(POINT{20, 20}), nullptr) << "nothing of either there";
    // The point stays the same as in the line before, so only the view lookup can account for the
    // pane now found.
    Picks().viewAtPoint = &a2;
    EXPECT_EQ(frame->FindPaneAtPoint(POINT{20, 20}), &first) << "the view lookup's view";
}

TEST_F(PanePick, AClickAsksTheModesOperationAndStaysOnlyWhileItCanGoOn)
{
    constexpr WPARAM kCtrl = MK_CONTROL;
    // The rows follow one rule: the mode stays if it can still go on (`valid`) and the operation
    // was not done or Ctrl was held. Exceptions are mode 64, which ends at the first click, and
    // modes 72 and 76 with a non-zero `magic`, which end without a call.
    const struct Case {
        const char* what;
        int mode;
        WPARAM keys;
        bool done;
        bool valid;
        int magic;
        std::vector<std::string> calls;
        bool stays;
    } cases[] = {
        {"link with Ctrl goes on", 66, kCtrl, true, true, 0, {"link b1 to a1"}, true},
        {"link without Ctrl ends", 66, 0, true, true, 0, {"link b1 to a1"}, false},
        {"link not done goes on", 66, 0, false, true, 0, {"link b1 to a1"}, true},
        {"link that cannot go on ends even with Ctrl", 66, kCtrl, true, false, 0, {"link b1 to a1"}, false},
        {"remove done ends", 68, 0, true, true, 0, {"remove b1"}, false},
        {"split not done goes on", 70, 0, false, true, 0, {"split b1"}, true},
        {"automatic synchronisation under magic ends", 72, kCtrl, true, true, 1, {}, false},
        {"manual synchronisation with Ctrl goes on", 74, kCtrl, true, true, 0, {"sync 2 b1"}, true},
        {"deleting a synchronisation under magic ends", 76, 0, false, true, 2, {}, false},
        {"deleting a synchronisation not done goes on", 76, 0, false, true, 0, {"cancel b1"}, true},
        {"identifying ends at the first click", 64, kCtrl, true, true, 0, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The rows share one record, so without this a row would also see the calls of those
        // before it.
        Picks().calls.clear();
        Picks().done = c.done;
        Picks().valid = c.valid;
        Picks().magic = c.magic;
        frame->BeginPanePick(c.mode);
        // Without this check a mode that never started would pass every row that expects it to
        // end.
        ASSERT_TRUE(frame->IsPanePickMode());
        ClickSecondPane(c.keys);
        EXPECT_EQ(Picks().calls, c.calls);
        EXPECT_EQ(frame->IsPanePickMode(), c.stays);
        EXPECT_EQ(frame->GetViewMode(), c.stays ? c.mode : 0) << "the end sets view mode 0";
        // Ends the mode for the rows that stay in it, so that the next row starts from none. Rows
        // whose click already ended it come through here too.
        frame->EndPanePick();
    }
}

TEST_F(PanePick, LinkingWithCtrlSelectsTheCellUnderTheCursorAndALinkedPairIsLeftAlone)
{
    // The click itself lands left of the view window, so cell 1 can only come from this lookup.
    Picks().viewAtPoint = &b2;
    frame->BeginPanePick(66);
    ClickSecondPane(MK_CONTROL);
    EXPECT_EQ(second.selected, 1) << "the view under the cursor";
    // The cell is 1 from the click before, so the 0 expected next shows that the selection was
    // really set and not just left alone.
    Picks().viewAtPoint = nullptr;
    ClickSecondPane(MK_CONTROL);
    EXPECT_EQ(second.selected, 0) << "cell 0 without a view there";

    Picks().calls.clear();
    secondSegment.linkedPair = true;
    // Without Ctrl, and with the operation answered as done, this click would normally end link
    // mode. That the mode goes on therefore shows the click was ignored, not that it was a pick
    // that continued.
    ClickSecondPane(0);
    EXPECT_TRUE(Picks().calls.empty()) << "a linked pair takes no part";
    EXPECT_TRUE(frame->IsPanePickMode()) << "and the click is only consumed";
    secondSegment.linkedPair = false;

    // Outside every pane the mode ends.
    frame->SendMessage(WM_LBUTTONDOWN, 0, Client(20, 20));
    // Neither window covers (20, 20) and the view lookup is null again, so no pane is found there.
    EXPECT_FALSE(frame->IsPanePickMode());
}

TEST_F(PanePick, OtherButtonsALostCaptureAModalStateAndCtrlLetGoAfterAPickEndTheMode)
{
    // Each entry ends the mode by another route, and all are held to the same outcome: no mode,
    // view mode 0 and one repaint of each pane.
    const struct {
        const char* what;
        void (*end)(CMainFrame&);
    } enders[] = {
        {"middle button", [](CMainFrame& f) { f.SendMessage(WM_MBUTTONDOWN, 0, 0); }},
        {"right button", [](CMainFrame& f) { f.SendMessage(WM_RBUTTONDOWN, 0, 0); }},
        {"side button", [](CMainFrame& f) { f.SendMessage(WM_XBUTTONDOWN, 0, 0); }},
        {"capture lost", [](CMainFrame&) { ::ReleaseCapture(); }},
        {"modal state",
         [](CMainFrame& f) {
             f.BeginModalState();
             f.EndModalState();
         }},
    };
    for (const auto& ender : enders) {
        SCOPED_TRACE(ender.what);
        frame->BeginPanePick(66);
        // The frame must hold the capture first, or the "capture lost" entry would release
        // nothing.
        ASSERT_EQ(::GetCapture(), frame->GetSafeHwnd());
        // Cleared after the mode has begun, so that only repaints caused by its end are counted.
        first.paints.clear();
        second.paints.clear();
        ender.end(*frame);
        EXPECT_FALSE(frame->IsPanePickMode());
        EXPECT_EQ(frame->GetViewMode(), 0);
        // An end that ran again, for instance through a capture change that it caused itself,
        // would leave a second "plain" here.
        EXPECT_EQ(first.paints, std::vector<std::string>{"plain"}) << "the mode ends once: each pane is repainted once";
        EXPECT_EQ(second.paints, std::vector<std::string>{"plain"});
    }

    // Ctrl let go ends the mode only once a pane was picked with it held.
    frame->BeginPanePick(66);
    NotificationManagerHolder::Get().Send(NotificationCode::ControlKeyUp);
    EXPECT_TRUE(frame->IsPanePickMode()) << "nothing picked yet";
    // This pick is what changes the outcome: the same notification left the mode running before it
    // and ends it afterwards.
    ClickSecondPane(MK_CONTROL);
    ASSERT_TRUE(frame->IsPanePickMode());
    NotificationManagerHolder::Get().Send(NotificationCode::ControlKeyUp);
    EXPECT_FALSE(frame->IsPanePickMode());
}

TEST_F(PanePick, TheWheelIsSwallowedWhileAPaneIsBeingPicked)
{
    MSG wheel{};
    wheel.hwnd = frame->GetSafeHwnd();
    wheel.message = WM_MOUSEWHEEL;
    // The wheel delta sits in the high word: 120 is one notch forward. The low word, with the key
    // flags, stays 0.
    wheel.wParam = static_cast<WPARAM>(120) << 16;
    // Called directly, without a message loop: TRUE means the message was consumed, FALSE that it
    // would go on to its window.
    EXPECT_FALSE(frame->PreTranslateMessage(&wheel)) << "outside the mode it goes on";
    frame->BeginPanePick(70);
    EXPECT_TRUE(frame->PreTranslateMessage(&wheel));
    EXPECT_TRUE(frame->IsPanePickMode()) << "the wheel does not end the mode";
}

TEST_F(PanePick, TheOutermostModalStateDisablesTheExtraMonitorsFramesUntilItEnds)
{
    // The frame goes with its window.
    auto* extra = new CFrameWnd;
    ASSERT_TRUE(extra->Create(nullptr, L"Extra", WS_OVERLAPPEDWINDOW, CRect(0, 0, 100, 100)));
    // Kept apart because the frame object deletes itself when its window is destroyed.
    const HWND extraWindow = extra->GetSafeHwnd();
    int token = 0;
    // Only an address to serve as a key: the working areas fake translates it to the real window
    // through extraWindows.
    auto* extraFrame = As<CWorkingAreaFrameWnd>(&token);
    Picks().extraWindows[extraFrame] = extra;
    frame->AddExtraScreenFrame(extraFrame);
    // The nesting count is shared by the whole process; one left over from elsewhere would mean
    // that the first step below is not the outermost.
    ASSERT_EQ(frames::ModalAcrossFrames::Get().GetNestingCount(), 0);

    // Begin, begin, end, end: the window is disabled by the first begin, stays so through the
    // inner pair and is enabled again only by the last end.
    const struct {
        bool begin;
        bool enabledAfter;
    } steps[] = {{true, false}, {true, false}, {false, false}, {false, true}};
    for (const auto& step : steps) {
        frame->SetModalAcrossFrames(frame, step.begin);
        EXPECT_EQ(::IsWindowEnabled(extraWindow) != FALSE, step.enabledAfter)
            << "count " << frames::ModalAcrossFrames::Get().GetNestingCount();
    }
    // Taken off the frame's list before its window goes, so that the list does not keep an entry
    // for a destroyed window.
    frame->RemoveExtraScreenFrame(extraFrame);
    extra->DestroyWindow();
}

TEST_F(PanePick, TheWheelGoesToTheActiveViewUnlessThePointerIsOverTheToolsPanelAndNeverTwiceOver)
{
    ASSERT_NE(frame->GetToolsDialog(), nullptr);
    CWnd* tools = GetToolsPanelServices().GetWindowOf(*frame->GetToolsDialog());
    ASSERT_NE(tools, nullptr);
    WheelCountingWindow activeView;
    // Never shown and away from both cursor positions outside the tools panel, so a wheel message
    // can reach it only because it belongs to the active view.
    ASSERT_TRUE(activeView.CreateEx(0, L"Button", L"", WS_POPUP, CRect(600, 500, 640, 540), nullptr, 0));
    // a1 is the active view, since SetUp selected cell 0 of the first pane.
    a1.window = &activeView;
    first.window = &paneWindow;
    CRect toolsRect;
    tools->GetWindowRect(&toolsRect);
    // Going through WORD keeps the sign of -120 out of the upper bits: 0xFF88 shifted by 16, with
    // MK_SHIFT, gives 0xFF880004.
    const WPARAM wParam = (static_cast<WPARAM>(static_cast<WORD>(-120)) << 16) | MK_SHIFT;
    // The point (400, 300) is the same in all cases, so their different results come from the
    // injected cursor position and not from the message.
    const LPARAM lParam = (300 << 16) | 400;

    const struct {
        const char* what;
        POINT cursor;
        HWND handBack;
        // TRUE although the view's window answers 7: the frame reports that it dealt with the
        // wheel and does not pass on the window's answer.
        LRESULT result;
        std::size_t wheels;
    } cases[] = {
        {"outside the tools panel", {790, 590}, nullptr, TRUE, 1},
        {"over the tools panel", toolsRect.CenterPoint(), nullptr, FALSE, 0},
        {"a view that hands it back", {790, 590}, frame->GetSafeHwnd(), TRUE, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        activeView.wheels.clear();
        // With the frame's handle here the window sends the wheel back from inside its own
        // handler. The count must stay 1, as a frame that forwarded it again would start an
        // endless round.
        activeView.handBack = c.handBack;
        qvtest::InjectMouse(platform::InputKind::MouseMove, c.cursor);
        EXPECT_EQ(frame->SendMessage(WM_MOUSEWHEEL, wParam, lParam), c.result);
        // An assertion rather than an expectation, since the entry at index 0 is read below.
        ASSERT_EQ(activeView.wheels.size(), c.wheels);
        if (c.wheels != 0) {
            EXPECT_EQ(activeView.wheels[0].first, wParam) << "the same keys and delta";
            EXPECT_EQ(activeView.wheels[0].second, lParam) << "and the same screen point";
        }
    }
    // The view belongs to the fixture and outlives this local window, so the pointer is cleared
    // before the window goes.
    a1.window = nullptr;
    activeView.DestroyWindow();
}

}
