// The MDI client's subclassing offered what is no MDI client window any more.
#include "frames/generic/CGenericFrameWnd.h"
#include "platform/window/WindowClass.h"
#include "platform/window/WindowFunctions.h"
#include "tests/frames/FrameTestSupport.h"

#include <gtest/gtest.h>

namespace subclass_mdi_client_input_tests {

class SubclassMDIClientInput : public framestest::FrameTest {};

TEST_F(SubclassMDIClientInput, ANullOrDestroyedWindowGetsNoSubclasser)
{
    framestest::TestFrame* frame = LoadTestFrame();
    ASSERT_NE(frame, nullptr);
    // The frame's own client, gone with its frame.
    const HWND client = frame->m_hWndMDIClient;
    ASSERT_NE(CGenericFrameWnd::SubclassMDIClient(client), nullptr);
    frame->DestroyWindow();
    m_frames.clear();
    ASSERT_FALSE(::IsWindow(client));
    const struct {
        HWND window;
        const char* what;
    } cases[] = {{nullptr, "null"}, {client, "destroyed"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CGenericFrameWnd::SubclassMDIClient(c.window), nullptr);
    }
}

}
