// A frame's docking state stored below its kind's dock-state key and read back by a new frame of
// that kind, a damaged stored layout, and two frames saving at once on two interface threads.
#include "frames/generic/FrameSettingsLock.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "settings/Profile.h"
#include "tests/frames/FrameThreads.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

using framestest::FrameThreadTest;
using framestest::TestFrame;
using framestest::WindowRectOf;

// Where the main frame's layout goes, worked out from the dock-state key and the frame's help
// identifier (its resource, 128).
constexpr wchar_t kLayoutSection[] = L"Windows\\Main\\DockState\\DockingManager-128";
constexpr wchar_t kLayoutValue[] = L"DockingPaneAndPaneDividers";

constexpr UINT kDockedPaneId = 501;
constexpr UINT kFloatingPaneId = 502;

// A pane of the frame that goes with its window.
class StatePane : public CDockablePane {
public:
    StatePane() { m_bAutoDelete = TRUE; }
};

// The two panes of the round trip: one docked at the left edge, one floating; where the frame
// puts them before any state is loaded is their default layout.
struct TwoPanes {
    StatePane* docked = nullptr;
    StatePane* floating = nullptr;
};

TwoPanes AddTwoPanes(TestFrame& frame)
{
    TwoPanes panes{new StatePane, new StatePane};
    EXPECT_TRUE(panes.docked->Create(L"Docked", &frame, RECT{0, 0, 150, 200}, TRUE, kDockedPaneId,
                                     WS_CHILD | WS_VISIBLE | CBRS_LEFT));
    panes.docked->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_TRUE(frame.DockPane(panes.docked));
    EXPECT_TRUE(panes.floating->Create(L"Floating", &frame, RECT{0, 0, 120, 200}, TRUE, kFloatingPaneId,
                                       WS_CHILD | WS_VISIBLE | CBRS_RIGHT));
    panes.floating->EnableDocking(CBRS_ALIGN_ANY);
    EXPECT_TRUE(frame.DockPane(panes.floating));
    return panes;
}

class FrameDockState : public FrameThreadTest {
protected:
    void SetUp() override
    {
        FrameThreadTest::SetUp();
        // The class library's profile is the program's, as the application object sets it.
        m_application.SetRegistryKey(L"Morvask Software");
        m_application.m_pszProfileName = framestest::TheTestApplication().GetProfileName();
        ClearStoredLayout();
    }
    void TearDown() override
    {
        ClearStoredLayout();
        FrameThreadTest::TearDown();
    }
    static void ClearStoredLayout() { Profile::DeleteRegistryValue(kLayoutSection, kLayoutValue); }

    void CloseFrame(TestFrame* frame)
    {
        frame->DestroyWindow();
        std::erase(m_frames, frame);
        qvtest::DrainQueue();
    }
};

TEST_F(FrameDockState, ANewFrameOfTheKindGetsTheSavedRectangles)
{
    TestFrame* first = LoadTestFrame();
    ASSERT_NE(first, nullptr);
    TwoPanes panes = AddTwoPanes(*first);
    // Widened and floated by hand, so that the saved layout differs from the default one.
    ASSERT_TRUE(panes.floating->FloatPane(CRect{120, 130, 320, 380}, DM_RECT));
    first->RecalcLayout();
    qvtest::DrainQueue();
    const CRect docked = WindowRectOf(*panes.docked);
    CPaneFrameWnd* miniFrame = panes.floating->GetParentMiniFrame();
    ASSERT_NE(miniFrame, nullptr);
    const CRect floating = WindowRectOf(*miniFrame);

    first->SaveFrameState();
    std::vector<BYTE> stored;
    ASSERT_TRUE(Profile::ReadRegistryBinary(kLayoutSection, kLayoutValue, stored));
    EXPECT_FALSE(stored.empty());
    CloseFrame(first);

    TestFrame* second = LoadTestFrame();
    ASSERT_NE(second, nullptr);
    TwoPanes again = AddTwoPanes(*second);
    ASSERT_EQ(again.floating->GetParentMiniFrame(), nullptr);
    second->LoadFrameState();
    qvtest::DrainQueue();
    EXPECT_EQ(WindowRectOf(*again.docked), docked);
    CPaneFrameWnd* loadedMiniFrame = again.floating->GetParentMiniFrame();
    ASSERT_NE(loadedMiniFrame, nullptr);
    EXPECT_EQ(WindowRectOf(*loadedMiniFrame), floating);
}

