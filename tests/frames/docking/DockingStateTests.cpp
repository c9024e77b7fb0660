// The docking state the program's manager stores: the own dock sites' states are saved, the
// auto-hide frames never enter the stored layout (and one found in a stored layout is not made),
// and running out of memory while loading disables restoring.
#include "frames/docking/CAutoHidePaneFrameWnd.h"
#include "frames/docking/CDockSiteEx.h"
#include "frames/docking/CPaneDividerEx.h"
#include "frames/docking/CQuenryDockingManager.h"
#include "platform/mfc/core/CArchive.h"
#include "platform/mfc/core/CException.h"
#include "platform/mfc/docking/CDockablePane.h"
#include "platform/mfc/docking/CPaneFrameWnd.h"
#include "settings/Profile.h"
#include "tests/frames/docking/DockingTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

namespace docking_state_tests {

using framestest::FrameTest;
using framestest::TestFrame;

constexpr wchar_t kProfile[] = L"Tests\\DockingState\\";
constexpr UINT kStateId = 7;
constexpr wchar_t kLayoutSection[] = L"Tests\\DockingState\\DockingManager-7";
constexpr wchar_t kLayoutValue[] = L"DockingPaneAndPaneDividers";
constexpr UINT kHiddenFramePaneId = 951;
constexpr UINT kFloatingPaneId = 952;

// The auto-hide frames are told by their run-time class; the fake claims the real one as its
// base (so a stored layout naming the fake names an auto-hide frame) and has a name of its own,
// so that it never stands for a real one by name.
class AutoHideFrameFake final : public CPaneFrameWnd {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
};
const CRuntimeClass AutoHideFrameFake::kRuntimeClass{"DockingStateAutoHideFrameFake",
                                                     &CAutoHidePaneFrameWnd::kRuntimeClass,
                                                     []() -> CObject* { return new AutoHideFrameFake; }};
const bool kAutoHideFrameFakeRegistered = AfxClassInit(&AutoHideFrameFake::kRuntimeClass);

// A pane of the frame that goes with its window; `inAutoHideFrame` makes it float in the fake.
class StatePane final : public CDockablePane {
public:
    explicit StatePane(bool inAutoHideFrame)
    {
        m_bAutoDelete = TRUE;
        if (inAutoHideFrame)
            m_pMiniFrameRTC = &AutoHideFrameFake::kRuntimeClass;
    }
};

// A manager that runs out of memory reading the stored layout.
class ManagerOutOfMemory final : public CQuenryDockingManager {
public:
    static const CRuntimeClass kRuntimeClass;
    const CRuntimeClass* GetRuntimeClass() const override { return &kRuntimeClass; }
    void Serialize(CArchive& archive) override
    {
        if (archive.IsLoading())
            throw CMemoryException();
        CQuenryDockingManager::Serialize(archive);
    }
};
const CRuntimeClass ManagerOutOfMemory::kRuntimeClass =
    CreatableRuntimeClassFor<ManagerOutOfMemory, CQuenryDockingManager>("DockingStateManagerOutOfMemory");

struct Panes {
    StatePane* inAutoHideFrame = nullptr;
    StatePane* floating = nullptr;
};

class DockingState : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        ASSERT_TRUE(kAutoHideFrameFakeRegistered);
        dockingtest::UseProgramDockingClasses();
        m_application.SetRegistryKey(L"Morvask Software");
        m_application.m_pszProfileName = framestest::TheTestApplication().GetProfileName();
        ClearStoredLayout();
    }
    void TearDown() override
    {
        ClearStoredLayout();
        FrameTest::TearDown();
    }
    static void ClearStoredLayout() { Profile::DeleteRegistryValue(kLayoutSection, kLayoutValue); }

    static Panes AddPanes(TestFrame& frame)
    {
        Panes panes{new StatePane(true), new StatePane(false)};
        UINT id = kHiddenFramePaneId;
        for (StatePane* pane : {panes.inAutoHideFrame, panes.floating}) {
            EXPECT_TRUE(
                pane->Create(L"Pane", &frame, RECT{0, 0, 150, 200}, TRUE, id++, WS_CHILD | WS_VISIBLE | CBRS_LEFT));
            pane->EnableDocking(CBRS_ALIGN_ANY);
            EXPECT_TRUE(frame.DockPane(pane));
        }
        return panes;
    }

    // A frame whose two panes float: one in an auto-hide frame, one in a plain floating frame.
    TestFrame* FrameWithFloatingPanes()
    {
        TestFrame* frame = LoadTestFrame();
        if (frame == nullptr)
            return nullptr;
        const Panes panes = AddPanes(*frame);
        EXPECT_TRUE(panes.inAutoHideFrame->FloatPane(CRect{300, 100, 450, 300}, DM_RECT));
        EXPECT_TRUE(panes.floating->FloatPane(CRect{100, 100, 250, 300}, DM_RECT));
        EXPECT_TRUE(dynamic_cast<AutoHideFrameFake*>(panes.inAutoHideFrame->GetParentMiniFrame()) != nullptr);
        return frame;
    }

    // A new frame with the same panes, docked, after the stored state is applied.
    Panes LoadedPanes(BOOL& loaded)
    {
        TestFrame* frame = LoadTestFrame();
        EXPECT_NE(frame, nullptr);
        if (frame == nullptr)
            return {};
        const Panes panes = AddPanes(*frame);
        CDockingManager* manager = frame->GetDockingManager();
        loaded = manager->LoadState(kProfile, kStateId);
        manager->SetDockState();
        qvtest::DrainQueue();
        return panes;
    }

    // A new frame after loading: the plain pane floats again, the other stays docked and no
    // auto-hide frame was made.
    void ExpectOnlyThePlainPaneFloatsAfterLoading()
    {
        BOOL loaded = FALSE;
        const Panes again = LoadedPanes(loaded);
        EXPECT_TRUE(loaded);
        ASSERT_NE(again.floating, nullptr);
        EXPECT_NE(again.floating->GetParentMiniFrame(), nullptr);
        EXPECT_EQ(again.inAutoHideFrame->GetParentMiniFrame(), nullptr);
        CDockingManager* manager = dynamic_cast<TestFrame*>(m_frames.back())->GetDockingManager();
        for (CPaneFrameWnd* frame : manager->GetMiniFrames())
            EXPECT_EQ(dynamic_cast<AutoHideFrameFake*>(frame), nullptr);
    }

    void Close(TestFrame* frame)
    {
        frame->DestroyWindow();
        std::erase(m_frames, frame);
        qvtest::DrainQueue();
    }
};

