#include "app/core/MainFrameServices.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/mfc/core/CWinThread.h"
#include "settings/FrameKeys.h"
#include "studies/ApplicationFrames.h"
#include "tests/frames/FrameTestSupport.h"
#include "ui/neighbours/Frames.h"

#include <gtest/gtest.h>

#include <thread>

namespace frame_registration_tests {

using framestest::FrameTest;
using framestest::TestFrame;

// The settings' lookup of the thread's frame as the application registers it: the thread's main
// window, when it is a frame as the settings see frames.
Settings::IFrameWindow* ApplicationsThreadFrameLookup()
{
    CWinThread* thread = AfxGetThread();
    return thread != nullptr ? dynamic_cast<Settings::IFrameWindow*>(thread->m_pMainWnd) : nullptr;
}

class FrameRegistrations : public FrameTest {
protected:
    void SetUp() override
    {
        FrameTest::SetUp();
        Settings::SetThreadFrameLookup(&ApplicationsThreadFrameLookup);
        frames::RegisterFrameServices();
        // The fake bars stand in again for those the registration brings.
        m_fakes.InstallBarsPanes();
    }
    void TearDown() override
    {
        FrameTest::TearDown();
        Settings::SetThreadFrameLookup(nullptr);
    }
};

TEST_F(FrameRegistrations, TheThreadsFrameIsTheFrameOnItsThreadOnly)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(ApplicationFrames::ThreadFrame(), static_cast<IFrameWindow*>(frame));
    EXPECT_EQ(ApplicationFrames::ThreadFrame()->GetSafeHwnd(), frame->GetSafeHwnd());
    IFrameWindow* elsewhere = frame;
    std::thread([&elsewhere] { elsewhere = ApplicationFrames::ThreadFrame(); }).join();
    EXPECT_EQ(elsewhere, nullptr);
    // No main frame exists before its own subsystem makes it.
    EXPECT_EQ(ApplicationFrames::MainFrame(), nullptr);
}

TEST_F(FrameRegistrations, TheSettingsNameTheFrameByItsKind)
{
    const struct {
        int kind;
        const wchar_t* name;
    } cases[] = {{frames::kMainFrameKind, L"Main"},
                 {frames::kDicomPrintFrameKind, L"DICOMPrint"},
                 {frames::kTouchModeFrameKind, L"TouchScreen"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        TestFrame* frame = LoadTestFrame(128, c.kind);
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(Settings::GetFrameTypeName(nullptr, Settings::TouchMode::OwnKeys), c.name);
        frame->DestroyWindow();
        m_frames.clear();
    }
}

// A settings frame of a class the frames never answer, to tell whose lookup is asked.
class TouchScreenSettingsFrame final : public Settings::IFrameWindow {
public:
    FrameClass GetFrameClass() const override { return FrameClass::TouchMode; }
};

TEST_F(FrameRegistrations, TheSettingsKeepTheApplicationsFrameLookup)
{
    static TouchScreenSettingsFrame touchScreen;
    Settings::SetThreadFrameLookup([]() -> Settings::IFrameWindow* { return &touchScreen; });
    frames::RegisterFrameServices();
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(Settings::GetFrameTypeName(nullptr, Settings::TouchMode::OwnKeys), L"TouchScreen");
}

TEST_F(FrameRegistrations, AThreadLookChangeReachesTheFrame)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    ChangeThreadLook(2);
    frame->SetFullScreenMode(1);
    ChangeThreadLook(5);
    // Only the frame's own change leaves full screen for the switch and comes back.
    const auto& state = dynamic_cast<const framestest::FakeFullScreenState&>(frame->GetFullScreenState());
    EXPECT_EQ(state.switches, (std::vector<bool>{true, false, true}));
}

TEST_F(FrameRegistrations, TheInterfaceLibraryKnowsTheFramesFromOtherWindows)
{
    TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    CFrameWnd plain;
    EXPECT_TRUE(IsGenericFrameWnd(frame));
    EXPECT_FALSE(IsGenericFrameWnd(&plain));
    EXPECT_FALSE(IsGenericFrameWnd(nullptr));
    EXPECT_FALSE(IsDicomPrintFrameWnd(frame));
    EXPECT_FALSE(IsDicomPrintFrameWnd(&plain));
    // Without a working area the thread's frame has no active view.
    EXPECT_EQ(GetThreadFrameActiveView(), nullptr);
}

TEST_F(FrameRegistrations, TheDicomPrintFrameIsTheFrameOfKindFive)
{
    TestFrame* frame = LoadTestFrame(128, frames::kDicomPrintFrameKind);
    ASSERT_NE(frame, nullptr);
    EXPECT_TRUE(IsDicomPrintFrameWnd(frame));
    EXPECT_TRUE(IsGenericFrameWnd(frame));
}

}