TEST_F(FrameDockState, ADamagedStoredLayoutLeavesTheDefaultLayout)
{
    const struct {
        const char* what;
        std::vector<BYTE> bytes;
    } cases[] = {
        {"two bytes", {0x01, 0x02}},
        {"a header and nothing more", {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x00, 0x10}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(Profile::WriteRegistryBinary(kLayoutSection, kLayoutValue, c.bytes.data(),
                                                 static_cast<UINT>(c.bytes.size())));
        TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        TwoPanes panes = AddTwoPanes(*frame);
        qvtest::DrainQueue();
        const CRect docked = WindowRectOf(*panes.docked);
        const CRect other = WindowRectOf(*panes.floating);
        frame->LoadFrameState();
        qvtest::DrainQueue();
        EXPECT_EQ(WindowRectOf(*panes.docked), docked);
        EXPECT_EQ(WindowRectOf(*panes.floating), other);
        EXPECT_EQ(panes.floating->GetParentMiniFrame(), nullptr);
        CloseFrame(frame);
    }
}

// What the panes of two frames did while their frames saved or loaded, in order.
struct StateRecord {
    std::mutex lock; // guards everything below
    std::condition_variable changed;
    std::vector<std::string> steps;
    bool firstInside = false;
    bool secondCalled = false;
    bool release = false;
};

// Records its saves and loads; the first frame's pane holds its frame's save or load open until
// released.
class LatchPane : public StatePane {
public:
    LatchPane(StateRecord& record, std::string name, bool holds)
        : m_record(record), m_name(std::move(name)), m_holds(holds)
    {
    }
    BOOL SaveState(LPCWSTR profileName, int index, UINT id) override
    {
        Record("saves", "saved");
        return StatePane::SaveState(profileName, index, id);
    }
    BOOL LoadState(LPCWSTR profileName, int index, UINT id) override
    {
        Record("loads", "loaded");
        return StatePane::LoadState(profileName, index, id);
    }

private:
    void Record(const char* begun, const char* ended)
    {
        std::unique_lock hold(m_record.lock);
        m_record.steps.push_back(m_name + " " + begun);
        if (m_holds) {
            m_record.firstInside = true;
            m_record.changed.notify_all();
            // Bounded, so that a fault fails the test instead of hanging it.
            m_record.changed.wait_for(hold, std::chrono::seconds(10), [&] { return m_record.release; });
        }
        m_record.steps.push_back(m_name + " " + ended);
        m_record.changed.notify_all();
    }

    StateRecord& m_record;
    const std::string m_name;
    const bool m_holds;
};

enum class StateOperation { Save, Load };

void RunStateOperation(TestFrame& frame, StateOperation operation)
{
    if (operation == StateOperation::Save)
        frame.SaveFrameState();
    else
        frame.LoadFrameState();
}

// Saves and loads of frames on two interface threads share the application's one registry base,
// so they take turns: while one frame is inside its save or load, the frame-settings lock is held
// and the other frame's operation only starts once the first one ended.
TEST_F(FrameDockState, TwoFramesOnTwoThreadsSaveOneAfterTheOther)
{
    const struct {
        const char* what;
        StateOperation held;
        StateOperation waiting;
        std::vector<std::string> steps;
    } cases[] = {
        {"a save, then a save",
         StateOperation::Save,
         StateOperation::Save,
         {"first saves", "first saved", "second saves", "second saved"}},
        {"a load, then a save",
         StateOperation::Load,
         StateOperation::Save,
         {"first loads", "first loaded", "second saves", "second saved"}},
        {"a save, then a load",
         StateOperation::Save,
         StateOperation::Load,
         {"first saves", "first saved", "second loads", "second loaded"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TestFrame* first = StartFrameThread();
        TestFrame* second = StartFrameThread();
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        StateRecord record;
        const auto addPane = [&record](TestFrame* frame, const char* name, bool holds) {
            frame->RunInFrameThread([&record, frame, name, holds] {
                auto* pane = new LatchPane(record, name, holds);
                ASSERT_TRUE(pane->Create(L"Latch", frame, RECT{0, 0, 150, 200}, TRUE, kDockedPaneId,
                                         WS_CHILD | WS_VISIBLE | CBRS_LEFT));
                pane->EnableDocking(CBRS_ALIGN_ANY);
                ASSERT_TRUE(frame->DockPane(pane));
            });
        };
        addPane(first, "first", true);
        addPane(second, "second", false);

        ASSERT_TRUE(first->RunInFrameThread([first, &c] { RunStateOperation(*first, c.held); }, true));
        {
            std::unique_lock hold(record.lock);
            ASSERT_TRUE(record.changed.wait_for(hold, std::chrono::seconds(10), [&] { return record.firstInside; }));
        }
        // The first frame's thread is held inside its operation, so the lock cannot be free: this
        // catches a missing lock whatever the threads' timing.
        const bool lockWasFree = frames::FrameSettingsLock().try_lock();
        if (lockWasFree)
            frames::FrameSettingsLock().unlock();
        EXPECT_FALSE(lockWasFree);
        ASSERT_TRUE(second->RunInFrameThread(
            [second, &record, &c] {
                {
                    const std::lock_guard hold(record.lock);
                    record.secondCalled = true;
                    record.changed.notify_all();
                }
                RunStateOperation(*second, c.waiting);
            },
            true));
        {
            std::unique_lock hold(record.lock);
            ASSERT_TRUE(record.changed.wait_for(hold, std::chrono::seconds(10), [&] { return record.secondCalled; }));
            record.release = true;
            record.changed.notify_all();
            ASSERT_TRUE(record.changed.wait_for(hold, std::chrono::seconds(10),
                                                [&] { return record.steps.size() == c.steps.size(); }));
        }
        EXPECT_EQ(record.steps, c.steps);
        // Both frames are done with the record before it goes.
        ASSERT_TRUE(first->RunInFrameThread([] {}, false));
        ASSERT_TRUE(second->RunInFrameThread([] {}, false));
    }
}

}