TEST_F(DockingState, SavingLeavesTheAutoHideFramesOutOfTheLayoutAndListed)
{
    TestFrame* first = FrameWithFloatingPanes();
    ASSERT_NE(first, nullptr);
    CDockingManager* manager = first->GetDockingManager();
    const std::vector<CPaneFrameWnd*> frames = manager->GetMiniFrames();
    ASSERT_EQ(frames.size(), 2U);
    ASSERT_TRUE(manager->SaveState(kProfile, kStateId));
    EXPECT_EQ(manager->GetMiniFrames(), frames);
    std::vector<BYTE> stored;
    ASSERT_TRUE(Profile::ReadRegistryBinary(kLayoutSection, kLayoutValue, stored));
    EXPECT_FALSE(stored.empty());
    Close(first);

    ExpectOnlyThePlainPaneFloatsAfterLoading();
}

TEST_F(DockingState, AnAutoHideFrameInAStoredLayoutIsNotMade)
{
    TestFrame* first = FrameWithFloatingPanes();
    ASSERT_NE(first, nullptr);
    // Stored as the class library stores it, the auto-hide frame included.
    ASSERT_TRUE(first->GetDockingManager()->CDockingManager::SaveState(kProfile, kStateId));
    Close(first);

    ExpectOnlyThePlainPaneFloatsAfterLoading();
}

TEST_F(DockingState, TheOwnDockSitesSaveTheirStates)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    auto* site = new CDockSiteEx(frames::kQuickAccessTopSiteId, 1);
    site->m_bAutoDelete = TRUE;
    ASSERT_TRUE(site->Create(WS_CHILD | CBRS_ALIGN_TOP, CRect{}, frame, CBRS_ALIGN_TOP, 0));
    CDockingManager* manager = frame->GetDockingManager();
    ASSERT_TRUE(manager->AddPane(site));
    ASSERT_TRUE(manager->SaveState(kProfile, kStateId));
    const std::wstring siteSection = site->GetStateSection(kProfile, -1, static_cast<UINT>(-1));
    EXPECT_EQ(Profile::ReadRegistryInt(siteSection.c_str(), L"IsFloating", 7), 0U) << siteSection.c_str();
}

TEST_F(DockingState, ADamagedStoredLayoutLeavesTheDefaultLayoutAndNoWindow)
{
    TestFrame* first = FrameWithFloatingPanes();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GetDockingManager()->SaveState(kProfile, kStateId));
    std::vector<BYTE> good;
    ASSERT_TRUE(Profile::ReadRegistryBinary(kLayoutSection, kLayoutValue, good));
    ASSERT_GT(good.size(), 8U);
    Close(first);

    std::vector<std::vector<BYTE>> damaged{{}, {0xFF, 0xFF, 0xFF, 0x7F}};
    for (std::size_t length = 1; length < good.size(); length += std::max<std::size_t>(1, good.size() / 16))
        damaged.emplace_back(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(length));
    for (const std::vector<BYTE>& bytes : damaged) {
        ASSERT_TRUE(
            Profile::WriteRegistryBinary(kLayoutSection, kLayoutValue, bytes.data(), static_cast<UINT>(bytes.size())));
        TestFrame* frame = LoadTestFrame();
        ASSERT_NE(frame, nullptr);
        const Panes panes = AddPanes(*frame);
        const CRect docked = framestest::WindowRectOf(*panes.floating);
        CDockingManager* manager = frame->GetDockingManager();
        EXPECT_FALSE(manager->LoadState(kProfile, kStateId)) << bytes.size();
        manager->SetDockState();
        qvtest::DrainQueue();
        EXPECT_TRUE(manager->GetMiniFrames().empty()) << bytes.size();
        EXPECT_EQ(framestest::WindowRectOf(*panes.floating), docked) << bytes.size();
        Close(frame);
    }
}

TEST_F(DockingState, RunningOutOfMemoryWhileLoadingDisablesRestoring)
{
    TestFrame* first = FrameWithFloatingPanes();
    ASSERT_NE(first, nullptr);
    ASSERT_TRUE(first->GetDockingManager()->SaveState(kProfile, kStateId));
    Close(first);

    SetReplaceableClass(ReplaceableClass::DockingManager, RuntimeClassOf<ManagerOutOfMemory>());
    TestFrame* second = LoadTestFrame();
    ASSERT_NE(second, nullptr);
    CDockingManager* manager = second->GetDockingManager();
    ASSERT_NE(dynamic_cast<ManagerOutOfMemory*>(manager), nullptr);
    EXPECT_FALSE(manager->LoadState(kProfile, kStateId));
    EXPECT_TRUE(manager->IsRestoreDisabled());
    EXPECT_TRUE(manager->GetMiniFrames().empty());
}

}
