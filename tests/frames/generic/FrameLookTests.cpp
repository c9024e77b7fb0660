/*
 * Switches the thread's look through CGenericFrameWnd::ApplyThreadLook and checks what a loaded
 * frame and a LookRecorder see of it. The look tests set a starting look, then create the recorder
 * so that it misses that first change, then make the change under test. Sending a message or
 * applying a look acts at once, so results are read straight after the call; the queue is drained
 * only where late paints matter. The last test leaves looks aside and compares the frame's system
 * menu with that of a plain window.
 */
#include "app/core/CQuenryApp.h"
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/controls/MenuFunctions.h"
#include "platform/window/MessageFunctions.h"
#include "tests/frames/FrameTestSupport.h"
#include "tests/frames/LookRecorder.h"

#include <gtest/gtest.h>

#include <string>

namespace frame_look_tests {

using framestest::FrameTest;
using framestest::LookRecorder;
using framestest::TestFrame;

// Looks the tests switch between; the thread keeps the last one across tests, so each test
// starts from one of its own.
constexpr int kBlue = 1;
constexpr int kSilver = 2;
constexpr int kDark = 5;

class FrameLook : public FrameTest {
protected:
    TestFrame* LoadShownFrame()
    {
        TestFrame* frame = LoadTestFrame();
        if (frame != nullptr) {
            // Paints still queued from loading are served before the counter is cleared, so they
            // cannot be taken for the effect of a look. A failed load returns null, which the
            // callers assert on.
            qvtest::DrainQueue();
            frame->paints = 0;
        }
        return frame;
    }
};

TEST_F(FrameLook, TheCurrentLookChangesNothing)
{
    TestFrame* frame = LoadShownFrame();
    ASSERT_NE(frame, nullptr);
    // This may be a real change, depending on what ran before, so its paints are drained and the
    // counter cleared again.
    CGenericFrameWnd::ApplyThreadLook(kSilver);
    qvtest::DrainQueue();
    frame->paints = 0;

    LookRecorder recorder;
    CGenericFrameWnd::ApplyThreadLook(kSilver);
    qvtest::DrainQueue();
    EXPECT_TRUE(recorder.looks.empty());
    EXPECT_EQ(frame->paints, 0);
}

TEST_F(FrameLook, ANewLookIsAnnouncedOnceAndRepaintsTheFrame)
{
    TestFrame* frame = LoadShownFrame();
    ASSERT_NE(frame, nullptr);
    CGenericFrameWnd::ApplyThreadLook(kSilver);
    frame->paints = 0;

    LookRecorder recorder;
    CGenericFrameWnd::ApplyThreadLook(kDark);
    EXPECT_EQ(recorder.looks, (std::vector<int>{kDark}));
    // The repaint is immediate, before the queue is served.
    EXPECT_GT(frame->paints, 0);
}

TEST_F(FrameLook, TheLookMessageAppliesTheThreadsLookSetting)
{
    TestFrame* frame = LoadShownFrame();
    ASSERT_NE(frame, nullptr);
    const int setting = CQuenryApp::GetThreadLook();
    // The starting look must differ from the setting, or the message would change nothing: a
    // setting of 5 starts from 1, any other from 5.
    CGenericFrameWnd::ApplyThreadLook(setting == kDark ? kBlue : kDark);

    LookRecorder recorder;
    EXPECT_EQ(::SendMessageW(frame->GetSafeHwnd(), frames::WM_APPLICATION_LOOK_CHANGED, 0, 0), 0);
    EXPECT_EQ(recorder.looks, (std::vector<int>{setting}));
    // Sent again, the look is the thread's already.
    ::SendMessageW(frame->GetSafeHwnd(), frames::WM_APPLICATION_LOOK_CHANGED, 0, 0);
    EXPECT_EQ(recorder.looks.size(), 1u);
}

TEST_F(FrameLook, AFullScreenFrameIsFullScreenAgainInTheSameMode)
{
    TestFrame* frame = LoadShownFrame();
    ASSERT_NE(frame, nullptr);
    CGenericFrameWnd::ApplyThreadLook(kSilver);
    frame->SetFullScreenMode(2);
    ASSERT_TRUE(frame->GetFullScreenState().IsFullScreen());

    CGenericFrameWnd::ApplyThreadLook(kDark);
    EXPECT_EQ(frame->GetFullScreenMode(), 2);
    EXPECT_TRUE(frame->GetFullScreenState().IsFullScreen());
    // It left full screen for the change and came back.
    const auto& state = dynamic_cast<const framestest::FakeFullScreenState&>(frame->GetFullScreenState());
    // The first true is the test's own SetFullScreenMode(2); false and true come from the look
    // change.
    EXPECT_EQ(state.switches, (std::vector<bool>{true, false, true}));
}

// Returns an empty string for a command the menu lacks, because the buffer starts zeroed.
std::wstring ItemText(HMENU menu, UINT command)
{
    wchar_t text[128] = {};
    ::GetMenuStringW(menu, command, text, 128, MF_BYCOMMAND);
    return text;
}

TEST_F(FrameLook, TheSystemMenuTakesThePacksTextsAndKeepsAMissingOne)
{
    // A plain window's system menu shows the texts the pack does not replace.
    CFrameWnd* plain = new CFrameWnd;
    ASSERT_TRUE(plain->Create(nullptr, L"Plain", WS_OVERLAPPEDWINDOW));
    m_frames.push_back(plain);
    // FALSE asks for the window's current menu; TRUE would reset it to the default.
    const std::wstring restore = ItemText(::GetSystemMenu(plain->GetSafeHwnd(), FALSE), SC_RESTORE);
    ASSERT_FALSE(restore.empty());

    TestFrame* frame = LoadShownFrame();
    ASSERT_NE(frame, nullptr);
    const HMENU menu = ::GetSystemMenu(frame->GetSafeHwnd(), FALSE);
    ASSERT_NE(menu, nullptr);
    const struct {
        UINT command;
        const wchar_t* text;
    } cases[] = {
        {SC_SIZE, L"Pack &Size"},         {SC_MOVE, L"Pack &Move"},           {SC_MINIMIZE, L"Pack Mi&nimize"},
        {SC_MAXIMIZE, L"Pack Ma&ximize"}, {SC_CLOSE, L"Pack &Close\tAlt+F4"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        EXPECT_EQ(ItemText(menu, c.command), c.text);
    }
    // Compared with the plain window, not a literal, since Windows supplies this text.
    EXPECT_EQ(ItemText(menu, SC_RESTORE), restore);
}

}
